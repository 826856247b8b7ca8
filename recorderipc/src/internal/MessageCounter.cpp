/*
 * Keeps a count in shared memory that separate processes raise and lower without a lock. create()
 * must have run before an instance can be constructed, because the constructor only opens an
 * existing object.
 */
#include "recorderipc/internal/MessageCounter.h"

#include "recorderipc/internal/CommandQueue.h"

#include <atomic>
#include <boost/interprocess/permissions.hpp>
#include <thread>

namespace VtRecorderIPC::internal {

namespace bip = boost::interprocess;

namespace {

// The reference points into the mapping, so it must not outlive the region.
std::atomic_ref<std::uint32_t> countIn(bip::mapped_region const& region) {
    return std::atomic_ref<std::uint32_t>(*static_cast<std::uint32_t*>(region.get_address()));
}

} // namespace

void MessageCounter::create(std::string const& name) {
    bip::shared_memory_object::remove(name.c_str());
    try {
        bip::shared_memory_object object(bip::create_only, name.c_str(), bip::read_write,
                                         bip::permissions(CommandQueue::kPermissions));
        // A new shared-memory object has size 0 and needs its length before it can be mapped.
        object.truncate(sizeof(std::uint32_t));
        bip::mapped_region region(object, bip::read_write);
        countIn(region).store(0);
    } catch (bip::interprocess_exception const&) {
        bip::shared_memory_object::remove(name.c_str());
        throw;
    }
}

MessageCounter::MessageCounter(std::string const& name)
    : m_object(bip::open_only, name.c_str(), bip::read_write), m_region(m_object, bip::read_write) {}

void MessageCounter::post() {
    countIn(m_region).fetch_add(1);
}

void MessageCounter::take() {
    std::atomic_ref<std::uint32_t> count = countIn(m_region);
    for (;;) {
        std::uint32_t current = count.load();
        while (current != 0) {
            // A failed exchange reloads current. If two takers both read 2, one stores 1; the
            // other fails, sees 1 and stores 0, so the count never drops below zero.
            if (count.compare_exchange_weak(current, current - 1)) {
                return;
            }
        }
        std::this_thread::yield();
    }
}

std::uint32_t MessageCounter::value() const {
    return countIn(m_region).load();
}

} // namespace VtRecorderIPC::internal

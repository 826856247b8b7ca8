#include "recorderipc/internal/CommandQueue.h"

#include "recorderipc/platform/PrivateSharedObject.h"

#include <boost/interprocess/permissions.hpp>

namespace VtRecorderIPC::internal {

namespace bip = boost::interprocess;

std::unique_ptr<CommandQueue::Queue> CommandQueue::create(const std::string& name) {
    Queue::remove(name.c_str());
    try {
        return std::make_unique<Queue>(bip::create_only, name.c_str(), kMaxMessages, kMessageSize,
                                       bip::permissions(kPermissions));
    } catch (const bip::interprocess_exception&) {
        Queue::remove(name.c_str());
        throw;
    }
}

std::unique_ptr<CommandQueue::Queue> CommandQueue::open(const std::string& name) {
    platform::PrivateSharedObject::requireOwnedByUser(name);
    return std::make_unique<Queue>(bip::open_only, name.c_str());
}

void CommandQueue::sendBlocking(Queue& queue, std::uint32_t code) {
    queue.send(&code, sizeof code, 0);
}

} // namespace VtRecorderIPC::internal

/*
 * Creates, opens and feeds the Boost queue that carries the command codes.
 */
#include "recorderipc/internal/CommandQueue.h"

#include "recorderipc/platform/PrivateSharedObject.h"

#include <boost/interprocess/permissions.hpp>

namespace VtRecorderIPC::internal {

namespace bip = boost::interprocess;

std::unique_ptr<CommandQueue::Queue> CommandQueue::create(std::string const& name) {
    // Without this, create_only would fail on a queue left by an earlier run, whose unread
    // commands must not reach a new recorder.
    Queue::remove(name.c_str());
    try {
        return std::make_unique<Queue>(bip::create_only, name.c_str(), kMaxMessages, kMessageSize,
                                       bip::permissions(kPermissions));
    } catch (bip::interprocess_exception const&) {
        Queue::remove(name.c_str());
        throw;
    }
}

std::unique_ptr<CommandQueue::Queue> CommandQueue::open(std::string const& name) {
    platform::PrivateSharedObject::requireOwnedByUser(name);
    return std::make_unique<Queue>(bip::open_only, name.c_str());
}

void CommandQueue::sendBlocking(Queue& queue, std::uint32_t code) {
    // Equal priority keeps commands in sending order; send() blocks while four messages are
    // waiting.
    queue.send(&code, sizeof code, 0);
}

} // namespace VtRecorderIPC::internal

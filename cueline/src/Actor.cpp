#include "cueline/Actor.h"

#include "cueline/MessageQueue.h"
#include "cueline/ThreadPriority.h"
#include "cueline/platform/PosixThread.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Cueline {

namespace {
constexpr std::int32_t kNoReceiverCode = -1;
} // namespace

struct ReceiverInfo {
    MessageReceiver* receiver = nullptr; // not owned
    std::int32_t receiverCode = kNoReceiverCode;
};

class ActorImpl {
public:
    // Destroyed in reverse: name, thread handle, listener table, lock, queue.
    MessageQueue queue;
    mutable std::mutex listenerLock;
    const std::int32_t listenerCode = kNoReceiverCode;
    std::map<std::int32_t, ReceiverInfo> listeners;

    // Guards the handle, so that the new thread and setThreadPriority see it in place.
    std::mutex threadLock;
    std::thread thread;
    // Kept until the thread has been joined, so that the thread still knows itself while the owner
    // waits for it in join.
    std::thread::id threadId;
    // The kernel's id of the thread, once it runs (0 before).
    int kernelId = 0;

    mutable std::mutex nameLock;
    std::string name;
};

Actor::Actor() : m_impl(std::make_unique<ActorImpl>()) {}

Actor::~Actor() {
    // A thread that was never joined is let go, as its handle goes away with the actor.
    if (m_impl->thread.joinable())
        m_impl->thread.detach();
}

void Actor::receive(Message* message) {
    m_impl->queue.push(message);
}

void Actor::addListener(std::int32_t code, MessageReceiver* receiver, std::int32_t receiverCode) {
    std::lock_guard<std::mutex> lock(m_impl->listenerLock);
    m_impl->listeners[code] = ReceiverInfo{receiver, receiverCode};
}

int Actor::receiverCode(std::int32_t code) const {
    std::lock_guard<std::mutex> lock(m_impl->listenerLock);
    return m_impl->listeners[code].receiverCode;
}

int Actor::listenerCode() const {
    return m_impl->listenerCode;
}

void Actor::emit(std::int32_t code, Message* message) {
    // The receiver's queue mutex is taken under our listener lock; nothing takes them the other way.
    std::lock_guard<std::mutex> lock(m_impl->listenerLock);
    auto const entry = m_impl->listeners.find(code);
    if (entry == m_impl->listeners.end() || entry->second.receiver == nullptr)
        return;
    message->sender = this;
    entry->second.receiver->receive(message);
}

void Actor::emit(std::int32_t code) {
    Message message;
    message.code = receiverCode(code);
    emit(code, &message);
}

void Actor::start() {
    {
        std::lock_guard<std::mutex> lock(m_impl->threadLock);
        if (m_impl->thread.joinable())
            throw std::logic_error("Cueline::Actor::start: actor \"" + name() +
                                   "\" still has a thread that has not been joined");
        m_impl->thread = std::thread([this] {
            // Wait until start has stored the handle: run may ask for it at once.
            {
                std::lock_guard<std::mutex> published(m_impl->threadLock);
                m_impl->kernelId = platform::currentKernelThreadId();
            }
            run();
        });
        m_impl->threadId = m_impl->thread.get_id();
    }
    startHook();
}

void Actor::join() {
    joinHook();
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_impl->threadLock);
        thread = std::move(m_impl->thread);
    }
    if (!thread.joinable())
        return;
    const std::thread::id joined = thread.get_id();
    thread.join();
    std::lock_guard<std::mutex> lock(m_impl->threadLock);
    if (m_impl->threadId == joined)
        m_impl->threadId = std::thread::id();
}

void Actor::setName(std::string const& name) {
    std::lock_guard<std::mutex> lock(m_impl->nameLock);
    m_impl->name = name;
}

std::string Actor::name() const {
    std::lock_guard<std::mutex> lock(m_impl->nameLock);
    return m_impl->name;
}

bool Actor::setThreadPriority(int priority) {
    std::lock_guard<std::mutex> lock(m_impl->threadLock);
    platform::ThreadHandle handle;
    int kernelId = 0;
    if (m_impl->threadId == std::this_thread::get_id()) {
        handle = platform::currentThreadHandle(); // also while the owner waits in join
        kernelId = platform::currentKernelThreadId();
    } else if (m_impl->thread.joinable()) {
        handle = m_impl->thread.native_handle();
        kernelId = m_impl->kernelId;
    } else {
        return false;
    }
    auto const current = platform::threadScheduling(handle);
    if (!current)
        return false;
    // Unprivileged users may not raise priorities; the actor then carries on at what it was granted.
    return requestThreadPriority(handle, kernelId, current->policy, priority);
}

bool Actor::poll(Message* out) {
    return m_impl->queue.poll(out);
}

bool Actor::nonWaitPoll(Message* out) {
    return m_impl->queue.nonWaitPoll(out);
}

int Actor::numMessages() const {
    return m_impl->queue.numMessages();
}

int Actor::numMessagesOfType(std::int32_t code) const {
    return m_impl->queue.numMessagesOfType(code);
}

} // namespace Cueline

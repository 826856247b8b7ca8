// The base of every worker thread: one thread, one message queue and a table that routes the actor's
// output codes to listeners. The creator owns the actor, starts it, stops it with 'quit', joins it and
// only then destroys it. Any thread may hand it messages, wire listeners and emit.
#pragma once

#include "cueline/Message.h"
#include "cueline/MessageReceiver.h"
#include "cueline/unique_ptr.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Cueline {

class ActorImpl;

class Actor : public MessageReceiver {
public:
    Actor();
    // Neither stops nor joins the thread: join the actor before destroying it. Messages still queued
    // are destroyed unread, and their payloads are freed.
    ~Actor() override;

    Actor(Actor const&) = delete;
    Actor& operator=(Actor const&) = delete;

    // Queues the message for the actor's thread.
    void receive(Message* message) override;

    // Routing of output codes. Each code has at most one receiver, which gets the actor's messages of
    // that code under its own receiver code; several codes may name one receiver, also the actor.
    void addListener(std::int32_t code, MessageReceiver* receiver, std::int32_t receiverCode);
    int receiverCode(std::int32_t code) const;
    int listenerCode() const;

    // Hands the message to the receiver registered for `code`, marking this actor as its sender. The
    // message keeps its own code. Without a receiver nothing happens and the message keeps its payload.
    void emit(std::int32_t code, Message* message);
    // Emits a message without payload whose code is the receiver code registered for `code`.
    void emit(std::int32_t code);
    // Emits the payload under the receiver code registered for `code`. A payload that no receiver takes
    // is freed here.
    template <class T> void emit(std::int32_t code, unique_ptr<T> payload) {
        Message message(receiverCode(code), payload);
        emit(code, &message);
        message.freePayload();
    }

    // Creates the actor's thread, running run(), then calls startHook on the calling thread. The thread
    // handle is in place before run() begins. Throws std::logic_error while an earlier thread of the
    // actor has not been joined, and passes on std::system_error when no thread can be created.
    void start();
    // Calls joinHook, then waits until the actor's thread has ended. Returns at once without a thread.
    void join();

    void setName(std::string const& name);
    std::string name() const;

    // Sets the priority of the actor's thread under its current scheduling policy; a raise the system
    // refuses (the normal policy has no numbered priorities) becomes the highest priority it grants
    // (Cueline::requestThreadPriority). False before start, when the scheduling cannot be read, or when
    // the thread could not be given the priority nor raised; the actor then keeps what it has.
    bool setThreadPriority(int priority);

    bool poll(Message* out);
    bool nonWaitPoll(Message* out);
    int numMessages() const;
    int numMessagesOfType(std::int32_t code) const;

protected:
    // The body of the actor's thread.
    virtual void run() = 0;
    virtual void startHook() {}
    virtual void joinHook() {}

private:
    std::unique_ptr<ActorImpl> m_impl;
};

} // namespace Cueline

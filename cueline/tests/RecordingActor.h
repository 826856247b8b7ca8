// A test actor that records every message it handles (code, payload value, sender, thread), answers
// each one with a reply carrying the value doubled, and passes 'quit' on when it stops.
#pragma once

#include "TestSupport.h"
#include "cueline/FourCharCode.h"
#include "cueline/SimpleActor.h"
#include "cueline/platform/PosixThread.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace CuelineTest {

constexpr std::int32_t kQuit = Cueline::fourCharCode("quit");
constexpr std::int32_t kRetain = Cueline::fourCharCode("retn");
constexpr std::int32_t kRelease = Cueline::fourCharCode("rels");
// The recording actor's output codes.
constexpr std::int32_t kReply = 100;
constexpr std::int32_t kForward = 101;

struct Handled {
    std::int32_t code;
    int value; // -1 without a payload
    Cueline::Actor* sender;
};

class RecordingActor : public Cueline::SimpleActor {
public:
    // A handler that leaves payloads in the message, to see that the actor frees them itself.
    bool takePayloads = true;

    std::vector<Handled> handled() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_handled;
    }
    int initCalls() const { return m_initCalls; }
    int quitCalls() const { return m_quitCalls; }
    std::string threadNameAtInit() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_threadNameAtInit;
    }
    std::string threadNameAtLastMessage() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_threadNameAtLastMessage;
    }

protected:
    void init() override {
        ++m_initCalls;
        std::lock_guard<std::mutex> lock(m_lock);
        m_threadNameAtInit = Cueline::platform::currentThreadName();
    }

    void handleMessage(Cueline::Message* message) override {
        Handled record{message->code, -1, message->sender};
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_threadNameAtLastMessage = Cueline::platform::currentThreadName();
        }
        if (takePayloads) {
            auto payload = takePayload<CountedPayload>(message);
            if (payload) {
                record.value = payload->value;
                emit(kReply, makePayload(payload->value * 2, payload->deletions));
            } else {
                emit(kReply);
            }
        } else if (auto* peek = message->safe_cast<CountedPayload>(message->payload)) {
            record.value = peek->value;
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_handled.push_back(record);
        }
        emit(kForward, message);
    }

    void quit() override {
        ++m_quitCalls;
        emit(kQuit);
    }

private:
    mutable std::mutex m_lock;
    std::vector<Handled> m_handled;
    std::string m_threadNameAtInit;
    std::string m_threadNameAtLastMessage;
    std::atomic<int> m_initCalls{0};
    std::atomic<int> m_quitCalls{0};
};

// Hands an actor (or any receiver) a message through its receive, as users do.
inline void send(Cueline::MessageReceiver& receiver, std::int32_t code) {
    Cueline::Message message;
    message.code = code;
    receiver.receive(&message);
}

inline void send(Cueline::MessageReceiver& receiver, std::int32_t code, int value,
                 std::atomic<int>* deletions) {
    Cueline::Message message(code, makePayload(value, deletions));
    receiver.receive(&message);
}

} // namespace CuelineTest

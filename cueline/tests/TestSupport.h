// Helpers shared by the actor library's tests: a payload that counts its deletions, the handler's way
// of taking a payload, and a blocking wait for a reply with a generous safety limit.
#pragma once

#include "cueline/Message.h"
#include "cueline/Receiver.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace CuelineTest {

// A payload that counts how often it is deleted, so tests can see each one freed exactly once.
struct CountedPayload {
    CountedPayload(int v, std::atomic<int>* deletionCounter) : value(v), deletions(deletionCounter) {}
    ~CountedPayload() { deletions->fetch_add(1); }
    CountedPayload(CountedPayload const&) = delete;
    CountedPayload& operator=(CountedPayload const&) = delete;

    int value;
    std::atomic<int>* deletions;
};

inline Cueline::unique_ptr<CountedPayload> makePayload(int value, std::atomic<int>* deletions) {
    return Cueline::unique_ptr<CountedPayload>(new CountedPayload(value, deletions));
}

// What a handler does: take the payload out of the message when it is of the expected type.
using Cueline::takePayload;

// Polls until a message arrives, failing loudly instead of hanging if nothing comes for long.
inline Cueline::Message waitForMessage(Cueline::Receiver& receiver,
                                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto const deadline = std::chrono::steady_clock::now() + limit;
    Cueline::Message message;
    while (!receiver.nonWaitPoll(&message)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("no message arrived in time");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return message;
}

} // namespace CuelineTest

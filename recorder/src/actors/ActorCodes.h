// The message codes of the screen pipeline's actors and the helpers that move circulating buffers
// between them. A circulating buffer belongs to the input that made it; a message only carries it, so
// a message that nobody takes must never free it. Any thread.
#pragma once

#include "cueline/Actor.h"
#include "cueline/FourCharCode.h"
#include "cueline/Message.h"

#include <cstdint>
#include <functional>
#include <string>

namespace KryCapture {

namespace ActorCode {
// Capture actor, received.
constexpr int32_t BufferHome = 0;
constexpr int32_t Tick = 1;
constexpr int32_t CursorImage = 28;
// Capture actor, emitted.
constexpr int32_t Frame = 2;
constexpr int32_t PauseAcknowledged = 3;
constexpr int32_t CursorTakenOver = 30;
// Cursor capture actor.
constexpr int32_t CursorTick = 29;
// Handler actors.
constexpr int32_t HandleFrame = 4;
constexpr int32_t HandledFrame = 5;
// KRY2 compression actor.
constexpr int32_t TarnipFrame = 23;
constexpr int32_t TarnipCoded = 25;
constexpr int32_t TarnipNotWritten = 26;

constexpr int32_t Timer = Cueline::fourCharCode("timr");
constexpr int32_t Start = Cueline::fourCharCode("strt");
constexpr int32_t Pause = Cueline::fourCharCode("paws");
constexpr int32_t Resume = Cueline::fourCharCode("resm");
constexpr int32_t Quit = Cueline::fourCharCode("quit");
constexpr int32_t Paused = Cueline::fourCharCode("pawd");
// Put into the pause receiver when the pipeline ended after a failure, so a waiting pause returns.
constexpr int32_t Failed = Cueline::fourCharCode("fail");
} // namespace ActorCode

// Called on an actor's thread when an operation of the pipeline threw: the text says what failed.
using ActorFailureReporter = std::function<void(std::string const& what)>;

// The text of the exception being handled; grab back ends also throw plain integers.
std::string describeCurrentException();

// Emits a buffer that the sender does not own. When no receiver is wired for the code the buffer is
// only dropped from circulation, never freed.
template <typename T> void emitBuffer(Cueline::Actor& from, int32_t code, T* buffer) {
    Cueline::Message message(from.receiverCode(code), Cueline::unique_ptr<T>(buffer));
    from.emit(code, &message);
    message.payload = nullptr;
}

// Puts a control message without payload straight into an actor's (or receiver's) queue.
inline void sendControl(Cueline::MessageReceiver& to, int32_t code) {
    Cueline::Message message;
    message.code = code;
    to.receive(&message);
}

// Takes every message still queued at an ended actor. Buffers of type T are let go without being
// freed (their owner frees them); every other payload is freed.
template <typename T> void releaseQueuedBuffers(Cueline::Actor& actor) {
    Cueline::Message message;
    while (actor.nonWaitPoll(&message)) {
        if (message.safe_cast<T>(message.payload) != nullptr)
            message.payload = nullptr;
        message.freePayload();
        message = Cueline::Message();
    }
}

} // namespace KryCapture

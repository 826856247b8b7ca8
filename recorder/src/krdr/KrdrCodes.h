// The message codes of the KRDR road's compression actors and the handling of its frame records. A
// frame record (a CompressedCaptureBuffer whose source is a circulating capture buffer) owns its data
// but only carries the capture buffer, which belongs to the screen input: whoever drops a frame record
// lets go of the capture buffer first. Any thread.
#pragma once

#include "cueline/Actor.h"
#include "cueline/FourCharCode.h"
#include "recorder/CompressedCaptureBuffer.h"

#include <cstdint>
#include <memory>

namespace KryCapture {

namespace KrdrCode {
// RLE actor.
constexpr int32_t CapturedFrame = 6;
constexpr int32_t FrameCoded = 7;
constexpr int32_t RectCoded = 8;
// zlib system actor and its workers.
constexpr int32_t Frame = 9;
constexpr int32_t Rect = 10;
constexpr int32_t FinishedFrame = 12;
constexpr int32_t WorkerEnded = 13;
constexpr int32_t WorkerFinishedFrame = 14;
constexpr int32_t RLEEnded = 15;
// To the RLE actor: code the next frame as a key frame.
constexpr int32_t KeyFrameNext = Cueline::fourCharCode("keyf");
// To worker i: the code with i or'ed in (i below 32).
constexpr int32_t WorkerRect = Cueline::fourCharCode("cr  ");
constexpr int32_t WorkerFrame = Cueline::fourCharCode("cb  ");
constexpr int32_t WorkerQuit = Cueline::fourCharCode("cq  ");
} // namespace KrdrCode

// Drops a frame record without freeing its capture buffer.
struct FrameRecordRelease {
    void operator()(CompressedCaptureBuffer* frame) const;
};
using FrameRecord = std::unique_ptr<CompressedCaptureBuffer, FrameRecordRelease>;

// Makes the capture buffer's frame one that changes nothing (an empty list of changed rectangles):
// how a frame that could not be coded still travels to the handler and home.
void clearFrameChanges(CaptureBuffer& buffer);

// Emits a frame record (or a rectangle record, which carries no capture buffer); when no receiver
// takes it, also when handing it over throws, it is dropped as above.
void emitFrameRecord(Cueline::Actor& from, int32_t code, FrameRecord frame);
// Passes a received message on under `code`, with the receiver code wired for it. A frame record
// that no receiver takes is dropped as above; any other payload stays in the message.
void forwardMessage(Cueline::Actor& from, int32_t code, Cueline::Message* message);
// Takes every message still queued at an ended actor: capture buffers are let go, frame records
// dropped as above, other payloads freed.
void releaseQueuedFrameRecords(Cueline::Actor& actor);

} // namespace KryCapture

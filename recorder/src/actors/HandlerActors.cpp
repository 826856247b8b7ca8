/*
 * Each handleFrame takes the buffer out of its message, shows it to the handler through deliver,
 * and emits HandledFrame with the buffer that travels back. A message without a payload is
 * dropped. What the handler throws is caught in deliver, so the emit is reached either way and the
 * buffers keep circulating.
 */
#include "recorder/actors/HandlerActors.h"

#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/CompressedVideoCaptureHandler.h"
#include "recorder/VideoCaptureHandler.h"

#include <memory>

namespace KryCapture {

void HandlerActor::handleFrame(Cueline::Message* message) {
    std::unique_ptr<CompressedCaptureBuffer> compressed =
        Cueline::takePayload<CompressedCaptureBuffer>(message);
    if (!compressed)
        return;
    deliver([&](CompressedVideoCaptureHandler* handler, VideoEventIssuer* issuer) {
        handler->compressedVideoEvent(issuer, compressed.get());
    });
    // Detached before the compressed buffer is deleted, so that the capture buffer outlives it and
    // can go home.
    CaptureBuffer* home = compressed->source.release();
    compressed.reset();
    if (home != nullptr)
        emitBuffer(*this, ActorCode::HandledFrame, home);
}

void HandlerActorUnifiedBuffers::handleFrame(Cueline::Message* message) {
    CompressedCaptureBuffer* buffer = Cueline::takePayload<CompressedCaptureBuffer>(message).release();
    if (buffer == nullptr)
        return;
    deliver([&](CompressedVideoCaptureHandler* handler, VideoEventIssuer* issuer) {
        handler->compressedVideoEvent(issuer, buffer);
    });
    // After release() no smart pointer holds the buffer; this emit passes it on.
    emitBuffer(*this, ActorCode::HandledFrame, buffer);
}

void HandlerActorCaptureBuffer::handleFrame(Cueline::Message* message) {
    CaptureBuffer* buffer = Cueline::takePayload<CaptureBuffer>(message).release();
    if (buffer == nullptr)
        return;
    deliver(
        [&](VideoCaptureHandler* handler, VideoEventIssuer* issuer) { handler->videoEvent(issuer, buffer); });
    emitBuffer(*this, ActorCode::HandledFrame, buffer);
}

} // namespace KryCapture

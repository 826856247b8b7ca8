/*
 * Hands frame records from actor to actor so that a record nobody takes is still freed, but never
 * together with its capture buffer. Both sending functions guard the message before emitting: a
 * receiver that takes the payload leaves the guard nothing to do, otherwise the guard drops the
 * record on return or throw.
 */
#include "recorder/krdr/KrdrCodes.h"

#include "recorder/FrameBuffer.h"

namespace KryCapture {

namespace {

// Drops a frame record that no receiver took, also when handing it over threw.
struct UntakenFrameRecord {
    Cueline::Message& message;
    ~UntakenFrameRecord() {
        if (auto* frame = message.safe_cast<CompressedCaptureBuffer>(message.payload)) {
            // Detached first, so that only the record's own deleter frees it.
            message.payload = nullptr;
            FrameRecord dropped(frame);
        }
    }
};

} // namespace

// The source is released before the delete, which would otherwise destroy the capture buffer too.
void FrameRecordRelease::operator()(CompressedCaptureBuffer* frame) const {
    if (frame == nullptr)
        return;
    (void)frame->source.release();
    delete frame;
}

void clearFrameChanges(CaptureBuffer& buffer) {
    if (buffer.frame)
        buffer.frame->setDirtyRects(std::make_shared<std::vector<CGRect>>());
}

void emitFrameRecord(Cueline::Actor& from, int32_t code, FrameRecord frame) {
    Cueline::Message message(from.receiverCode(code),
                             Cueline::unique_ptr<CompressedCaptureBuffer>(frame.release()));
    // Declared after the message, so it is destroyed first and still finds the message alive.
    UntakenFrameRecord guard{message};
    from.emit(code, &message);
}

void forwardMessage(Cueline::Actor& from, int32_t code, Cueline::Message* message) {
    message->code = from.receiverCode(code);
    UntakenFrameRecord guard{*message};
    from.emit(code, message);
}

void releaseQueuedFrameRecords(Cueline::Actor& actor) {
    Cueline::Message message;
    while (actor.nonWaitPoll(&message)) {
        if (message.safe_cast<CaptureBuffer>(message.payload) != nullptr)
            message.payload = nullptr;
        else if (auto* frame = message.safe_cast<CompressedCaptureBuffer>(message.payload)) {
            message.payload = nullptr;
            FrameRecord dropped(frame);
        }
        message.freePayload();
        message = Cueline::Message();
    }
}

} // namespace KryCapture

#include "recorder/krdr/KrdrCodes.h"

namespace KryCapture {

void FrameRecordRelease::operator()(CompressedCaptureBuffer* frame) const {
    if (frame == nullptr)
        return;
    (void)frame->source.release();
    delete frame;
}

void emitFrameRecord(Cueline::Actor& from, int32_t code, FrameRecord frame) {
    Cueline::Message message(from.receiverCode(code),
                             Cueline::unique_ptr<CompressedCaptureBuffer>(frame.release()));
    from.emit(code, &message);
    FrameRecord untaken(static_cast<CompressedCaptureBuffer*>(message.payload));
    message.payload = nullptr;
}

void forwardMessage(Cueline::Actor& from, int32_t code, Cueline::Message* message) {
    message->code = from.receiverCode(code);
    from.emit(code, message);
    if (auto* frame = message->safe_cast<CompressedCaptureBuffer>(message->payload)) {
        message->payload = nullptr;
        FrameRecord untaken(frame);
    }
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

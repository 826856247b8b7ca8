#include "recorder/actors/ActorScreenInputToMOVHandler.h"

#include "recorder/CaptureBufferArray.h"

namespace KryCapture {

namespace {
constexpr int kBufferCount = 2;
} // namespace

ActorScreenInputToMOVHandler::ActorScreenInputToMOVHandler(ScreenCapture* screen, CursorCapture* cursor,
                                                           VtBase::tagKryRect const& rect, unsigned frameRate,
                                                           unsigned long pixelFormat, unsigned bytesPerPixel,
                                                           bool burnInCursor)
    : ActorScreenInput(screen, cursor, rect, frameRate, pixelFormat, bytesPerPixel, kBufferCount,
                       burnInCursor) {
    VtBase::tagKryImageFormat const format{uint32_t(rect.width), uint32_t(rect.height), uint32_t(pixelFormat),
                                           4};
    int const flags = CaptureBuffer::WithFrame | (cursor != nullptr ? CaptureBuffer::WithCursor : 0);
    m_buffers =
        VtBase::ObjectRef<CaptureBufferArray>::retain(new CaptureBufferArray(&format, kBufferCount, flags));
}

ActorScreenInputToMOVHandler::~ActorScreenInputToMOVHandler() {
    shutDown();
}

void ActorScreenInputToMOVHandler::connectActors(Cueline::Actor* captureActor, int frameCode,
                                                 Cueline::MessageReceiver* handlerActor, int handlerCode) {
    captureActor->addListener(frameCode, handlerActor, handlerCode);
    captureActor->addListener(ActorCode::Quit, handlerActor, ActorCode::Quit);
}

void ActorScreenInputToMOVHandler::supplyBuffers(Cueline::MessageReceiver* captureActor) {
    for (int32_t i = 0; i < m_buffers->count(); ++i) {
        Cueline::Message message(ActorCode::BufferHome, Cueline::unique_ptr<CaptureBuffer>(m_buffers->at(i)));
        captureActor->receive(&message);
    }
}

} // namespace KryCapture

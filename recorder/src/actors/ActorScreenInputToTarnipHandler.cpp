#include "recorder/actors/ActorScreenInputToTarnipHandler.h"

#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/ScreenCapture.h"
#include "recorder/ThreadPriorities.h"
#include "recorder/actors/ImageOperations.h"
#include "recorder/actors/TarnipActor.h"

#include <algorithm>

namespace KryCapture {

namespace {
constexpr int kBufferCount = 2;
constexpr int kKeyFrameInterval = 90;
} // namespace

ActorScreenInputToTarnipHandler::ActorScreenInputToTarnipHandler(ScreenCapture* screen, CursorCapture* cursor,
                                                                 VtBase::tagKryRect const& rect,
                                                                 unsigned frameRate,
                                                                 unsigned long pixelFormat,
                                                                 unsigned bytesPerPixel, bool burnInCursor)
    : ActorScreenInput(screen, cursor, rect, frameRate, pixelFormat, bytesPerPixel, kBufferCount, false) {
    VtBase::tagKryImageFormat const format{uint32_t(rect.width), uint32_t(rect.height), uint32_t(pixelFormat),
                                           uint32_t(bytesPerPixel)};
    m_tarnipActor = std::make_unique<TarnipActor>(format, kKeyFrameInterval, screen->isFlipped(),
                                                  uint32_t(pixelFormat), burnInCursor);
    m_tarnipActor->setFailureReporter(failureReporter());

    VtBase::tagKryImageFormat bufferFormat = format;
    bufferFormat.bytesPerPixel = 4;
    int const flags = CaptureBuffer::WithFrame | (cursor != nullptr ? CaptureBuffer::WithCursor : 0);
    // A frame of a narrow or short rectangle may code to more than its own pixels take.
    uint32_t const capacity = uint32_t(
        std::max<unsigned long>(size_t(rect.width) * size_t(rect.height) * 4, m_tarnipActor->maxFrameSize()));
    for (int i = 0; i < kBufferCount; ++i) {
        OwnedCaptureBuffer source(new CaptureBuffer(&bufferFormat, flags));
        // Mapped now rather than by the first grabs.
        touchPixels(*source->frame);
        auto data = std::make_unique<uint8_t[]>(capacity);
        m_buffers.push_back(std::make_unique<CompressedCaptureBuffer>(source, capacity, 0, data, false));
    }
    m_screen = VtBase::ObjectRef<ScreenCapture>::retain(screen);
}

ActorScreenInputToTarnipHandler::~ActorScreenInputToTarnipHandler() {
    shutDown();
    releaseQueued<CompressedCaptureBuffer>(*m_tarnipActor);
    m_buffers.clear();
    m_screen.reset();
}

void ActorScreenInputToTarnipHandler::prepareCapture() {
    // The first frame grabs the whole picture again, so what lands in the buffer here is never used.
    m_screen->grabAll(m_buffers.front()->source->frame->data());
    ActorScreenInput::prepareCapture();
}

void ActorScreenInputToTarnipHandler::connectActors(Cueline::Actor* captureActor, int frameCode,
                                                    Cueline::MessageReceiver* handlerActor, int handlerCode) {
    captureActor->addListener(frameCode, m_tarnipActor.get(), ActorCode::TarnipFrame);
    captureActor->addListener(ActorCode::Quit, m_tarnipActor.get(), ActorCode::Quit);
    m_tarnipActor->addListener(ActorCode::TarnipCoded, handlerActor, handlerCode);
    m_tarnipActor->addListener(ActorCode::Quit, handlerActor, ActorCode::Quit);
    m_tarnipActor->addListener(ActorCode::TarnipNotWritten, captureActor, ActorCode::BufferHome);
}

void ActorScreenInputToTarnipHandler::supplyBuffers(Cueline::MessageReceiver* captureActor) {
    for (auto const& buffer : m_buffers) {
        Cueline::Message message(ActorCode::BufferHome,
                                 Cueline::unique_ptr<CompressedCaptureBuffer>(buffer.get()));
        captureActor->receive(&message);
    }
}

void ActorScreenInputToTarnipHandler::startCompressionActors() {
    m_tarnipActor->start();
    // The handler actor only copies each coded frame into the writer's queue and sends the buffer home,
    // where the capture waits for it: it runs under the coding's policy, never above the X server.
    handlerActor().setThreadPriority(compressorThreadPriority());
}

void ActorScreenInputToTarnipHandler::joinCompressionActors() {
    m_tarnipActor->join();
}

} // namespace KryCapture

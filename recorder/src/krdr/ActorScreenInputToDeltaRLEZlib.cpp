/*
 * Builds and wires the compression part of a screen input: captured frames go to the run-length
 * actor, its coded frames and rectangles to the zlib system actor, and finished frames to the
 * handler actor. The quit travels the same chain, so each stage ends after the one that feeds it.
 * The base class drives the order through the overridden hooks, and the capture buffers stay the
 * property of one array that must outlive both actors.
 */
#include "recorder/krdr/ActorScreenInputToDeltaRLEZlib.h"

#include "recorder/CaptureBufferArray.h"
#include "recorder/krdr/KrdrCodes.h"
#include "recorder/krdr/RLEActor.h"
#include "recorder/krdr/ZLibSystemActor.h"

namespace KryCapture {

namespace {
// Both the base class and the buffer array are given this count, so the two must agree.
constexpr int kBufferCount = 2;
constexpr int kZlibWorkers = 1;
} // namespace

ActorScreenInputToDeltaRLEZlib::ActorScreenInputToDeltaRLEZlib(ScreenCapture* screen, CursorCapture* cursor,
                                                               VtBase::tagKryRect const& rect,
                                                               unsigned frameRate, int keyFrameInterval,
                                                               float dataRatio, unsigned long pixelFormat,
                                                               unsigned bytesPerPixel, bool burnInCursor)
    : ActorScreenInput(screen, cursor, rect, frameRate, pixelFormat, bytesPerPixel, kBufferCount,
                       burnInCursor) {
    VtBase::tagKryImageFormat const format{uint32_t(rect.width), uint32_t(rect.height), uint32_t(pixelFormat),
                                           uint32_t(bytesPerPixel)};
    m_rleActor = std::make_unique<RLEActor>(format, keyFrameInterval, dataRatio);
    m_rleActor->setFailureReporter(failureReporter());
    m_zlibSystemActor = std::make_unique<ZLibSystemActor>(kZlibWorkers);
    m_zlibSystemActor->setFailureReporter(failureReporter());

    // The buffers hold four bytes per pixel whatever the caller's format says, while the
    // run-length actor was given the format unchanged. Room for a cursor is asked for just when
    // there is a cursor source.
    VtBase::tagKryImageFormat bufferFormat = format;
    bufferFormat.bytesPerPixel = 4;
    int const flags = CaptureBuffer::WithFrame | (cursor != nullptr ? CaptureBuffer::WithCursor : 0);
    m_buffers = VtBase::ObjectRef<CaptureBufferArray>::retain(
        new CaptureBufferArray(&bufferFormat, kBufferCount, flags));
}

ActorScreenInputToDeltaRLEZlib::~ActorScreenInputToDeltaRLEZlib() {
    // Must come first: the actors' threads have to be finished before the objects they run on are
    // destroyed.
    shutDown();
    // Frames still queued carry the array's capture buffers: they are let go, never freed.
    m_rleActor.reset();
    m_zlibSystemActor.reset();
    // Let go last, since messages left in the actors' queues may point into it. Implicit
    // destruction would run in reverse order of declaration and take the array first.
    m_buffers.reset();
}

void ActorScreenInputToDeltaRLEZlib::unpauseCapture() {
    // Queued before the capture actor resumes, so ahead of every frame captured after the pause.
    sendControl(*m_rleActor, KrdrCode::KeyFrameNext);
    ActorScreenInput::unpauseCapture();
}

void ActorScreenInputToDeltaRLEZlib::connectActors(Cueline::Actor* captureActor, int frameCode,
                                                   Cueline::MessageReceiver* handlerActor, int handlerCode) {
    captureActor->addListener(frameCode, m_rleActor.get(), KrdrCode::CapturedFrame);
    captureActor->addListener(ActorCode::Quit, m_rleActor.get(), ActorCode::Quit);
    m_rleActor->addListener(KrdrCode::FrameCoded, m_zlibSystemActor.get(), KrdrCode::Frame);
    m_rleActor->addListener(KrdrCode::RectCoded, m_zlibSystemActor.get(), KrdrCode::Rect);
    // The run-length actor's end reaches the zlib system actor as RLEEnded and not as Quit; the
    // handler actor gets its Quit from the zlib system actor's own.
    m_rleActor->addListener(ActorCode::Quit, m_zlibSystemActor.get(), KrdrCode::RLEEnded);
    m_zlibSystemActor->addListener(KrdrCode::FinishedFrame, handlerActor, handlerCode);
    m_zlibSystemActor->addListener(ActorCode::Quit, handlerActor, ActorCode::Quit);
}

void ActorScreenInputToDeltaRLEZlib::supplyBuffers(Cueline::MessageReceiver* captureActor) {
    for (int32_t i = 0; i < m_buffers->count(); ++i) {
        Cueline::Message message(ActorCode::BufferHome, Cueline::unique_ptr<CaptureBuffer>(m_buffers->at(i)));
        captureActor->receive(&message);
        // The array owns the buffer, so the message must not hold on to it when it goes out of
        // scope; the unique_ptr above merely fits the message's constructor.
        message.payload = nullptr;
    }
}

void ActorScreenInputToDeltaRLEZlib::startCompressionActors() {
    m_rleActor->start();
    m_zlibSystemActor->start();
}

void ActorScreenInputToDeltaRLEZlib::joinCompressionActors() {
    // Joined in the direction the quit travels: the zlib system actor is told of the end by the
    // run-length actor.
    m_rleActor->join();
    m_zlibSystemActor->join();
}

} // namespace KryCapture

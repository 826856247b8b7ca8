/*
 * Drives an inner video handler and a cursor file side by side. The video handler gets every call
 * and alone answers for seconds and frame counts; the cursor handler is told only of start, stop
 * and the cursors of arriving frames. Pausing never reaches it, so its clock runs on the periods
 * of the cursors it was given, not on the seconds of video written.
 */
#include "recorder/outputs/QTCompressedVideoKryCursorHandler.h"

#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/VideoEventIssuer.h"
#include "recorder/outputs/KryCursorDataHandler.h"
#include "recorder/outputs/QTCompressedVideoHandler.h"

namespace KryCapture {

// When the cursor file cannot be made, the exception leaves after the video handler was built,
// which is then destroyed again.
QTCompressedVideoKryCursorHandler::QTCompressedVideoKryCursorHandler(
    std::shared_ptr<CompressedVideoWriter> writer, std::shared_ptr<SampleCreator> sampleCreator,
    std::string const& cursorDataPath)
    : m_videoHandler(std::make_unique<QTCompressedVideoHandler>(std::move(writer), std::move(sampleCreator))),
      m_cursorHandler(std::make_unique<KryCursorDataHandler>(cursorDataPath)) {}

QTCompressedVideoKryCursorHandler::~QTCompressedVideoKryCursorHandler() = default;

void QTCompressedVideoKryCursorHandler::startCapture() {
    m_videoHandler->startCapture();
    m_cursorHandler->start();
}

void QTCompressedVideoKryCursorHandler::stoppingCapture() {
    m_videoHandler->stoppingCapture();
}

void QTCompressedVideoKryCursorHandler::stopCapture() {
    m_videoHandler->stopCapture();
    m_cursorHandler->finish();
}

double QTCompressedVideoKryCursorHandler::pausingCapture(double elapsed) {
    return m_videoHandler->pausingCapture(elapsed);
}

void QTCompressedVideoKryCursorHandler::pauseCapture(double until) {
    m_videoHandler->pauseCapture(until);
}

void QTCompressedVideoKryCursorHandler::unpauseCapture() {
    m_videoHandler->unpauseCapture();
}

int32_t QTCompressedVideoKryCursorHandler::getNumScreenFramesWritten() {
    return m_videoHandler->getNumScreenFramesWritten();
}

double QTCompressedVideoKryCursorHandler::maxSecondsRecorded() const {
    return m_videoHandler->maxSecondsRecorded();
}

double QTCompressedVideoKryCursorHandler::minSecondsRecorded() const {
    return m_videoHandler->minSecondsRecorded();
}

double QTCompressedVideoKryCursorHandler::pauseBufferLength() {
    return m_videoHandler->pauseBufferLength();
}

void QTCompressedVideoKryCursorHandler::compressedVideoEvent(VideoEventIssuer* issuer,
                                                             CompressedCaptureBuffer* frame) {
    // The video goes first: if its writer throws, the frame gets no cursor record. The frame is
    // also written or deep-copied before the cursor write may flip the cursor image in place.
    m_videoHandler->compressedVideoEvent(issuer, frame);
    CaptureBuffer* source = frame->source.get();
    if (source == nullptr || !source->cursor)
        return;
    // The length stays in frame periods: 3 periods at 30 per second put the next record 0.1 s
    // later.
    m_cursorHandler->write(source->cursor.get(), issuer->isFlipped(), source->duration,
                           uint32_t(int32_t(source->timeScale)));
}

} // namespace KryCapture

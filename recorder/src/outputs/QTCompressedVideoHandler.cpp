#include "recorder/outputs/QTCompressedVideoHandler.h"

#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/outputs/CompressedVideoWriter.h"
#include "recorder/outputs/SampleCreator.h"

namespace KryCapture {

QTCompressedVideoHandler::QTCompressedVideoHandler(std::shared_ptr<CompressedVideoWriter> writer,
                                                   std::shared_ptr<SampleCreator> sampleCreator)
    : m_writer(std::move(writer)), m_sampleCreator(std::move(sampleCreator)), m_pauser(this) {}

QTCompressedVideoHandler::~QTCompressedVideoHandler() = default;

int64_t QTCompressedVideoHandler::sampleDuration(int32_t framePeriods, float timeScale) {
    // Float arithmetic on purpose: at 29.97 periods per second one period lasts 1001 units. The periods
    // are multiplied as a float: a frame held for long (a recorder held up) has more periods than 30000
    // of them fit in 32 bits, and the wrapped product would be a negative duration.
    return int64_t(float(framePeriods) * float(VtRenderLib::QTICMVideoTrack::kMediaTimeScale) / timeScale);
}

void QTCompressedVideoHandler::startCapture() {
    m_pauser.resetWrittenSeconds();
    m_writer->start();
}

void QTCompressedVideoHandler::stopCapture() {
    m_writer->stop();
}

double QTCompressedVideoHandler::pausingCapture(double) {
    return m_pauser.beginHolding();
}

void QTCompressedVideoHandler::pauseCapture(double until) {
    m_pauser.endHolding(until);
    m_writer->pause();
}

void QTCompressedVideoHandler::unpauseCapture() {
    m_writer->resume();
}

void QTCompressedVideoHandler::compressedVideoEvent(VideoEventIssuer*, CompressedCaptureBuffer* frame) {
    m_pauser.add(frame);
}

void QTCompressedVideoHandler::writeFrame(CompressedCaptureBuffer* frame, double& writtenSeconds) {
    int32_t const periods = frame->source->duration;
    float const timeScale = frame->source->timeScale;
    m_sampleCreator->create(frame, periods);
    m_writer->write(m_sampleCreator->data(), m_sampleCreator->size(), sampleDuration(periods, timeScale),
                    frame->keyFrame);
    m_framePeriodsWritten += periods;
    m_samplesWritten += 1;
    writtenSeconds += double(periods) / double(timeScale);
}

} // namespace KryCapture

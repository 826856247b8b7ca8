#include "recorder/outputs/TarnipHandler.h"

#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "recorder/outputs/AsynchronousCompressedVideoWriter.h"
#include "recorder/outputs/QTCompressedVideoHandler.h"
#include "recorder/outputs/QTCompressedVideoKryCursorHandler.h"
#include "recorder/outputs/VexoSampleCreator.h"
#include "recorder/quicktime/QTAudioHandler.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdio>

namespace KryCapture {

TarnipHandler::TarnipHandler(std::string const& moviePath, std::string const& cursorDataPath, uint32_t width,
                             uint32_t height, int32_t, uint32_t, std::string const& recoveryPath,
                             VtRenderLib::OSType audioOutputFormat) {
    using VtRenderLib::fourCharCode;
    m_movieWriter = VtBase::ObjectRef<VtRenderLib::QTWriter>::retain(
        new VtRenderLib::QTWriter(moviePath, width, height, !recoveryPath.empty(), recoveryPath.c_str()));
    m_videoTrack = VtBase::ObjectRef<VtRenderLib::QTICMVideoTrack>::retain(new VtRenderLib::QTICMVideoTrack(
        m_movieWriter->movie(), VtBase::KryRectCreate(0, 0, int32_t(width), int32_t(height)), 0,
        m_movieWriter->recoveryFile()));
    m_movieWriter->addTrack(m_videoTrack.get());

    // The image format is fixed: the samples are KRY2 frames whatever the screen's pixels were.
    VtBase::tagKryImageFormat const format{width, height, fourCharCode("BGRA"), 4};
    m_writer =
        std::make_shared<AsynchronousCompressedVideoWriter>(m_videoTrack.get(), format, fourCharCode("kry2"));
    auto creator = std::make_shared<VexoSampleCreator>();
    if (cursorDataPath.empty())
        m_videoHandler = std::make_unique<QTCompressedVideoHandler>(m_writer, creator);
    else
        m_videoHandler =
            std::make_unique<QTCompressedVideoKryCursorHandler>(m_writer, creator, cursorDataPath);
    m_audioHandler = std::make_unique<QTAudioHandler>(m_movieWriter.get(), audioOutputFormat);
}

TarnipHandler::~TarnipHandler() {
    // The handlers first: the video handler's writer thread appends to the track until it is joined.
    m_audioHandler.reset();
    m_videoHandler.reset();
    m_writer.reset();
}

void TarnipHandler::startCapture() {
    m_videoHandler->startCapture();
    m_movieWriter->start();
    m_started = m_writing = true;
}

void TarnipHandler::stopCapture() {
    bool const started = m_started;
    bool const writing = m_writing;
    m_started = m_writing = false;
    if (!started)
        return;
    m_videoHandler->stopCapture();
    try {
        // Stopped while paused, the tracks keep what the pause inserted.
        if (writing) {
            m_audioHandler->stopCapture();
            m_movieWriter->flushTrackDataToDisk();
            m_movieWriter->finalizeTracksWithShortestTrackMediaDuration();
        }
        m_movieWriter->finalizeMovie();
    } catch (VtBase::KryException const& e) {
        auto const refused = m_writer->failure();
        if (!refused)
            throw;
        // The refused sample has ended the recording through its input already; what the disk took
        // can still be recovered from the index.
        VtLog::error("TarnipHandler: the movie could not be finished after a refused sample (", *refused,
                     "): ", e.what());
    }
}

double TarnipHandler::pausingCapture(double elapsed) {
    m_pauseRequestedAt = elapsed;
    m_videoHandler->pausingCapture(elapsed);
    m_audioHandler->pausingCapture(elapsed);
    return 0.0;
}

void TarnipHandler::pauseCapture(double until) {
    // The video handler ends its writer thread here, so every sample is in the track before the
    // tracks are cut to the shortest and paused. This output answers no time of its own, so the
    // frames still on their way are written up to the time of the request: a frame taken before it
    // (one that covers a stretch a busy machine held the grab up for, too) is recorded time, and
    // leaving it out would make the movie shorter than the recording.
    m_videoHandler->pauseCapture(std::max(until, m_pauseRequestedAt));
    m_audioHandler->pauseCapture(until);
    m_movieWriter->flushTrackDataToDisk();
    m_movieWriter->pauseTracksWithShortestTrackMediaDuration();
    m_writing = false;
}

void TarnipHandler::unpauseCapture() {
    m_videoHandler->unpauseCapture();
    m_movieWriter->unpauseTracks();
    m_writing = true;
}

double TarnipHandler::maxSecondsRecorded() const {
    return std::max(m_videoHandler->maxSecondsRecorded(), m_audioHandler->maxSecondsRecorded());
}

double TarnipHandler::minSecondsRecorded() const {
    return std::min(m_videoHandler->minSecondsRecorded(), m_audioHandler->minSecondsRecorded());
}

double TarnipHandler::pauseBufferLength() {
    return std::min(m_videoHandler->pauseBufferLength(), m_audioHandler->pauseBufferLength());
}

void TarnipHandler::videoEvent(VideoEventIssuer*, CaptureBuffer*) {
    VtLog::warn("TarnipHandler::videoEvent1");
}

void TarnipHandler::compressedVideoEvent(VideoEventIssuer* issuer, CompressedCaptureBuffer* frame) {
    m_videoHandler->compressedVideoEvent(issuer, frame);
    ++m_picturesReceived;
}

void TarnipHandler::addInput(AudioInput* input) {
    m_audioHandler->addInput(input);
}

void TarnipHandler::audioEvent(AudioInput* input, void const* bytes, uint32_t length,
                               VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    m_audioHandler->audioEvent(input, bytes, length, soundDescription);
}

void TarnipHandler::audioEvent(AudioInput* input, int16_t const* samples, uint32_t count, int32_t* timing,
                               int32_t first, int32_t second,
                               VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    m_audioHandler->audioEvent(input, samples, count, timing, first, second, soundDescription);
}

void TarnipHandler::setLevelContainer(AudioLevelContainer* container) {
    m_audioHandler->setLevelContainer(container);
}

AudioLevelContainer* TarnipHandler::getLevelContainer() {
    return m_audioHandler->getLevelContainer();
}

} // namespace KryCapture

/*
 * Drives one movie writer through two handlers, one for video frames that arrive already
 * compressed and one for audio. Adding a video issuer builds the chain of track, sample writer,
 * sample creator and handler; until then the life cycle calls skip the video side, while the audio
 * handler exists from construction on. m_recording tells a running recording from a paused one,
 * and stopping uses it to decide whether the tracks still have to be flushed and finalized before
 * the movie is.
 */
#include "recorder/krdr/RealTimeKRDRCapture.h"

#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/VideoEventIssuer.h"
#include "recorder/krdr/KRDRSampleCreator.h"
#include "recorder/outputs/QTCompressedVideoHandler.h"
#include "recorder/outputs/SynchronousCompressedVideoWriter.h"
#include "recorder/quicktime/QTAudioHandler.h"

#include <algorithm>

namespace KryCapture {

using VtRenderLib::fourCharCode;

RealTimeKRDRCapture::RealTimeKRDRCapture(std::string const& outputFile, uint32_t width, uint32_t height,
                                         int32_t /*keyFrameInterval*/, int64_t /*maxBytesBetweenKeyFrames*/,
                                         uint32_t /*pixelFormat*/, CompressionStrategy* /*strategy*/,
                                         std::string const& recoveryPath)
    : m_imageFormat{width, height, fourCharCode("BGRA"), 4} {
    m_movieWriter = VtBase::ObjectRef<VtRenderLib::QTWriter>::retain(
        new VtRenderLib::QTWriter(outputFile, width, height, !recoveryPath.empty(), recoveryPath.c_str()));
    m_audioHandler = std::make_unique<QTAudioHandler>(m_movieWriter.get(), fourCharCode("aacl"));
}

// Left to implicit destruction, members would go in reverse order of declaration, and m_tracks
// would drop its references before either handler was gone.
RealTimeKRDRCapture::~RealTimeKRDRCapture() {
    // The handlers first, then the tracks they write to; the movie writer goes last.
    m_videoHandler.reset();
    m_audioHandler.reset();
    m_tracks.clear();
}

void RealTimeKRDRCapture::addInput(VideoEventIssuer* issuer) {
    auto track = VtBase::ObjectRef<VtRenderLib::QTICMVideoTrack>::retain(new VtRenderLib::QTICMVideoTrack(
        m_movieWriter->movie(), issuer->getRect(), 0, m_movieWriter->recoveryFile()));
    m_movieWriter->addTrack(track.get());
    ++m_movieWriter->nextVideoTrackId();

    // The writer gets a plain pointer, while the counted reference moves into m_tracks below,
    // where it stays until the destructor clears the map.
    auto writer =
        std::make_shared<SynchronousCompressedVideoWriter>(track.get(), m_imageFormat, fourCharCode("KRDR"));
    auto creator = std::make_shared<KRDRSampleCreator>(m_imageFormat);
    // There is a single handler, and compressedVideoEvent passes it each frame without choosing by
    // issuer, so a second video input would replace this one and receive the first input's frames
    // too.
    m_videoHandler = std::make_unique<QTCompressedVideoHandler>(writer, creator);

    m_lastIssuer = issuer;
    m_tracks[issuer] = std::move(track);
}

void RealTimeKRDRCapture::startCapture() {
    m_recording = true;
    if (m_videoHandler)
        m_videoHandler->startCapture();
    m_movieWriter->start();
}

void RealTimeKRDRCapture::stopCapture() {
    if (m_videoHandler)
        m_videoHandler->stopCapture();
    // Stopped while paused, the tracks keep what the pause inserted.
    if (m_recording) {
        // The handlers are stopped before the flush, so that anything they append while stopping
        // is still covered by it. After a pause m_recording is false and this block is skipped,
        // because pauseCapture has already flushed the tracks; finalizeMovie runs in both cases.
        m_audioHandler->stopCapture();
        m_movieWriter->flushTrackDataToDisk();
        m_movieWriter->finalizeTracksWithShortestTrackMediaDuration();
        m_recording = false;
    }
    m_movieWriter->finalizeMovie();
}

double RealTimeKRDRCapture::pausingCapture(double elapsed) {
    if (m_videoHandler)
        m_videoHandler->pausingCapture(elapsed);
    m_audioHandler->pausingCapture(elapsed);
    return maxSecondsRecorded();
}

void RealTimeKRDRCapture::pauseCapture(double until) {
    // Cleared so that a stop during the pause goes straight to finalizeMovie; unpauseCapture sets
    // it again.
    m_recording = false;
    if (m_videoHandler)
        m_videoHandler->pauseCapture(until);
    m_audioHandler->pauseCapture(until);
    m_movieWriter->flushTrackDataToDisk();
    m_movieWriter->pauseTracksWithShortestTrackMediaDuration();
}

void RealTimeKRDRCapture::unpauseCapture() {
    m_recording = true;
    m_movieWriter->unpauseTracks();
}

double RealTimeKRDRCapture::maxSecondsRecorded() const {
    double const video = m_videoHandler ? m_videoHandler->maxSecondsRecorded() : 0.0;
    return std::max(video, m_audioHandler->maxSecondsRecorded());
}

// A missing video handler counts as 0 seconds, so the result is then never above 0, however much
// audio there is. With 12.0 seconds of video and 11.5 of audio it is 11.5, where
// maxSecondsRecorded gives 12.0.
double RealTimeKRDRCapture::minSecondsRecorded() const {
    double const video = m_videoHandler ? m_videoHandler->minSecondsRecorded() : 0.0;
    return std::min(video, m_audioHandler->minSecondsRecorded());
}

double RealTimeKRDRCapture::pauseBufferLength() {
    double const video = m_videoHandler ? m_videoHandler->pauseBufferLength() : 0.0;
    return std::min(video, m_audioHandler->pauseBufferLength());
}

// A video issuer must have been added first: the handler is used here without the test that the
// life cycle methods make.
void RealTimeKRDRCapture::compressedVideoEvent(VideoEventIssuer* issuer, CompressedCaptureBuffer* frame) {
    m_videoHandler->compressedVideoEvent(issuer, frame);
}

double RealTimeKRDRCapture::mediaDurationForIssuer(VideoEventIssuer*) const {
    return 0;
}

void RealTimeKRDRCapture::addInput(AudioInput* input) {
    m_audioHandler->addInput(input);
}

void RealTimeKRDRCapture::audioEvent(AudioInput* input, void const* bytes, uint32_t length,
                                     VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    m_audioHandler->audioEvent(input, bytes, length, soundDescription);
}

void RealTimeKRDRCapture::audioEvent(AudioInput* input, int16_t const* samples, uint32_t count,
                                     int32_t* timing, int32_t first, int32_t second,
                                     VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    m_audioHandler->audioEvent(input, samples, count, timing, first, second, soundDescription);
}

// The container is handed straight to the audio handler and no copy is kept here, so
// getLevelContainer asks that handler again.
void RealTimeKRDRCapture::setLevelContainer(AudioLevelContainer* container) {
    m_audioHandler->setLevelContainer(container);
}

AudioLevelContainer* RealTimeKRDRCapture::getLevelContainer() {
    return m_audioHandler->getLevelContainer();
}

} // namespace KryCapture

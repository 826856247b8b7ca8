/*
 * Records video frames and sound into one QuickTime movie: frames go to a track per source here,
 * sound is passed to a QTAudioHandler that writes to the same movie writer. Frames delivered as
 * pixel buffers are queued while m_holding is set and written otherwise. A pause is settled by
 * pausingCapture, which holds both media and reports how far they got, and pauseCapture, which
 * writes both up to one common time and cuts the tracks. m_lock covers the frame queue and
 * counters, and the audio handler's own lock is taken inside it, so the order must not be
 * reversed.
 */
#include "recorder/quicktime/RealTimeQTCapture.h"

#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "moviewriter/platform/Movie.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/VideoEventIssuer.h"
#include "recorder/quicktime/QTAudioHandler.h"
#include "vtbase/KryException.h"

#include <algorithm>
#include <cmath>

namespace KryCapture {

using VtBase::PthreadMutex;

RealTimeQTCapture::RealTimeQTCapture(std::string const& moviePath, unsigned width, unsigned height,
                                     uint32_t codecType, uint32_t quality, int32_t maxKeyFrameInterval,
                                     uint32_t /*pixelFormat*/, bool recoverable,
                                     std::string const& recoveryPath, uint32_t audioOutputFormat)
    : m_movieWriter(VtBase::ObjectRef<VtRenderLib::QTWriter>::retain(
          new VtRenderLib::QTWriter(moviePath, width, height, recoverable, recoveryPath.c_str()))),
      m_codecType(codecType), m_quality(quality), m_maxKeyFrameInterval(maxKeyFrameInterval) {
    // Made in the body, once the movie writer exists, because the handler keeps a plain pointer to
    // it.
    m_audioHandler =
        VtBase::ObjectRef<QTAudioHandler>::retain(new QTAudioHandler(m_movieWriter.get(), audioOutputFormat));
}

// The audio handler goes before the movie writer it writes to (members in reverse order).
RealTimeQTCapture::~RealTimeQTCapture() = default;

void RealTimeQTCapture::setEncodeAudio(bool encode) {
    m_encodeAudio = encode;
    m_audioHandler->setEncodeAudio(encode);
}

// Finds a source's track and throws if addInput was not called for it, so a stray frame cannot
// land in another source's track.
VtRenderLib::QTICMVideoTrack* RealTimeQTCapture::trackOf(VideoEventIssuer* issuer) const {
    auto found = m_tracks.find(issuer);
    if (found == m_tracks.end())
        throw VtBase::KryException("RealTimeQTCapture: a frame from a source that was never added");
    return found->second;
}

// ---- life cycle --------------------------------------------------------------------------------

void RealTimeQTCapture::startCapture() {
    m_started = true;
    m_movieWriter->start();
}

void RealTimeQTCapture::stopCapture() {
    // After a pause m_started is false and pauseCapture has already flushed and cut the tracks, so
    // just the movie itself is left to finalize.
    if (m_started) {
        // Comes first, since the encoders may still hold sound that has to be in the tracks before
        // they are flushed and cut to the shortest one.
        m_audioHandler->stopCapture();
        m_movieWriter->flushTrackDataToDisk();
        m_movieWriter->finalizeTracksWithShortestTrackMediaDuration();
        m_started = false;
    }
    m_movieWriter->finalizeMovie();
}

// Starts holding frames and sound, then returns the time of whichever medium is further ahead.
double RealTimeQTCapture::pausingCapture(double elapsed) {
    PthreadMutex::Lock lock(m_lock);
    m_holding = true;
    m_audioHandler->pausingCapture(elapsed);
    return maxSecondsRecorded();
}

void RealTimeQTCapture::pauseCapture(double until) {
    PthreadMutex::Lock lock(m_lock);
    m_started = false;
    for (VideoEventInfo const& held : m_heldFrames) {
        double const written = m_videoSeconds;
        if (!(until > written))
            break;
        int64_t duration = held.duration;
        double const scale = double(held.timeScale);
        // Shortens the frame that crosses until. With 1.75 s written, until 2.0 and a frame of 300
        // units at time scale 600, the remaining 0.25 s make 150 units. Rounding up avoids ending
        // short of until by part of a unit.
        if (double(duration) / scale + written - until > 0)
            duration = int64_t(std::ceil((until - written) * scale));
        writePixelBuffer(held.issuer, held.pixels, held.displayTime, duration, held.timeScale, held.flags,
                         held.frameOptions);
    }
    // Frames left in the queue lie past the agreed time and are dropped.
    m_heldFrames.clear();
    // Has to precede the flush and the cut below: it writes the held sound up to the same time and
    // empties the encoders into the tracks.
    m_audioHandler->pauseCapture(until);
    m_holding = false;
    m_movieWriter->flushTrackDataToDisk();
    m_movieWriter->pauseTracksWithShortestTrackMediaDuration();
}

void RealTimeQTCapture::unpauseCapture() {
    // Set again so that a later stopCapture ends the encoders and cuts the tracks of the new
    // segment.
    m_started = true;
    m_movieWriter->unpauseTracks();
}

// The count of the source added last, or 0 before one is added. Frames delivered as a
// CaptureBuffer raise it.
int32_t RealTimeQTCapture::getNumScreenFramesWritten() {
    PthreadMutex::Lock lock(m_lock);
    auto found = m_frames.find(m_lastIssuer);
    return found == m_frames.end() ? 0 : found->second;
}

// Reads two atomics without m_lock, as pausingCapture calls it with the lock held.
double RealTimeQTCapture::maxSecondsRecorded() const {
    return std::max(m_audioHandler->maxSecondsRecorded(), m_videoSeconds.load());
}

double RealTimeQTCapture::minSecondsRecorded() const {
    PthreadMutex::Lock lock(m_lock);
    return std::min(m_audioHandler->minSecondsRecorded(), m_videoSeconds.load());
}

// The length that both media can supply from their queues, hence the smaller of the two.
double RealTimeQTCapture::pauseBufferLength() {
    PthreadMutex::Lock lock(m_lock);
    double held = 0;
    for (VideoEventInfo const& frame : m_heldFrames)
        held += double(frame.duration) / double(trackOf(frame.issuer)->media()->timeScale());
    return std::min(m_audioHandler->pauseBufferLength(), held);
}

// ---- video -------------------------------------------------------------------------------------

void RealTimeQTCapture::addInput(VideoEventIssuer* issuer) {
    auto* track = new VtRenderLib::QTICMVideoTrack(
        m_movieWriter->nextVideoTrackId(), issuer->getRect(), 0.0f, uint32_t(issuer->getPixelFormat()),
        uint32_t(issuer->getBytesPerPixel()), m_movieWriter->movie(), m_codecType, m_quality,
        m_maxKeyFrameInterval, m_movieWriter->recoveryFile());
    m_movieWriter->addTrack(track);
    // The id goes up after the track has taken it, so the next source gets a different one.
    ++m_movieWriter->nextVideoTrackId();
    PthreadMutex::Lock lock(m_lock);
    m_frames[issuer] = 0;
    track->setTrackLayer(0);
    m_lastIssuer = issuer;
    // Makes the source known to trackOf; frames sent before this throw. The map keeps a plain
    // pointer to a track that was handed to the movie writer above.
    m_tracks[issuer] = track;
}

void RealTimeQTCapture::videoEvent(VideoEventIssuer* issuer, CaptureBuffer* buffer) {
    VtRenderLib::QTICMVideoTrack* track = trackOf(issuer);
    // Turns the image over in the caller's own buffer, without a copy.
    if (issuer->isFlipped())
        buffer->frame->flipInPlace();
    float const mediaScale = float(track->media()->timeScale());
    // Converts the duration to the track's time scale: 1 unit at 30 per second becomes 20 at 600.
    // A fraction is cut off.
    auto const duration = int32_t(float(uint32_t(buffer->duration)) * (mediaScale / buffer->timeScale));
    track->compressAndWriteKryImage(*buffer->frame, duration);
    // Taken after compressing, so a slow frame does not keep other threads waiting for the lock.
    PthreadMutex::Lock lock(m_lock);
    ++m_frames[issuer];
}

void RealTimeQTCapture::videoEvent(VideoEventIssuer* issuer, VtBase::PixelBufferRef const& pixels,
                                   int64_t displayTime, int64_t duration, int32_t timeScale, uint32_t flags,
                                   void const* frameOptions) {
    // The check of m_holding and the write happen under one lock, so a frame is either written
    // before a pause begins or queued for it.
    PthreadMutex::Lock lock(m_lock);
    if (m_holding)
        m_heldFrames.push_back(
            VideoEventInfo{issuer, pixels, displayTime, duration, timeScale, flags, frameOptions});
    else
        writePixelBuffer(issuer, pixels, displayTime, duration, timeScale, flags, frameOptions);
}

// Writes one frame and advances m_videoSeconds. The callers hold m_lock, which makes the separate
// load and store of the sum enough.
void RealTimeQTCapture::writePixelBuffer(VideoEventIssuer* issuer, VtBase::PixelBufferRef const& pixels,
                                         int64_t displayTime, int64_t duration, int32_t timeScale,
                                         uint32_t flags, void const* frameOptions) {
    VtRenderLib::QTICMVideoTrack* track = trackOf(issuer);
    track->writeICMFrame(pixels, displayTime, duration, timeScale, flags, frameOptions);
    // Reads the duration in units of the track's time scale: 20 units at 600 add about 0.033 s. A
    // write that throws adds nothing.
    m_videoSeconds = m_videoSeconds + double(duration) / double(track->media()->timeScale());
}

// Takes an image that is already encoded and appends it to the track as it is, without queueing it
// or adding to m_videoSeconds.
void RealTimeQTCapture::videoEvent(VideoEventIssuer* issuer, uint8_t const* bytes, long size,
                                   int64_t duration,
                                   VtRenderLib::SampleDescriptionHandle const& imageDescription) {
    trackOf(issuer)->writeSample(bytes, size, duration, imageDescription, 0, 0);
}

// In units of the track's media time scale, not seconds. A null or unknown source gives 0 here,
// where trackOf would throw.
int64_t RealTimeQTCapture::mediaDuration(VideoEventIssuer* issuer) const {
    if (issuer == nullptr)
        return 0;
    auto found = m_tracks.find(issuer);
    return found == m_tracks.end() ? 0 : found->second->media()->duration();
}

// ---- sound -------------------------------------------------------------------------------------

void RealTimeQTCapture::addInput(AudioInput* input) {
    m_audioHandler->addInput(input);
}

void RealTimeQTCapture::audioEvent(AudioInput* input, void const* bytes, uint32_t size,
                                   VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    // Passed on without m_lock: the handler does its own holding and counting, so sound need not
    // wait for a frame being written.
    m_audioHandler->audioEvent(input, bytes, size, soundDescription);
}

void RealTimeQTCapture::audioEvent(AudioInput* input, int16_t const* samples, uint32_t count, int32_t* timing,
                                   int32_t first, int32_t second,
                                   VtRenderLib::SampleDescriptionHandle const& soundDescription) {
    m_audioHandler->audioEvent(input, samples, count, timing, first, second, soundDescription);
}

void RealTimeQTCapture::setLevelContainer(AudioLevelContainer* container) {
    m_audioHandler->setLevelContainer(container);
}

AudioLevelContainer* RealTimeQTCapture::getLevelContainer() {
    return m_audioHandler->getLevelContainer();
}

} // namespace KryCapture

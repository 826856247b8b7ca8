/*
 * Puts pictures into one video track, either by encoding them in a compression session or by
 * storing samples that are already compressed. Pictures pass through encode or encodePicture into
 * the session, whose callback adds each finished frame to the media and then records it in the
 * recovery index, if there is one. m_sessionLock guards the session and its completed flag while
 * frames are written. Flushing completes the session, and further pictures are dropped until
 * startTrack or unpauseTrack opens it again. A segment's frames should therefore be flushed before
 * its media is measured and inserted.
 */
#include "moviewriter/QTICMVideoTrack.h"

#include "moviewriter/QTRecoveryWriterFile.h"
#include "moviewriter/platform/CompressionSession.h"
#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"
#include "vtbase/KryImage.h"
#include "vtlog/Log.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace VtRenderLib {

namespace {

// Truncates toward zero and caps at the largest 32-bit value. With a unit of 65536, 1.5 becomes
// 98304; with 2^30, 2.0 would be 2147483648, one too many, and becomes 0x7FFFFFFF.
int32_t toFixed(float value, double unit) {
    double product = std::trunc(double(value) * unit);
    if (product >= 2147483648.0)
        return 0x7FFFFFFF;
    return int32_t(product);
}

} // namespace

// Makes no compression session, so frames come in through writeSample and the compressing calls
// throw. The recovery writer is made even for a null file; writeRecoveryData tests for the file
// itself.
QTICMVideoTrack::QTICMVideoTrack(platform::Movie* movie, VtBase::tagKryRect rect, unsigned trackId,
                                 QTRecoveryWriterFile* recoveryFile)
    : m_rect(rect), m_trackId(trackId) {
    setupMovieTrack(movie, kMediaTimeScale);
    m_recoverableWriter = std::make_unique<QTRecoverableWriter>(recoveryFile, this);
}

QTICMVideoTrack::QTICMVideoTrack(unsigned trackId, VtBase::tagKryRect rect, float, uint32_t inputPixelFormat,
                                 uint32_t /*inputBytesPerPixel*/, platform::Movie* movie, OSType codecType,
                                 uint32_t quality, int32_t keyFrameInterval,
                                 QTRecoveryWriterFile* recoveryFile)
    : m_quality(quality), m_keyFrameInterval(keyFrameInterval), m_codecType(codecType), m_rect(rect),
      m_inputPixelFormat(inputPixelFormat), m_trackId(trackId) {
    // The media has to exist first: startSession reads its time scale and stores the session's
    // description in it.
    setupMovieTrack(movie, kMediaTimeScale);
    createCompressionSession();
    if (recoveryFile)
        m_recoverableWriter = std::make_unique<QTRecoverableWriter>(recoveryFile, this);
}

QTICMVideoTrack::QTICMVideoTrack(unsigned trackId, VtBase::tagKryRect rect, float, uint32_t inputPixelFormat,
                                 uint32_t /*inputBytesPerPixel*/, platform::Movie* movie,
                                 QTAtomContainer const& settings)
    : m_rect(rect), m_inputPixelFormat(inputPixelFormat), m_trackId(trackId) {
    setupMovieTrack(movie, kMediaTimeScale);
    createCompressionSession(settings);
}

QTICMVideoTrack::~QTICMVideoTrack() {
    // With the writer gone, writeRecoveryData returns at once. The session is then destroyed under
    // the lock that its users hold.
    m_recoverableWriter.reset();
    VtBase::PthreadMutex::Lock lock(m_sessionLock);
    m_session.reset();
}

QTAtomContainerRef QTICMVideoTrack::newSCVideoSettingsFromUserDialog() {
    return runVideoCompressionDialog();
}

void QTICMVideoTrack::setupMovieTrack(platform::Movie* movie, TimeScale timeScale) {
    if (!movie)
        throw VtBase::SetupException("Unable to create video track.", paramErr);
    m_track = &movie->newTrack(m_rect.width, m_rect.height, 0);
    m_media = &m_track->newMedia(platform::MediaType::video, timeScale);
}

void QTICMVideoTrack::createCompressionSession() {
    // Reordering is allowed for H.264 and refused for other codecs. It is what lets a frame be
    // stored in a different order from the one it is shown in, with a display offset to make up
    // for it.
    startSession(m_codecType, m_quality, m_keyFrameInterval, m_codecType == fourCharCode("avc1"));
}

void QTICMVideoTrack::createCompressionSession(QTAtomContainer const& settings) {
    auto read = readVideoCompressionSettings(settings);
    if (!read)
        throw VtBase::SetupException("Invalid QTAtomContainer specified!", paramErr);
    m_quality = read->spatialQuality;
    m_keyFrameInterval = read->keyFrameInterval;
    startSession(read->codecType, m_quality, m_keyFrameInterval, read->codecType == fourCharCode("avc1"));
}

// Any earlier session is destroyed before the new one is made, so if creation fails the track is
// left without a session and encode throws.
void QTICMVideoTrack::startSession(OSType codecType, uint32_t quality, int32_t keyFrameInterval,
                                   bool reorder) {
    platform::CompressionSession::Settings settings;
    settings.codecType = codecType;
    settings.width = m_rect.width;
    settings.height = m_rect.height;
    settings.timeScale = m_media->timeScale();
    settings.quality = quality;
    settings.maxKeyFrameInterval = keyFrameInterval;
    settings.allowFrameReordering = reorder;
    VtBase::PthreadMutex::Lock lock(m_sessionLock);
    m_session.reset();
    try {
        // The callback captures this track, so the session must not outlive it. It takes no lock
        // of its own, because encodeFrame, encodePicture and completeFrames are called with
        // m_sessionLock already held.
        m_session = std::make_unique<platform::CompressionSession>(
            settings, [this](platform::CompressionSession::EncodedFrame const& frame) {
                if (frame.status != 0) {
                    VtLog::error("writeEncodedFrameToMovieCallback returned err = ", frame.status);
                    throw VtBase::KryException("writeEncodedFrameToMovieCallback returned error = " +
                                               std::to_string(frame.status) + "\n");
                }
                writeEncodedFrameToMovieCallback(frame.displayTime, frame.data, frame.size,
                                                 frame.decodeDuration, frame.displayOffset,
                                                 frame.mediaSampleFlags);
            });
    } catch (platform::MovieError const& e) {
        throw VtBase::SetupException(std::string("ICMCompressionSessionCreate error (") + e.what() + ")",
                                     e.status());
    }
    m_media->setDescription(m_session->description());
    // The track shows the pictures at the size they are coded at, not stretched by the pixel a coder of
    // even sides leaves out.
    auto const [codedWidth, codedHeight] =
        platform::CompressionSession::codedSize(codecType, m_rect.width, m_rect.height);
    // m_rect keeps the size asked for, so the recovery header goes on recording that size and not
    // the coded one.
    if (m_track && (codedWidth != m_rect.width || codedHeight != m_rect.height))
        m_track->setDimensions(codedWidth, codedHeight);
}

// ---- segments ---------------------------------------------------------------------------------

void QTICMVideoTrack::startTrack() {
    // Reopens the track for frames but leaves m_nextDisplayTime alone; as in unpauseTrack, display
    // times run on from the last frame written.
    m_segmentStart = 0;
    m_sessionCompleted = false;
}

void QTICMVideoTrack::pauseTrackWithDuration(TimeRecord duration) {
    insertMediaIntoTrackWithDuration(duration);
}

void QTICMVideoTrack::unpauseTrack() {
    // Later frames count from the media's present end. Frames the session still held back would
    // fall into the new segment, so flushTrackDataToDisk belongs before this.
    m_segmentStart = TimeValue(m_media->duration());
    m_sessionCompleted = false;
}

// Makes the session hand over the frames it still holds, which reach the media through the
// callback. The completed flag is set after success alone; a track without a session returns with
// nothing to do.
void QTICMVideoTrack::flushTrackDataToDisk() {
    VtBase::PthreadMutex::Lock lock(m_sessionLock);
    if (!m_session)
        return;
    try {
        m_session->completeFrames();
    } catch (platform::MovieError const& e) {
        throw VtBase::KryException(std::string("Problem calling ICMCompressionSessionCompleteFrames (") +
                                   e.what() + ")");
    }
    m_sessionCompleted = true;
}

// With the media at 9000 units and the segment begun at 6000, the answer is 3000 in the media's
// scale. Frames still waiting in the session are not in it.
TimeRecord QTICMVideoTrack::getCurrentMediaSegmentTimeRecord() {
    return {m_media->duration() - m_segmentStart, m_media->timeScale(), nullptr};
}

// Converts to media units, truncating, and treats 0 as nothing to insert.
void QTICMVideoTrack::insertMediaIntoTrackWithDuration(TimeRecord duration) {
    auto d = int32_t(ConvertTimeScale(duration, m_media->timeScale()).value);
    if (d == 0)
        return;
    if (m_track->insertMedia(m_segmentStart, d) == noErr)
        return;
    // Shortening cannot help a negative length, so it fails without a retry.
    if (d < 0)
        throw VtBase::KryException("Problem inserting media into video track.");
    // The media may hold a little less than the caller measured: shorten until it fits.
    for (int32_t retry = d - 10;; retry -= 10) {
        VtLog::warn(
            "Error inserting media into track in QTICMVideoTrack, trying again with durationToInsert = ",
            retry, "; mediaduration = ", int(m_media->duration()),
            ", trackduration = ", int(m_track->duration()), ", m_timeMediaAtStart = ", int(m_segmentStart));
        if (m_track->insertMedia(m_segmentStart, retry) == noErr) {
            VtLog::info("SUCCESS with durationToInsert = ", retry);
            return;
        }
        if (retry <= 0)
            throw VtBase::KryException("Problem inserting media into video track.");
    }
}

void QTICMVideoTrack::insertMediaIntoTrackWithMediaDuration() {
    insertMediaIntoTrackWithDuration({m_media->duration(), m_media->timeScale(), nullptr});
}

// ---- frames -----------------------------------------------------------------------------------

void QTICMVideoTrack::compressAndWriteCVPixelBuffer(VtBase::PixelBufferRef const& buffer, long duration) {
    // Writes the gamma into the caller's own buffer, which keeps it after this call.
    if (m_gammaSet && buffer)
        buffer->gamma = m_gamma;
    // The flag from writeFrame is ignored because encode looks up the forced key frame itself.
    writeFrame(duration, [&](bool) { encode(*buffer, m_nextDisplayTime, duration); });
}

// The session is made with the track and its answer rests on its settings alone: no lock, so that
// the caller need not wait for a frame being written.
bool QTICMVideoTrack::takesDecodedPicture(AVFrame const& picture) const {
    return m_session && m_session->takesPicture(picture);
}

void QTICMVideoTrack::compressAndWriteDecodedPicture(AVFrame const& picture, long duration) {
    writeFrame(duration, [&](bool forceKey) {
        if (!m_session)
            throw VtBase::KryException("ICMCompressionSessionEncodeFrame error");
        try {
            m_session->encodePicture(picture, m_nextDisplayTime, duration, forceKey);
        } catch (platform::MovieError const& e) {
            throw VtBase::KryException(std::string("ICMCompressionSessionEncodeFrame error (") + e.what() +
                                       ")");
        }
    });
}

// Runs the given encoder under the lock with the running display time, and tells it whether a key
// frame was asked for at exactly that time.
void QTICMVideoTrack::writeFrame(long duration, std::function<void(bool forceKey)> const& encode) {
    {
        VtBase::PthreadMutex::Lock lock(m_sessionLock);
        if (m_sessionCompleted)
            VtLog::warn("m_compressionSessionCompleted, discarding encode frame so we don't crash");
        else
            encode(m_forcedKeyFrameTimes.count(m_nextDisplayTime) != 0);
    }
    // A discarded frame still moves the clock on, so later frames keep their places. If the
    // encoder throws, this is not reached and the time stays where it was.
    m_nextDisplayTime += duration;
}

// A BGRA track gets BGRA pictures; any other input format falls back to ARGB.
void QTICMVideoTrack::compressAndWriteKryImage(VtBase::KryImage& image, long duration) {
    uint32_t format = m_inputPixelFormat == VtBase::k32BGRAPixelFormat ? VtBase::k32BGRAPixelFormat
                                                                       : VtBase::k32ARGBPixelFormat;
    compressAndWriteCVPixelBuffer(image.getCVPixelBufferWithPixelFormat(format), duration);
}

// Takes the caller's display time instead of the running one, though the running time still
// advances by the duration.
void QTICMVideoTrack::writeICMFrame(VtBase::PixelBufferRef const& buffer, int64_t displayTimeStamp,
                                    int64_t displayDuration, long timeScale, uint32_t, void const*) {
    TimeScale mediaScale = m_media->timeScale();
    if (timeScale != mediaScale) {
        VtLog::warn("Converting time scale from ", int(timeScale), " to ", int(mediaScale),
                    " in QTICMVideotrack, may have incorrect time values");
        // Time and duration are truncated separately. From scale 30000 to 600, a duration of 1001
        // becomes 20, so 50 frames add up to 1000 while the stamp 50050 becomes 1001. A source
        // scale of 0 leaves the values unchanged.
        displayTimeStamp =
            ConvertTimeScale({displayTimeStamp, TimeScale(timeScale), nullptr}, mediaScale).value;
        displayDuration =
            ConvertTimeScale({displayDuration, TimeScale(timeScale), nullptr}, mediaScale).value;
    }
    {
        VtBase::PthreadMutex::Lock lock(m_sessionLock);
        if (m_sessionCompleted)
            VtLog::warn("m_compressionSessionCompleted, discarding encode frame so we don't crash");
        else
            encode(*buffer, displayTimeStamp, displayDuration);
    }
    m_nextDisplayTime += displayDuration;
}

// Called with the session lock held.
void QTICMVideoTrack::encode(VtBase::PixelBuffer const& buffer, int64_t displayTime, int64_t duration) {
    if (!m_session)
        throw VtBase::KryException("ICMCompressionSessionEncodeFrame error");
    // The lookup uses the running time, not displayTime. The two are the same for
    // compressAndWriteCVPixelBuffer; for writeICMFrame they agree when the caller's stamp equals
    // the running time.
    bool forceKey = m_forcedKeyFrameTimes.count(m_nextDisplayTime) != 0;
    try {
        m_session->encodeFrame(buffer, displayTime, duration, forceKey);
    } catch (platform::MovieError const& e) {
        throw VtBase::KryException(std::string("ICMCompressionSessionEncodeFrame error (") + e.what() + ")");
    }
}

// Adds the frame without a description, as startSession has already given the media the session's
// own. The recovery record is written from the stored sample's decode time and flags, with the
// display offset carried along.
void QTICMVideoTrack::writeEncodedFrameToMovieCallback(int64_t displayTime, uint8_t const* data, size_t size,
                                                       int64_t decodeDuration, int64_t displayOffset,
                                                       uint32_t flags) {
    try {
        m_media->addSample(data, size, decodeDuration, displayOffset, nullptr, 1, flags,
                           [this, displayOffset](platform::SampleReference const& stored) {
                               writeRecoveryData(stored.decodeTime, 1, stored.flags, displayOffset);
                           });
    } catch (platform::MovieError const& e) {
        VtLog::error("AddMediaSampleFromEncodedFrame err = ", e.status(),
                     ", displayTimeStamp = ", displayTime, ", decodeDuration = ", decodeDuration,
                     ", dataSize = ", size);
        // A frame that cannot be stored must not pass for written: the caller hears of it.
        throw VtBase::KryException("AddMediaSampleFromEncodedFrame err = " + std::to_string(e.status()) +
                                   " (" + e.what() + ")");
    }
}

// Stores a sample that is already compressed. It bypasses the session, its lock, the completed
// flag and the running display time, so samples are still taken after a flush.
void QTICMVideoTrack::writeSample(uint8_t const* data, long size, int64_t decodeDurationPerSample,
                                  SampleDescriptionHandle const& description, unsigned long mediaSampleFlags,
                                  int64_t displayOffset) {
    try {
        m_media->addSample(data, size_t(size), decodeDurationPerSample, displayOffset, description, 1,
                           uint32_t(mediaSampleFlags),
                           [this, displayOffset](platform::SampleReference const& stored) {
                               writeRecoveryData(stored.decodeTime, 1, stored.flags, displayOffset);
                           });
    } catch (platform::MovieError const& e) {
        char text[256];
        std::snprintf(
            text, sizeof text,
            "Error %d in QTICMVideoTrack::writeSample - AddMediaSample2, buffer = %p, size = %ld, duration "
            "= %" PRId64,
            e.status(), static_cast<void const*>(data), size, decodeDurationPerSample);
        throw VtBase::KryException(std::string(text) + " (" + e.what() + ")\n");
    }
}

// Without a recovery file nothing happens, not even the periodic flush. Otherwise the media is
// flushed before the record, so that the index does not run ahead of the data.
void QTICMVideoTrack::writeRecoveryData(int64_t decodeTime, long sampleCount, uint32_t sampleFlags,
                                        int64_t displayOffset) {
    if (!m_recoverableWriter || !m_recoverableWriter->file())
        return;
    bool flush = shouldFlush(2);
    if (flush)
        flushDataHandler();
    // The record takes the flags by address and length, so they are kept in a member, which
    // outlives this call, and not in a local variable. The next sample overwrites them.
    m_lastSampleFlags = sampleFlags;
    m_recoverableWriter->writeRecoveryData(decodeTime, sampleCount, m_trackId, {{&m_lastSampleFlags, 4}},
                                           nullptr, displayOffset, flush);
}

// ---- recovery records -------------------------------------------------------------------------

void QTICMVideoTrack::writeRecoveryHeader(FILE* stream) {
    // The field order is the record's format. After the label come five 32-bit words, nine matrix
    // words and a 16-bit layer: 20 + 36 + 2 = 58 bytes. Negative values keep their bit pattern, so
    // layer -1 is written as 0xFFFF.
    writeRecoveryLabel(stream, "QTVH");
    writeRecoveryU32(stream, m_trackId);
    writeRecoveryU32(stream, uint32_t(m_rect.x));
    writeRecoveryU32(stream, uint32_t(m_rect.y));
    writeRecoveryU32(stream, uint32_t(m_rect.width));
    writeRecoveryU32(stream, uint32_t(m_rect.height));
    for (int32_t value : m_track->matrix().matrix)
        writeRecoveryU32(stream, uint32_t(value));
    writeRecoveryU16(stream, uint16_t(m_track->layer()));
}

void QTICMVideoTrack::writeSampleDescription(SampleDescriptionHandle const& description, FILE* stream) {
    // The length precedes the bytes so that a reader can tell where the description ends.
    writeRecoveryU32(stream, description->size());
    std::fwrite(description->bytes().data(), 1, description->size(), stream);
}

// ---- track properties -------------------------------------------------------------------------

void QTICMVideoTrack::setInputCVPixelBufferGamma(float gamma) {
    // Applies to later pictures passed to compressAndWriteCVPixelBuffer, including those from
    // compressAndWriteKryImage. Pictures given to writeICMFrame or compressAndWriteDecodedPicture
    // do not get it.
    m_gamma = gamma;
    m_gammaSet = true;
}

void QTICMVideoTrack::addTimeToForceKeyFrame(int64_t displayTime) {
    // The time is in media units and must equal a frame's running time exactly: with frames of 100
    // units starting at 0, 200 forces the third frame and 250 forces none. It has to be added
    // before that frame is written.
    m_forcedKeyFrameTimes.insert(displayTime);
}

void QTICMVideoTrack::setTrackMatrix(MatrixRecord const& matrix) {
    m_track->setMatrix(matrix);
}

// An identity matrix comes out as MatrixRecord's default: 1.0 becomes 0x10000 on the first two
// diagonal places and 0x40000000 on the last.
void QTICMVideoTrack::setTrackMatrix(float const (&matrix)[3][3]) {
    MatrixRecord record;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            record.matrix[size_t(r * 3 + c)] =
                toFixed(matrix[r][c], (r == 2 && c == 2) ? 1073741824.0 : 65536.0);
    m_track->setMatrix(record);
}

void QTICMVideoTrack::setTrackLayer(short layer) {
    m_track->setLayer(layer);
}

// The reference runs from this track to the other; a null track answers paramErr and changes
// nothing.
OSStatus QTICMVideoTrack::addTrackReference(platform::Track* other, OSType referenceType) {
    return other ? m_track->addReference(*other, referenceType) : paramErr;
}

OSStatus QTICMVideoTrack::setMediaGraphicsMode(long mode, uint16_t const (&opColor)[3]) {
    m_track->setGraphicsMode(uint16_t(mode), {opColor[0], opColor[1], opColor[2]});
    return noErr;
}

// Goes through 16.16 fixed point and adds half a unit before the shift, so sizes round to the
// nearest pixel and halves go up: 639.4 gives 639 and 639.5 gives 640.
void QTICMVideoTrack::getTrackDimensions(int& width, int& height) const {
    auto fixed = [](double v) { return int32_t(std::lround(v * 65536.0)); };
    width = (fixed(m_track->width()) + 0x8000) >> 16;
    height = (fixed(m_track->height()) + 0x8000) >> 16;
}

// Both operands are integers, so the result is in whole seconds: 2999 units at scale 600 give 4.0.
// A scale of zero gives 0 instead of dividing by it.
double QTICMVideoTrack::getMediaDurationInSeconds() const {
    TimeScale scale = m_media->timeScale();
    return scale == 0 ? 0.0 : double(m_media->duration() / scale);
}

TimeRecord QTICMVideoTrack::getMediaTimeRecordWithTime(long value) const {
    return {value, m_media->timeScale(), nullptr};
}

// Attaches the movie's scale to the value without converting it, whereas
// getMediaTimeRecordWithTime attaches the media's.
TimeRecord QTICMVideoTrack::getTrackTimeRecordWithTime(long value) const {
    return {value, platform::Movie::kTimeScale, nullptr};
}

} // namespace VtRenderLib

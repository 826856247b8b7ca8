// The movie writer's video track: compresses pictures through its own compression session and adds
// the encoded frames to its media as the session delivers them, or adds samples the caller already
// compressed; records every sample in the recovery index when it has one. One thread writes the
// frames of a track; the session lock serialises creating, encoding with and completing the session.
// Stands on our movie layer (libavformat) and sessions of libavcodec coders or our screen codec.
#pragma once

#include "moviewriter/CompressionSettings.h"
#include "moviewriter/KryQTTrack.h"
#include "moviewriter/MovieTrack.h"
#include "vtbase/KryRect.h"
#include "vtbase/PixelBuffer.h"
#include "vtbase/PthreadMutex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

struct AVFrame;

namespace VtBase {
class KryImage;
}

namespace VtRenderLib {

class QTRecoveryWriterFile;

namespace platform {
class CompressionSession;
class Movie;
} // namespace platform

class QTICMVideoTrack : public virtual VtBase::Object, public MovieTrack, public KryQTTrack {
public:
    static constexpr TimeScale kMediaTimeScale = 30000;

    // Raw samples: no session; records go to the given index (none with null).
    QTICMVideoTrack(platform::Movie* movie, VtBase::tagKryRect rect, unsigned trackId,
                    QTRecoveryWriterFile* recoveryFile);
    // A session of that codec; records only when an index is given. The session reads the pixel format,
    // not the bytes per pixel.
    QTICMVideoTrack(unsigned trackId, VtBase::tagKryRect rect, float unused, uint32_t inputPixelFormat,
                    uint32_t inputBytesPerPixel, platform::Movie* movie, OSType codecType, uint32_t quality,
                    int32_t keyFrameInterval, QTRecoveryWriterFile* recoveryFile);
    // A session from the settings of the video compression dialog; keeps no index.
    QTICMVideoTrack(unsigned trackId, VtBase::tagKryRect rect, float unused, uint32_t inputPixelFormat,
                    uint32_t inputBytesPerPixel, platform::Movie* movie, QTAtomContainer const& settings);
    ~QTICMVideoTrack() override;

    // The settings chosen in the video compression dialog, or null when it was cancelled.
    static QTAtomContainerRef newSCVideoSettingsFromUserDialog();

    void startTrack() override;
    void pauseTrackWithDuration(TimeRecord duration) override;
    void unpauseTrack() override;
    void flushTrackDataToDisk() override;
    TimeRecord getCurrentMediaSegmentTimeRecord() override;
    void insertMediaIntoTrackWithDuration(TimeRecord duration) override;
    void insertMediaIntoTrackWithMediaDuration() override;

    // Duration in the media's time scale.
    virtual void compressAndWriteCVPixelBuffer(VtBase::PixelBufferRef const& buffer, long duration);
    virtual void compressAndWriteKryImage(VtBase::KryImage& image, long duration);
    // Whether the session takes a movie's decoded picture as the next frame, in YUV all the way
    // (compressAndWriteDecodedPicture): a YUV codec, and an opaque YUV picture of the track's size.
    // The picture only passes through here, on to the session.
    bool takesDecodedPicture(AVFrame const& picture) const;
    // One frame given as a decoded picture that takesDecodedPicture accepts; duration in the media's
    // time scale. Forced key frames as for any frame.
    void compressAndWriteDecodedPicture(AVFrame const& picture, long duration);
    void writeICMFrame(VtBase::PixelBufferRef const& buffer, int64_t displayTimeStamp,
                       int64_t displayDuration, long timeScale, uint32_t validTimeFlags,
                       void const* unusedOptions);
    void writeSample(uint8_t const* data, long size, int64_t decodeDurationPerSample,
                     SampleDescriptionHandle const& description, unsigned long mediaSampleFlags,
                     int64_t displayOffset);

    void writeRecoveryHeader(FILE* stream) override;
    char const* sampleLabel() const override { return "QTVS"; }
    void writeSampleDescription(SampleDescriptionHandle const& description, FILE* stream) override;

    void setInputCVPixelBufferGamma(float gamma);
    void addTimeToForceKeyFrame(int64_t displayTime);
    void setTrackMatrix(MatrixRecord const& matrix);
    void setTrackMatrix(float const (&matrix)[3][3]);
    void setTrackLayer(short layer);
    OSStatus addTrackReference(platform::Track* other, OSType referenceType);
    OSStatus setMediaGraphicsMode(long mode, uint16_t const (&opColor)[3]);
    void getTrackDimensions(int& width, int& height) const;
    double getMediaDurationInSeconds() const;
    TimeRecord getMediaTimeRecordWithTime(long value) const;
    TimeRecord getTrackTimeRecordWithTime(long value) const;
    TimeRecord getTimeRecordForCurrentMediaSegment() { return getCurrentMediaSegmentTimeRecord(); }

    unsigned trackId() const { return m_trackId; }
    int64_t nextDisplayTime() const { return m_nextDisplayTime; }
    uint32_t lastSampleFlags() const { return m_lastSampleFlags; }
    VtBase::tagKryRect const& rect() const { return m_rect; }

private:
    void setupMovieTrack(platform::Movie* movie, TimeScale timeScale);
    void createCompressionSession();
    void createCompressionSession(QTAtomContainer const& settings);
    void startSession(OSType codecType, uint32_t quality, int32_t keyFrameInterval, bool reorder);
    void encode(VtBase::PixelBuffer const& buffer, int64_t displayTime, int64_t duration);
    // Encodes one frame through `encode` (given whether it is a forced key frame) at the next
    // display time, under the session lock, and moves the display time on.
    void writeFrame(long duration, std::function<void(bool forceKey)> const& encode);
    void writeEncodedFrameToMovieCallback(int64_t displayTime, uint8_t const* data, size_t size,
                                          int64_t decodeDuration, int64_t displayOffset, uint32_t flags);
    void writeRecoveryData(int64_t decodeTime, long sampleCount, uint32_t sampleFlags, int64_t displayOffset);

    uint32_t m_quality = 0;
    int32_t m_keyFrameInterval = 0;
    VtBase::PthreadMutex m_sessionLock;
    std::unique_ptr<platform::CompressionSession> m_session;
    bool m_sessionCompleted = false;
    int64_t m_nextDisplayTime = 0;
    uint32_t m_lastSampleFlags = 0;
    bool m_gammaSet = false;
    float m_gamma = 0;
    OSType m_codecType = 0;
    std::set<int64_t> m_forcedKeyFrameTimes;
    VtBase::tagKryRect m_rect;
    uint32_t m_inputPixelFormat = 0;
    unsigned m_trackId = 0;
};

} // namespace VtRenderLib

// A QuickTime movie output whose video is compressed while it is recorded (one compression session
// per video track) and whose sound goes through a QuickTime audio handler into the same movie: the
// camera movie, the system-audio movie and the screen movie of the QuickTime road. The Recorder's
// thread calls the life-cycle operations; frames arrive on the sources' threads (screen frames on
// the handler actor's, camera frames on the camera's), sound on the audio inputs' write threads.
#pragma once

#include "recorder/MonolithicHandler.h"
#include "vtbase/ObjectRef.h"
#include "vtbase/PthreadMutex.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace VtRenderLib {
class QTICMVideoTrack;
class QTWriter;
} // namespace VtRenderLib

namespace KryCapture {

class QTAudioHandler;

class RealTimeQTCapture : public MonolithicHandler {
public:
    // One pixel-buffer frame held back while a pause settles.
    struct VideoEventInfo {
        VideoEventIssuer* issuer = nullptr;
        VtBase::PixelBufferRef pixels; // kept alive, not copied
        int64_t displayTime = 0;
        int64_t duration = 0;
        int32_t timeScale = 0;
        uint32_t flags = 0;
        void const* frameOptions = nullptr;
    };

    // Throws SetupException when the movie file cannot be made. The pixel format is not used: every
    // track takes its issuer's.
    RealTimeQTCapture(std::string const& moviePath, unsigned width, unsigned height, uint32_t codecType,
                      uint32_t quality, int32_t maxKeyFrameInterval, uint32_t pixelFormat, bool recoverable,
                      std::string const& recoveryPath, uint32_t audioOutputFormat);
    ~RealTimeQTCapture() override;

    // Off: the sound goes into the movie uncompressed.
    void setEncodeAudio(bool encode);

    void startCapture() override;
    void stoppingCapture() override {}
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double until) override;
    void unpauseCapture() override;
    int32_t getNumScreenFramesWritten() override;
    double maxSecondsRecorded() const override;
    double minSecondsRecorded() const override;
    double pauseBufferLength() override;

    // A compression-session track for the issuer; throws SetupException when it cannot be made.
    void addInput(VideoEventIssuer* issuer) override;
    void videoEvent(VideoEventIssuer* issuer, CaptureBuffer* buffer) override;
    void videoEvent(VideoEventIssuer* issuer, VtBase::PixelBufferRef const& pixels, int64_t displayTime,
                    int64_t duration, int32_t timeScale, uint32_t flags, void const* frameOptions) override;
    // A sample already compressed: one sync sample of that duration (track time scale).
    void videoEvent(VideoEventIssuer* issuer, uint8_t const* bytes, long size, int64_t duration,
                    VtRenderLib::SampleDescriptionHandle const& imageDescription);
    void compressedVideoEvent(VideoEventIssuer*, CompressedCaptureBuffer*) override {}

    void addInput(AudioInput* input) override;
    void audioEvent(AudioInput* input, void const* bytes, uint32_t size,
                    VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    void audioEvent(AudioInput* input, int16_t const* samples, uint32_t count, int32_t* timing, int32_t first,
                    int32_t second, VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    // The media duration of the issuer's track in its time scale; 0 without one.
    int64_t mediaDuration(VideoEventIssuer* issuer) const;
    void setLevelContainer(AudioLevelContainer* container) override;
    AudioLevelContainer* getLevelContainer() override;

    VtRenderLib::QTWriter* movieWriter() const { return m_movieWriter.get(); }

private:
    VtRenderLib::QTICMVideoTrack* trackOf(VideoEventIssuer* issuer) const;
    // With the lock held.
    void writePixelBuffer(VideoEventIssuer* issuer, VtBase::PixelBufferRef const& pixels, int64_t displayTime,
                          int64_t duration, int32_t timeScale, uint32_t flags, void const* frameOptions);

    VtBase::ObjectRef<VtRenderLib::QTWriter> m_movieWriter;
    VtBase::ObjectRef<QTAudioHandler> m_audioHandler;
    std::map<VideoEventIssuer*, VtRenderLib::QTICMVideoTrack*> m_tracks;
    std::map<VideoEventIssuer*, int32_t> m_frames;
    VideoEventIssuer* m_lastIssuer = nullptr;
    uint32_t m_codecType;
    uint32_t m_quality;
    int32_t m_maxKeyFrameInterval;
    bool m_started = false;
    mutable VtBase::PthreadMutex m_lock;
    bool m_holding = false;
    std::list<VideoEventInfo> m_heldFrames;
    // Read without the lock by maxSecondsRecorded.
    std::atomic<double> m_videoSeconds{0};
    bool m_encodeAudio = true;
};

} // namespace KryCapture

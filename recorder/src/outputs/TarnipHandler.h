// The screen capture handler of the KRY2 movie: one movie file with one video track whose samples are
// the KRY2 frames the compression actor made, appended on a writer actor's thread, optionally with
// the crash-recovery index beside it and the cursor data file, and one sound track per audio input
// added to it. The Recorder's thread drives the life cycle; compressedVideoEvent comes from the
// handler actor's thread, audio from the audio inputs' threads.
#pragma once

#include "moviewriter/MovieTypes.h"
#include "recorder/MonolithicHandler.h"
#include "vtbase/ObjectRef.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace VtRenderLib {
class QTICMVideoTrack;
class QTWriter;
} // namespace VtRenderLib

namespace KryCapture {

class AsynchronousCompressedVideoWriter;
class QTAudioHandler;

class TarnipHandler : public MonolithicHandler {
public:
    // An empty cursor data path makes no cursor file, an empty recovery path no recovery index. The
    // key-frame interval and pixel format are the compression actor's business. Throws SetupException
    // when the movie or its track cannot be made.
    TarnipHandler(std::string const& moviePath, std::string const& cursorDataPath, uint32_t width,
                  uint32_t height, int32_t keyFrameInterval, uint32_t pixelFormat,
                  std::string const& recoveryPath, VtRenderLib::OSType audioOutputFormat);
    ~TarnipHandler() override;

    void startCapture() override;
    void stoppingCapture() override {}
    // Finishes the movie; KryException "Problem adding movie resource." when it cannot be written,
    // unless a sample was refused before: that failure has ended the recording already and the
    // movie keeps what its recovery index says.
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double until) override;
    void unpauseCapture() override;
    int32_t getNumScreenFramesWritten() override { return 0; }
    // Frames taken by compressedVideoEvent since construction: while recording, every one is a sample
    // of the movie. From any thread.
    int32_t picturesReceived() const { return m_picturesReceived; }
    double maxSecondsRecorded() const override;
    double minSecondsRecorded() const override;
    double pauseBufferLength() override;

    void addInput(VideoEventIssuer*) override {}
    void videoEvent(VideoEventIssuer* issuer, CaptureBuffer* buffer) override;
    void videoEvent(VideoEventIssuer*, VtBase::PixelBufferRef const&, int64_t, int64_t, int32_t, uint32_t,
                    void const*) override {}
    void compressedVideoEvent(VideoEventIssuer* issuer, CompressedCaptureBuffer* frame) override;

    void addInput(AudioInput* input) override;
    void audioEvent(AudioInput* input, void const* bytes, uint32_t length,
                    VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    void audioEvent(AudioInput* input, int16_t const* samples, uint32_t count, int32_t* timing, int32_t first,
                    int32_t second, VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    void setLevelContainer(AudioLevelContainer* container) override;
    AudioLevelContainer* getLevelContainer() override;

private:
    // Declared first, so that they go after the handlers that write to them.
    VtBase::ObjectRef<VtRenderLib::QTWriter> m_movieWriter;
    VtBase::ObjectRef<VtRenderLib::QTICMVideoTrack> m_videoTrack;
    // Also held by the video handler; kept here to learn whether the track refused a sample.
    std::shared_ptr<AsynchronousCompressedVideoWriter> m_writer;
    std::unique_ptr<CompressedVideoCaptureHandler> m_videoHandler;
    std::unique_ptr<QTAudioHandler> m_audioHandler;
    bool m_started = false;
    bool m_writing = false;
    // The recording time at the last pause request.
    double m_pauseRequestedAt = 0.0;
    std::atomic<int32_t> m_picturesReceived{0};
};

} // namespace KryCapture

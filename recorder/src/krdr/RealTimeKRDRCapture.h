// The screen capture handler of the KRDR screen data: one movie file whose video track has the codec
// type 'KRDR' and whose samples are the KRDR samples of the frames the RLE and zlib actors coded,
// appended on the handler actor's thread as they arrive. Audio inputs added to it go to the movie's
// audio output. The Recorder's thread drives the life cycle.
#pragma once

#include "recorder/MonolithicHandler.h"
#include "vtbase/KryImage.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace VtRenderLib {
class QTICMVideoTrack;
class QTWriter;
} // namespace VtRenderLib

namespace KryCapture {

class CompressionStrategy;
class QTAudioHandler;

class RealTimeKRDRCapture : public MonolithicHandler {
public:
    // Only the path, the size and the recovery path (empty: no recovery index) are used; coding and
    // key frames are the actors' business. Throws SetupException when the movie cannot be made.
    RealTimeKRDRCapture(std::string const& outputFile, uint32_t width, uint32_t height,
                        int32_t keyFrameInterval, int64_t maxBytesBetweenKeyFrames, uint32_t pixelFormat,
                        CompressionStrategy* strategy, std::string const& recoveryPath);
    ~RealTimeKRDRCapture() override;

    void startCapture() override;
    void stoppingCapture() override {}
    // Finishes the movie; KryException "Problem adding movie resource." when it cannot be written.
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double until) override;
    void unpauseCapture() override;
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override;
    double minSecondsRecorded() const override;
    double pauseBufferLength() override;

    // Makes the KRDR track for the screen input; added once, before recording. Until then the life
    // cycle has no video to drive.
    void addInput(VideoEventIssuer* issuer) override;
    void videoEvent(VideoEventIssuer*, CaptureBuffer*) override {}
    void videoEvent(VideoEventIssuer*, VtBase::PixelBufferRef const&, int64_t, int64_t, int32_t, uint32_t,
                    void const*) override {}
    // On the handler actor's thread; the track's KryException passes through.
    void compressedVideoEvent(VideoEventIssuer* issuer, CompressedCaptureBuffer* frame) override;

    void addInput(AudioInput* input) override;
    void audioEvent(AudioInput* input, void const* bytes, uint32_t length,
                    VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    void audioEvent(AudioInput* input, int16_t const* samples, uint32_t count, int32_t* timing, int32_t first,
                    int32_t second, VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    void setLevelContainer(AudioLevelContainer* container) override;
    AudioLevelContainer* getLevelContainer() override;

    // Nothing asks it; answers 0.
    double mediaDurationForIssuer(VideoEventIssuer* issuer) const;

    bool recording() const { return m_recording; }

private:
    VtBase::ObjectRef<VtRenderLib::QTWriter> m_movieWriter;
    // One AAC sound track per audio input, in the same movie.
    std::unique_ptr<QTAudioHandler> m_audioHandler;
    std::unique_ptr<CompressedVideoCaptureHandler> m_videoHandler;
    std::map<VideoEventIssuer*, VtBase::ObjectRef<VtRenderLib::QTICMVideoTrack>> m_tracks;
    VideoEventIssuer* m_lastIssuer = nullptr;
    bool m_recording = false;
    VtBase::tagKryImageFormat m_imageFormat;
};

} // namespace KryCapture

// The capture handler of roads whose frames arrive already compressed (KRY2, KRDR): each frame
// becomes one movie sample, made by its sample creator and appended by its writer, with a duration of
// the frame's periods in 1/30000 s. While the Recorder settles a pause its pauser holds frames back.
// compressedVideoEvent runs on the handler actor's thread, the rest on the Recorder's thread.
#pragma once

#include "moviewriter/QTICMVideoTrack.h"
#include "recorder/CompressedVideoCaptureHandler.h"
#include "recorder/outputs/CompressedVideoPauser.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace KryCapture {

class CompressedVideoWriter;
class SampleCreator;

class QTCompressedVideoHandler : public CompressedVideoCaptureHandler, public CompressedVideoPauserHandler {
public:
    QTCompressedVideoHandler(std::shared_ptr<CompressedVideoWriter> writer,
                             std::shared_ptr<SampleCreator> sampleCreator);
    ~QTCompressedVideoHandler() override;

    void startCapture() override;
    void stoppingCapture() override {}
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double until) override;
    void unpauseCapture() override;
    // Frame periods, not samples: a frame of three periods counts three.
    int32_t getNumScreenFramesWritten() override { return m_framePeriodsWritten; }
    double maxSecondsRecorded() const override { return m_pauser.writtenSeconds(); }
    double minSecondsRecorded() const override { return m_pauser.writtenSeconds(); }
    double pauseBufferLength() override { return m_pauser.heldSeconds(); }

    // The writer's KryException passes through to the caller.
    void compressedVideoEvent(VideoEventIssuer* issuer, CompressedCaptureBuffer* frame) override;
    void writeFrame(CompressedCaptureBuffer* frame, double& writtenSeconds) override;

    int32_t samplesWritten() const { return m_samplesWritten; }

    // The track counts time in 1/30000 s, and a sample lasts at least one of those: at more periods
    // per second a frame of one period would last none, and the track refuses it.
    static constexpr int32_t kHighestFrameRate = VtRenderLib::QTICMVideoTrack::kMediaTimeScale;

    // A frame of `framePeriods` at `timeScale` periods per second, in 1/30000 s.
    static int64_t sampleDuration(int32_t framePeriods, float timeScale);

private:
    std::shared_ptr<CompressedVideoWriter> m_writer;
    std::shared_ptr<SampleCreator> m_sampleCreator;
    std::atomic<int32_t> m_samplesWritten{0};
    std::atomic<int32_t> m_framePeriodsWritten{0};
    CompressedVideoPauser m_pauser;
};

} // namespace KryCapture

// The screen capture handler of output format 1: hands captured frames, with the cursor drawn in,
// and the audio of its audio inputs to a CSWFWriter, so that each frame period of the movie carries
// one block of sound of the writer's default format (16-bit mono at 22050 Hz: 4410 bytes at 10
// frames per second). Audio is cut into such blocks as it arrives; a frame waits until the blocks
// for all its periods are there, or until a stop or pause request frees it.
// Frame events come on the frame delivery thread, audio events on the audio inputs' threads, the
// life-cycle calls on the Recorder's thread.
#pragma once

#include "recorder/MonolithicHandler.h"

#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

class CSWFWriter;

namespace KryCapture {

class RealTimeSWFCapture : public MonolithicHandler {
public:
    struct tagSwfAudioBuffer {
        std::unique_ptr<uint8_t[]> pData;
        int32_t nBytesUsed = 0;
        int32_t nIndex = 0;
    };

    // Only the path and the configuration flag are used; the others are the capture's geometry
    // and key-frame settings, which the writer takes from the frames themselves.
    RealTimeSWFCapture(std::string const& outputPath, int32_t width, int32_t height, int32_t keyFrameInterval,
                       uint32_t pixelFormat, int32_t unused, std::string const& recoveryPath,
                       bool configFlag);
    ~RealTimeSWFCapture() override;

    void startCapture() override;
    void stoppingCapture() override;
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double) override {}
    void unpauseCapture() override;
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return 0.0; }
    double minSecondsRecorded() const override { return 0.0; }
    double pauseBufferLength() override { return 0.0; }

    void addInput(VideoEventIssuer*) override {}
    void videoEvent(VideoEventIssuer* issuer, CaptureBuffer* buffer) override;
    void videoEvent(VideoEventIssuer*, VtBase::PixelBufferRef const&, int64_t, int64_t, int32_t, uint32_t,
                    void const*) override {}
    void compressedVideoEvent(VideoEventIssuer*, CompressedCaptureBuffer*) override {}
    void addInput(AudioInput*) override { ++audioInputCount; }
    void audioEvent(AudioInput* input, void const* bytes, uint32_t length,
                    VtRenderLib::SampleDescriptionHandle const& soundDescription) override;
    void audioEvent(AudioInput*, int16_t const*, uint32_t, int32_t*, int32_t, int32_t,
                    VtRenderLib::SampleDescriptionHandle const&) override {}

    void presentationStarted() {}
    void presentationStoped() {}
    void presentationExited() {}
    void presentationEntered() {}

    // What is buffered, for watching the handler.
    int32_t bufferedByteCount();
    size_t blockCount();

private:
    void requestStop();

    std::string outputPath;
    std::unique_ptr<CSWFWriter> writer;
    int32_t audioInputCount = 0;
    std::list<std::unique_ptr<tagSwfAudioBuffer>> audioBlocks;
    std::mutex listMutex;
    int32_t blockWriteOffset = 0;
    int32_t bufferedBytes = 0;
    int32_t blockSize = 4410;
    int32_t nextBlockIndex = 0;
    bool stopRequested = false;
    std::mutex waitMutex;
    std::condition_variable waitCondition;
    tagSwfAudioBuffer* currentBlock = nullptr;
};

} // namespace KryCapture

// The compressed video handler of the KRY2 movie when a cursor data file is wanted: every frame goes
// on to an inner QTCompressedVideoHandler and its cursor into the cursor data file, one record per
// frame that arrives (also frames a pause later drops from the video). Threads as for the inner one.
#pragma once

#include "recorder/CompressedVideoCaptureHandler.h"

#include <memory>
#include <string>

namespace KryCapture {

class CompressedVideoWriter;
class KryCursorDataHandler;
class QTCompressedVideoHandler;
class SampleCreator;

class QTCompressedVideoKryCursorHandler : public CompressedVideoCaptureHandler {
public:
    QTCompressedVideoKryCursorHandler(std::shared_ptr<CompressedVideoWriter> writer,
                                      std::shared_ptr<SampleCreator> sampleCreator,
                                      std::string const& cursorDataPath);
    ~QTCompressedVideoKryCursorHandler() override;

    void startCapture() override;
    void stoppingCapture() override;
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double until) override;
    void unpauseCapture() override;
    int32_t getNumScreenFramesWritten() override;
    double maxSecondsRecorded() const override;
    double minSecondsRecorded() const override;
    double pauseBufferLength() override;

    void compressedVideoEvent(VideoEventIssuer* issuer, CompressedCaptureBuffer* frame) override;

    QTCompressedVideoHandler& videoHandler() { return *m_videoHandler; }

private:
    std::unique_ptr<QTCompressedVideoHandler> m_videoHandler;
    std::unique_ptr<KryCursorDataHandler> m_cursorHandler;
};

} // namespace KryCapture

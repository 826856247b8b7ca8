// The first compression stage of the KRDR road, on its thread "rle": codes each changed rectangle of
// a captured frame as a delta run-length stream against its own picture of the screen as the decoder
// will have it, decides key frames by the data coded since the last one, and sends each coded
// rectangle (code 8) and then the frame itself (code 7) on to the zlib stage. A 'keyf' message makes
// the next frame a key frame. The screen input owns it; everything but construction runs on its
// thread.
#pragma once

#include "cueline/SimpleActor.h"
#include "recorder/CaptureGeometry.h"
#include "recorder/actors/ActorCodes.h"
#include "vtbase/KryImage.h"

#include <memory>
#include <string>
#include <vector>

namespace KryCapture {

class CaptureBuffer;
class CompressedCaptureBuffer;
class DataThresholdKeyFrameDeterminer;

class RLEActor : public Cueline::SimpleActor {
public:
    RLEActor(VtBase::tagKryImageFormat const& format, int keyFrameInterval, float dataRatio);
    // Capture buffers still queued are let go, never freed: the screen input owns them.
    ~RLEActor() override;

    // Told once when coding throws; that frame and all later ones go on as frames without change.
    void setFailureReporter(ActorFailureReporter reporter) { m_reportFailure = std::move(reporter); }

    VtBase::KryImage const& reference() const { return *m_reference; }

protected:
    void init() override;
    void quit() override;
    void handleMessage(Cueline::Message* message) override;

private:
    // The coded rectangles of the frame, in list order; whether it became a key frame.
    bool codeFrame(CaptureBuffer& buffer, std::vector<std::unique_ptr<CompressedCaptureBuffer>>& coded);
    std::unique_ptr<CompressedCaptureBuffer> codeRect(VtBase::KryImage const& picture,
                                                      VtBase::KryImage const* previous, CGRect const& rect,
                                                      bool keyFrame, uint32_t mask);
    void failed(char const* where, std::string const& what);

    std::unique_ptr<VtBase::KryImage> m_reference;
    std::unique_ptr<DataThresholdKeyFrameDeterminer> m_determiner;
    bool m_keyFrameNext = false;
    ActorFailureReporter m_reportFailure;
    bool m_failed = false;
};

} // namespace KryCapture

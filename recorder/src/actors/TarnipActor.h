// The compression stage of the KRY2 road, on its thread "sam": codes every captured frame with the
// KRY2 codec straight into the data area of the compressed capture buffer that carries it, against a
// reference picture of the screen as coded last, decides key frames, draws the cursor into the coded
// picture when asked to (leaving the captured frame and the reference as they were), and passes the
// buffer on to the handler actor. The screen input owns it; all but construction runs on its thread.
#pragma once

#include "cueline/SimpleActor.h"
#include "recorder/CaptureGeometry.h"
#include "recorder/actors/ActorCodes.h"
#include "vtbase/KryImage.h"
#include "vtbase/ObjectRef.h"

#include <memory>

namespace VtScreenCodec {
class KeloH263;
}

namespace KryCapture {

class CompressedCaptureBuffer;
class CursorBuffer;
class KeyFrameDeterminer;

class TarnipActor : public Cueline::SimpleActor {
public:
    // The format is the input's: width, height, pixel format, bytes per pixel. Frames stored
    // bottom-up are coded from their last row with a negative stride.
    TarnipActor(VtBase::tagKryImageFormat const& format, int keyFrameInterval, bool flipped,
                uint32_t screenPixelFormat, bool burnInCursor);
    ~TarnipActor() override;

    // The most bytes one coded frame of this size can take: a data area must hold at least this.
    unsigned long maxFrameSize() const;

    // Told once when coding a frame throws; that frame and all later ones go back to the capture
    // actor unwritten.
    void setFailureReporter(ActorFailureReporter reporter) { m_reportFailure = std::move(reporter); }

protected:
    void init() override;
    void quit() override;
    void handleMessage(Cueline::Message* message) override;

private:
    void codeFrame(CompressedCaptureBuffer& buffer);
    // Brings the cursor area of the source up to the current screen where the frame holds no fresh
    // pixels: the reference under r1, with the frame's changed parts over it.
    void patchCursorArea(VtBase::KryImage& source, CGRect const& r1, std::vector<CGRect> const& rects);

    std::unique_ptr<VtBase::KryImage> m_reference;
    std::unique_ptr<KeyFrameDeterminer> m_determiner;
    std::unique_ptr<VtScreenCodec::KeloH263> m_codec;
    bool m_flipped;
    uint32_t m_screenPixelFormat;
    bool m_burnInCursor;
    VtBase::ObjectRef<CursorBuffer> m_lastCursorImage;
    CGRect m_lastCursorRect{};
    bool m_started = false;
    bool m_encodedOnce = false;

    ActorFailureReporter m_reportFailure;
    bool m_failed = false;
};

} // namespace KryCapture

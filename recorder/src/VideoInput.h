// A capture input of frames: a media input that is also the video event issuer its handler keys
// its track by. Keeps the rectangle, frame rate, pixel format and bytes per pixel it was made with,
// and its one video capture handler (retained). Set up on the Recorder's thread before recording.
#pragma once

#include "recorder/MediaInput.h"
#include "recorder/VideoCaptureHandler.h"
#include "recorder/VideoEventIssuer.h"
#include "vtbase/ObjectRef.h"

namespace KryCapture {

class VideoInput : public MediaInput, public VideoEventIssuer {
public:
    VideoInput(VtBase::tagKryRect const& rect, float frameRate, uint32_t pixelFormat, uint32_t bytesPerPixel);
    ~VideoInput() override;

    // Throws KryException for a null handler; a new one is retained, the old one released.
    void setCaptureHandler(VideoCaptureHandler* handler);
    void getCaptureHandlers(std::set<CaptureHandler*>* handlers) override;

    bool isFlipped() override { return false; }
    VtBase::tagKryRect getRect() override { return m_rect; }
    // Truncated toward zero.
    int getFrameRate() override { return int(m_frameRate); }
    unsigned long getPixelFormat() override { return m_pixelFormat; }
    int getBytesPerPixel() override { return int(m_bytesPerPixel); }

protected:
    VideoCaptureHandler* captureHandler() const { return m_handler.get(); }

private:
    VtBase::tagKryRect m_rect;
    float m_frameRate;
    uint32_t m_pixelFormat;
    uint32_t m_bytesPerPixel;
    VtBase::ObjectRef<VideoCaptureHandler> m_handler;
};

} // namespace KryCapture

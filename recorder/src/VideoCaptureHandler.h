// A capture handler fed raw frames by video sources, as capture buffers or as pixel buffers with
// their times. Events come from the sources' threads.
#pragma once

#include "recorder/CaptureHandler.h"
#include "vtbase/PixelBuffer.h"

#include <cstdint>

namespace KryCapture {

class CaptureBuffer;
class VideoEventIssuer;

class VideoCaptureHandler : public virtual CaptureHandler {
public:
    ~VideoCaptureHandler() override = default;
    virtual void addInput(VideoEventIssuer* issuer) = 0;
    // One captured frame, with the number of frame periods it stands for.
    virtual void videoEvent(VideoEventIssuer* issuer, CaptureBuffer* buffer) = 0;
    virtual void videoEvent(VideoEventIssuer* issuer, VtBase::PixelBufferRef const& pixels,
                            int64_t displayTime, int64_t duration, int32_t timeScale, uint32_t flags,
                            void const* frameOptions) = 0;
};

} // namespace KryCapture

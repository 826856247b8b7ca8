// A capture handler fed frames that the capture pipeline has already compressed.
#pragma once

#include "recorder/CaptureHandler.h"

namespace KryCapture {

class CompressedCaptureBuffer;
class VideoEventIssuer;

class CompressedVideoCaptureHandler : public virtual CaptureHandler {
public:
    ~CompressedVideoCaptureHandler() override = default;
    virtual void compressedVideoEvent(VideoEventIssuer* issuer, CompressedCaptureBuffer* buffer) = 0;
};

} // namespace KryCapture

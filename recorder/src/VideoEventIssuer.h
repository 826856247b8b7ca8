// The identity of a video source as a video handler sees it; handlers key their tracks by it.
#pragma once

#include "vtbase/KryRect.h"
#include "vtbase/Object.h"

namespace KryCapture {

class VideoEventIssuer : public virtual VtBase::Object {
public:
    ~VideoEventIssuer() override = default;
    // True when the source's images have their rows bottom-up.
    virtual bool isFlipped() = 0;
    virtual VtBase::tagKryRect getRect() = 0;
    virtual int getFrameRate() = 0;
    // A four-character code, or 32.
    virtual unsigned long getPixelFormat() = 0;
    virtual int getBytesPerPixel() = 0;
};

} // namespace KryCapture

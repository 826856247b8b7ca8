// Renders whole frames of a project's render graph off-screen and reads them back into a caller's
// bitmap. The exporters and the preview's thumbnails own one each; imageAtTime takes the locks it
// needs itself, so any one thread at a time may call it.
#pragma once

#include <cstdint>

namespace VtRenderLib {

class CPBitmap;

class FrameGrabber {
public:
    virtual ~FrameGrabber() = default;
    // Renders the frame at the tick into the bitmap as B, G, R, A bytes; with upright clear the
    // rows start with the top row of the frame. The bitmap's size sets the area read.
    virtual void imageAtTime(std::int64_t time, CPBitmap* bitmap, bool upright) = 0;
    virtual unsigned width() const = 0;
    virtual unsigned height() const = 0;
};

} // namespace VtRenderLib

// The cursor of one grab: its image, location, hot spot, image number and visibility. Owned by its
// capture buffer; one holder at a time. The location is in global display coordinates until the
// screen source moves it into the capture area.
#pragma once

#include "vtbase/KryImage.h"

#include <cstdint>

namespace KryCapture {

class CursorBuffer : public VtBase::KryImage {
public:
    CursorBuffer();
    CursorBuffer(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t bytesPerPixel);
    explicit CursorBuffer(VtBase::tagKryImageFormat const* format);
    CursorBuffer(CursorBuffer const& other);

    // Recreates the destination's image with this one's size and pixels and copies every field but
    // outsideFramebuffer.
    void copyTo(CursorBuffer* destination) const;
    // The state of a buffer before the first grab.
    void reset();

    bool newImage = false;
    // The system draws the cursor outside the frame buffer: grabbed pixels do not contain it.
    bool outsideFramebuffer = true;
    float x = 0;
    float y = 0;
    float hotSpotX = 0;
    float hotSpotY = 0;
    int32_t imageId = 0;
    bool visible = true;
};

} // namespace KryCapture

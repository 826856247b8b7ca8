#include "recorder/CursorBuffer.h"

#include "recorder/platform/CursorVisibility.h"

namespace KryCapture {

CursorBuffer::CursorBuffer() : visible(platform::cursorIsVisible()) {}

CursorBuffer::CursorBuffer(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t bytesPerPixel)
    : KryImage(width, height, pixelFormat, bytesPerPixel, nullptr), visible(platform::cursorIsVisible()) {}

CursorBuffer::CursorBuffer(VtBase::tagKryImageFormat const* format)
    : KryImage(*format), visible(platform::cursorIsVisible()) {}

CursorBuffer::CursorBuffer(CursorBuffer const& other)
    : Object(), KryImage(other), newImage(other.newImage), outsideFramebuffer(other.outsideFramebuffer),
      x(other.x), y(other.y), hotSpotX(other.hotSpotX), hotSpotY(other.hotSpotY), imageId(other.imageId),
      visible(other.visible) {}

void CursorBuffer::copyTo(CursorBuffer* destination) const {
    if (destination->ownsData())
        destination->destroy();
    destination->create(width(), height(), pixelFormat(), bytesPerPixel(), nullptr);
    if (data() != nullptr)
        blitOnto(*destination);
    destination->x = x;
    destination->y = y;
    destination->hotSpotX = hotSpotX;
    destination->hotSpotY = hotSpotY;
    destination->newImage = newImage;
    destination->imageId = imageId;
    destination->visible = visible;
}

void CursorBuffer::reset() {
    newImage = false;
    outsideFramebuffer = true;
    x = y = hotSpotX = hotSpotY = 0;
    imageId = 0;
    visible = platform::cursorIsVisible();
}

} // namespace KryCapture

/*
 * Copies the pixels of one display into frames, for a rectangle whose size is set at construction
 * and whose corner is read again from the position before each grab. The constructor picks the
 * display and its bounds; grabRect() then clips a request to the rectangle and passes it to the
 * platform layer. Grabs are asked for in global coordinates, while the full frame's dirty
 * rectangle and converted cursors are relative to the capture area.
 */
#include "recorder/ScreenCapture.h"

#include "recorder/CursorBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/platform/DisplayGrabber.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdio>

namespace KryCapture {

namespace {

// The intersection, or nothing when the two do not overlap.
bool intersect(CGRect const& a, CGRect const& b, CGRect* out) {
    // Edges that only touch do not overlap: spans 0 to 100 and 100 to 200 give x0 = x1 = 100, so
    // the answer is false and *out stays unwritten.
    float const x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float const x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return false;
    *out = CGRect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

CGRect toCG(VtBase::tagKryRect const& r) {
    return CGRect{float(r.x), float(r.y), float(r.width), float(r.height)};
}

} // namespace

bool grabRowsBottomUp() {
    return platform::grabRowsBottomUp();
}

uint32_t nativePixelFormat() {
    return platform::nativePixelFormat();
}

ScreenCapture::ScreenCapture(VtBase::tagKryImageFormat const* format, CapturePosition* position)
    : format(*format), position(VtBase::ObjectRef<CapturePosition>::retain(position)) {
    double x = 0, y = 0;
    position->getPosition(&x, &y);
    CGRect const area{float(x), float(y), float(format->width), float(format->height)};
    std::vector<uint32_t> displays = platform::displaysWithRect(area, 10);
    if (displays.empty()) {
        // Without any display the grab says that there is none; only an area off the displays there
        // are is worth a word.
        if (!platform::displaysWithRect({-1e9f, -1e9f, 2e9f, 2e9f}, 1).empty())
            VtLog::warn("No displays intersect the recording area(", x, ", ", y, ", ", format->width, ", ",
                        format->height, ")! Selecting the main display ...");
        display = platform::mainDisplay();
    } else {
        display = displays.front();
    }
    platform::selectCaptureDisplay(display);
    displayBounds = platform::displayBounds(display);
    position->getPosition(&captureRect.x, &captureRect.y);
    captureRect.width = int32_t(format->width);
    captureRect.height = int32_t(format->height);
}

ScreenCapture::~ScreenCapture() = default;

void ScreenCapture::followPosition() {
    position->getPosition(&captureRect.x, &captureRect.y);
}

void ScreenCapture::grabRect(uint8_t* pixels, CGRect const& r) {
    followPosition();
    CGRect inside;
    if (!intersect(r, toCG(captureRect), &inside))
        return;
    platform::grabDisplayRect(inside, toCG(captureRect), displayBounds, format.pixelFormat, pixels);
}

void ScreenCapture::grabAll(uint8_t* pixels) {
    // The whole rectangle where the position stands now.
    followPosition();
    // grabRect() reads the position as well, but its argument is built before that. Without the
    // call above, r would still lie at the old corner and lose the part outside the moved
    // rectangle.
    grabRect(pixels, toCG(captureRect));
}

void ScreenCapture::toCaptureCoordinates(CursorBuffer* cursor) {
    double x = 0, y = 0;
    position->getPosition(&x, &y);
    cursor->x = float(cursor->x - x);
    cursor->y = float(cursor->y - y);
    if (!isFlipped()) {
        // Here y is turned to count from the area's other edge: with a height of 1080, 100 becomes
        // 980.
        cursor->y = float(format.height) - cursor->y;
    } else if (cursor->newImage) {
        // Image and hot spot have to turn together: in an image 32 rows high, a hot spot at 4
        // moves to 28.
        cursor->flipInPlace();
        cursor->hotSpotY = float(cursor->height()) - cursor->hotSpotY;
    }
}

FullFrameCapture::FullFrameCapture(VtBase::tagKryImageFormat const* format, CapturePosition* position)
    : ScreenCapture(format, position) {}

void FullFrameCapture::capture(FrameBuffer* frame) {
    auto rects = std::make_shared<std::vector<CGRect>>();
    rects->push_back(CGRect{0, 0, float(captureRect.width), float(captureRect.height)});
    frame->setDirtyRects(rects);
    grabAll(frame->data());
}

} // namespace KryCapture

#include "recorder/DirtyRectCapture.h"

#include "recorder/FrameBuffer.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace KryCapture {

DirtyRectCapture::DirtyRectCapture(VtBase::tagKryImageFormat const* format, CapturePosition* position)
    : ScreenCapture(format, position) {
    auto provider =
        VtBase::ObjectRef<CGScreenRefreshDirtyRectProvider>::retain(new CGScreenRefreshDirtyRectProvider());
    collector = VtBase::ObjectRef<DirtyRegionCollector>::retain(
        new DirtyRegionCollector(&captureRect, provider.get(), 16, 8));
}

DirtyRectCapture::~DirtyRectCapture() = default;

void DirtyRectCapture::followPosition() {
    int32_t const x = captureRect.x, y = captureRect.y;
    ScreenCapture::followPosition();
    // Most grabs find the rectangle where it was: no need to take the collector's lock.
    if (captureRect.x != x || captureRect.y != y)
        collector->setCaptureArea(captureRect);
}

DirtyRectCaptureDirect::DirtyRectCaptureDirect(VtBase::tagKryImageFormat const* format,
                                               CapturePosition* position)
    : DirtyRectCapture(format, position) {}

void DirtyRectCaptureDirect::capture(FrameBuffer* frame) {
    DirtyRectList rects;
    // The cursor is never drawn into the grabbed screen here, so the notices cover every change.
    if (hasPreviousFrame) {
        rects = collector->takeDirtyRects();
    } else {
        int32_t x = 0, y = 0;
        position->getPosition(&x, &y);
        rects = std::make_shared<std::vector<CGRect>>();
        rects->push_back(CGRect{float(x), float(y), float(captureRect.width), float(captureRect.height)});
        collector->clear();
    }
    frame->setDirtyRects(rects);
    for (CGRect const& r : *rects)
        grabRect(frame->data(), r);
    for (CGRect& r : *rects) {
        r.x -= float(captureRect.x);
        r.y -= float(captureRect.y);
        if (isFlipped())
            r.y = float(captureRect.height) - r.y - r.height;
        if (r.x < 0 || r.y < 0 || r.width > float(captureRect.width) ||
            r.height > float(captureRect.height)) {
            VtLog::error("dirty rect outside of capture bounds: dirtyRect = ", int(r.x), ", ", int(r.y), ", ",
                         int(r.width), ", ", int(r.height));
            throw 1;
        }
    }
    hasPreviousFrame = true;
}

} // namespace KryCapture

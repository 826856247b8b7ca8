// The source of screen frames: the capture rectangle (following its position), the display it lies
// on, and the copy of rectangles of that display into a frame. Subclasses choose what to copy per
// frame: the whole rectangle (FullFrameCapture) or only what changed (DirtyRectCaptureDirect). Made
// by the builder, then used by the capture thread alone.
#pragma once

#include "recorder/CaptureGeometry.h"
#include "recorder/CapturePosition.h"
#include "vtbase/KryImage.h"
#include "vtbase/KryRect.h"
#include "vtbase/Object.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>

namespace KryCapture {

class CaptureBufferArray;
class CursorBuffer;
class FrameBuffer;

// The grab back end: rows top-down, pixels blue, green, red, alpha ('BGRA'); the cursor is never
// part of a grabbed image.
bool grabRowsBottomUp();
uint32_t nativePixelFormat();

class ScreenCapture : public virtual VtBase::Object {
public:
    // The format is copied, the position retained.
    ScreenCapture(VtBase::tagKryImageFormat const* format, CapturePosition* position);
    ~ScreenCapture() override;

    // Fills the frame's pixels and its list of changed rectangles.
    virtual void capture(FrameBuffer* frame) = 0;
    virtual bool captureChecked(FrameBuffer* frame) = 0;
    virtual void beginCapture(int) {}
    virtual void attachToCaptureBufferArray(CaptureBufferArray*) {}
    // Moves a cursor from global coordinates into the capture area's, in its row order.
    virtual void toCaptureCoordinates(CursorBuffer* cursor);
    virtual bool isFlipped() { return grabRowsBottomUp(); }

    // Grabs the part of r inside the capture rectangle; pixels elsewhere keep their content.
    void grabRect(uint8_t* pixels, CGRect const& r);
    void grabAll(uint8_t* pixels);

    VtBase::tagKryRect const& getCaptureRect() const { return captureRect; }
    CGRect const& getDisplayBounds() const { return displayBounds; }

protected:
    // Reads the position into the capture rectangle before each grab; subclasses that share the
    // rectangle with another thread pass the new one on from here.
    virtual void followPosition();

    VtBase::tagKryRect captureRect;
    CGRect displayBounds;
    VtBase::tagKryImageFormat format;
    VtBase::ObjectRef<CapturePosition> position;
    uint32_t display = 0;
};

class FullFrameCapture : public ScreenCapture {
public:
    FullFrameCapture(VtBase::tagKryImageFormat const* format, CapturePosition* position);

    void capture(FrameBuffer* frame) override;
    bool captureChecked(FrameBuffer* frame) override {
        capture(frame);
        return true;
    }
};

} // namespace KryCapture

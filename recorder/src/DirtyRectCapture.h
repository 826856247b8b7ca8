// The screen source that grabs only what changed: each frame takes the rectangles collected since
// the previous one (the whole area for the first frame), grabs them and leaves them, in capture-area
// coordinates and row order, in the frame's list. Used by the capture thread; the collector gathers
// on the notice thread from construction on, clipping to the capture rectangle of the latest grab.
#pragma once

#include "recorder/DirtyRectCollector.h"
#include "recorder/ScreenCapture.h"
#include "vtbase/ObjectRef.h"

namespace KryCapture {

class DirtyRectCapture : public ScreenCapture {
public:
    DirtyRectCapture(VtBase::tagKryImageFormat const* format, CapturePosition* position);
    ~DirtyRectCapture() override;

    void beginCapture(int) override = 0;

protected:
    // The collector clips the notices to its own copy of the capture rectangle, moved here.
    void followPosition() override;

    bool hasPreviousFrame = false;
    VtBase::ObjectRef<DirtyRegionCollector> collector;
};

class DirtyRectCaptureDirect : public DirtyRectCapture {
public:
    DirtyRectCaptureDirect(VtBase::tagKryImageFormat const* format, CapturePosition* position);

    // Throws the integer 1 when a rectangle falls outside the capture bounds (the capture rectangle
    // moved between collection and grab).
    void capture(FrameBuffer* frame) override;
    bool captureChecked(FrameBuffer* frame) override {
        capture(frame);
        return true;
    }
    void beginCapture(int) override {}
};

} // namespace KryCapture

// Whether a dragged block that rested over another track for the swap pause is to move there: a clip
// drag swaps when its widget has not moved vertically during the pause, a source drag when its
// widget's middle still lies near the track's middle. One tester of each kind serves the whole
// process (the pause keeps a plain pointer to it). Main thread only.
#pragma once

namespace VtEditor {

class DragObject;
class TimelineControllerInterface;

class SwapTester {
public:
    virtual ~SwapTester() = default;
    // The pause starts.
    virtual void setLocation(DragObject* object) = 0;
    // The pause ended: whether the swap is to happen.
    virtual bool testForSwap(DragObject* object, TimelineControllerInterface* timeline, int trackIndex) = 0;
};

class MediaSwapTester : public SwapTester {
public:
    void setLocation(DragObject* object) override;
    bool testForSwap(DragObject* object, TimelineControllerInterface* timeline, int trackIndex) override;

    static MediaSwapTester& shared();

private:
    double m_recordedTop = 0;
};

class SourceSwapTester : public SwapTester {
public:
    // How far (inclusive) the widget's middle may lie from the track's middle.
    static constexpr double centreTolerance = 16.0;

    void setLocation(DragObject*) override {}
    bool testForSwap(DragObject* object, TimelineControllerInterface* timeline, int trackIndex) override;

    static SourceSwapTester& shared();
};

} // namespace VtEditor

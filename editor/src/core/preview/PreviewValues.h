// The canvas's fixed sizes, shared by the canvas states and the canvas renderers; window pixels
// unless said otherwise.
#pragma once

namespace VtEditor {

struct PreviewValues {
    // A press hits a handle when it lies closer than this to the handle's point.
    static constexpr double s_hitTestRadius = 6.0;
    // The rotation handle's distance from the anchor.
    static constexpr double s_rotationHandleLength = 50.0;
    // The gap the handle drawing leaves around a point, and the factor on it for the anchor.
    static constexpr double s_pointLineGap = 7.0;
    static constexpr double s_anchorPointLineGapScalar = 1.5;
    // Canvas units one arrow key moves the selection, and the factor while Shift is held.
    static constexpr double s_mediaNudgeValue = 1.0;
    static constexpr double s_mediaNudgeShiftMultiplier = 10.0;
};

} // namespace VtEditor

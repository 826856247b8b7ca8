// The eight handles around a callout's bounding box (four corners, four side middles). Dragging one
// resizes the callout while the opposite handle stays put on the canvas: the edge units scale the
// callout as a clip (its own scale and translation), the reshaping units rebuild the drawing at the
// new size (its "scale-x" and "scale-y") and move the callout's translation. Stateless units of the
// callout control-point calculator; any thread that may read the model.
#pragma once

#include "editor/core/callouts/CalloutControlPointCalculatorUnit.h"

namespace VtEditor {

class EdgeControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    // The same handles.
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

class ReshapingEdgeControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

// Shapes: the reshaping edge handles.
class ShapeControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

// Highlight and blur rectangles: the edge handles.
class SquareNoTextControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

} // namespace VtEditor

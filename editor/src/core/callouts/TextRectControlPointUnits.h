// The eight handles on the rectangle that holds a callout's text, after the eight edge handles:
// dragging one grows or shrinks the text area by changing the drawing's radii (square units) or its
// scale (blam), while the callout's own scale and position stay. Stateless units of the callout
// control-point calculator; any thread that may read the model.
#pragma once

#include "editor/core/callouts/CalloutControlPointCalculatorUnit.h"
#include "medialib/datatypes/Quad.h"

#include <string>
#include <vector>

namespace VtEditor {

// The parameters of the four side handles of a rectangle, each side as a record without name or
// point, in the order left, top, right, bottom.
struct RectSideParams {
    ControlPointInfo left, top, right, bottom;
};

// Appends the side handles prefix + "LeftMid", "TopMid", "RightMid", "BottomMid" on the quad's side
// middles, then the listed corners ("TopLeft", "TopRight", "BottomLeft", "BottomRight"), each with the
// parameters of its top or bottom side, then those of its left or right side.
void appendRectHandles(ControlPointList& list, VtMediaLib::Quad const& quad, std::string const& prefix,
                       RectSideParams const& sides, std::vector<std::string> const& corners);

class SquareControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    // The edge handles only.
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

class BlamControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

// Ellipses and text rectangles: the square unit's lists.
class SpeechBubblinTextNoTailControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

} // namespace VtEditor

// Handles of drawings whose own handles are not a plain text rectangle: the arrows' shaft handles
// (length, head position and shaft thickness; the text arrow carries its text on the shaft), the tip
// of a speech bubble's tail and the end of a line arrow. Stateless units of the callout control-point
// calculator; any thread that may read the model.
#pragma once

#include "editor/core/callouts/CalloutControlPointCalculatorUnit.h"

namespace VtEditor {

// "callout-arrow": the edge handles, then the text handles on the shaft.
class TextArrowControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

// "shape-arrow": the reshaping edge handles, then six handles on the shaft.
class ArrowControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

// Speech and thought bubbles: the square unit's handles, then "tailPoint".
class SpeechBubblinControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

// "arrow-1d": "end-point" alone, and nothing off screen.
class OneDArrowControlPointUnit : public CalloutControlPointCalculatorUnit {
public:
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;
};

} // namespace VtEditor

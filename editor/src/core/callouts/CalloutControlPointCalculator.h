// Which handles a callout has on the canvas at a time, where they lie and what dragging each changes:
// the unit that knows the callout's drawing, chosen by the kind of the drawing's root, answers. Used
// by the canvas's states, hit testing and snapping, the overlay renderer (on the render thread) and
// the command that fits a callout to a text size. Holds no state; any thread that may read the model.
#pragma once

#include "editor/core/callouts/CalloutControlPointCalculatorUnit.h"

#include <memory>

namespace VtEditor {

class CalloutControlPointCalculator : public CalloutControlPointCalculatorUnit {
public:
    static std::unique_ptr<CalloutControlPointCalculator> create();

    // The on-screen list while t, turned into the callout's clip time, lies within its span on its
    // track; the off-screen list otherwise. Empty for a drawing the calculator knows no unit for (or
    // a callout without a drawing).
    ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                          VtMediaLib::RationalTime t) const override;
    ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const override;

    // The unit for a root kind, made for one call; empty for a kind not in the table.
    static std::unique_ptr<CalloutControlPointCalculatorUnit> unitForKind(std::string const& kind);
};

} // namespace VtEditor

// The handles of one family of callout drawings. A unit holds no state, lives for one lookup and is
// deleted through this interface; it only reads the model, from any thread that may read it.
#pragma once

#include "editor/core/callouts/ControlPointInfo.h"
#include "medialib/datatypes/RationalTime.h"

#include <memory>

namespace VtMediaLib {
class Callout;
}

namespace VtEditor {

class CalloutControlPointCalculatorUnit {
public:
    using CalloutPtr = std::shared_ptr<VtMediaLib::Callout const>;
    using ControlPointListPtr = std::shared_ptr<ControlPointList>;

    virtual ~CalloutControlPointCalculatorUnit() = default;

    // t is a time of the callout's own parameters. A new list, the caller's.
    // While the callout is on screen at t:
    virtual ControlPointListPtr calcControlPoints(CalloutPtr const& callout,
                                                  VtMediaLib::RationalTime t) const = 0;
    // While t lies outside the callout's span on its track:
    virtual ControlPointListPtr calcOffMediaControlPoints(CalloutPtr const& callout,
                                                          VtMediaLib::RationalTime t) const = 0;
};

} // namespace VtEditor

// Tells whether a result cached at one time (the state time) is still good at another: something
// it depends on was notified as changed, or animated values differ between the two times. The
// owner asks before using its cache and resets the observer after recomputing.
#pragma once

#include "medialib/datatypes/RationalTime.h"

namespace VtRenderLib {

class TemporalParameterObserver {
public:
    virtual ~TemporalParameterObserver() = default;
    virtual bool parameterValueHasChanged(VtMediaLib::RationalTime t) const = 0;
    // t becomes the state time and the changed flag is cleared.
    virtual void resetState(VtMediaLib::RationalTime t) = 0;
};

} // namespace VtRenderLib

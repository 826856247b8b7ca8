// Gives an animated parameter's only interpolator keyframe the interpolation its kind of parameter
// animates with: eased for positions, scales and shape sizes, linear for the rest. Runs inside
// command execution on the editing thread.
#pragma once

#include "medialib/parameters/Parameter.h"

#include <memory>

namespace ZuMediaLib {

class InterpolaterEnforcer {
public:
    static void enforceFirstInterpolater(std::shared_ptr<VtMediaLib::Parameter<double>> parameter);
};

} // namespace ZuMediaLib

// How a change the user makes to one value of a parameter carries over to the parameter's other
// values: scaled, set or shifted by the kind of parameter, within the parameter's limits.
#pragma once

#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParametricHolder.h"

#include <functional>
#include <memory>

namespace ZuMediaLib {

class ActionParameterFunctionSelector {
public:
    using Function = std::function<double(double)>;
    using ParameterPtr = std::shared_ptr<VtMediaLib::Parameter<double> const>;

    static Function changeFunctionForParameterAndChangeValue(ParameterPtr const& parameter,
                                                             VtMediaLib::ParametricHolder const& owner,
                                                             double change);
    static Function changeFunctionForParameterAndValues(ParameterPtr const& parameter,
                                                        VtMediaLib::ParametricHolder const& owner,
                                                        double before, double after);
};

} // namespace ZuMediaLib

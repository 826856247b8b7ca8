// Whether an owner would show any parameter differently at two of its times:
// a raw value differs, or the owner's transformed value of an interpolating
// double parameter does. Stateless; holds the read lock through the parameter
// list while it runs; the renderer calls it from its render thread.
#pragma once

#include "medialib/datatypes/MTVector.h"
#include "medialib/datatypes/RationalTime.h"

#include <memory>

namespace VtMediaLib {

class Parametric;
class ParameterInterface;

class ParametricTemporalDifferentiater {
public:
    using ParameterList = MTVector<std::shared_ptr<const ParameterInterface>>;

    ParametricTemporalDifferentiater() = delete;

    // t1 and t2 are whole ticks of the owner's parametric time.
    static bool timesDiffer(std::shared_ptr<const Parametric> owner, long long t1, long long t2);
    // Takes the list over and releases it (and its read lock) on return.
    static bool timesDiffer(std::shared_ptr<const Parametric> owner,
                            std::unique_ptr<ParameterList> parameters, long long t1, long long t2);

private:
    static bool parametersTimesDiffer(std::shared_ptr<const ParameterInterface> const& p, RationalTime a,
                                      RationalTime b);
    static bool transformedDoubleParametersTimesDiffer(std::shared_ptr<const Parametric> const& owner,
                                                       std::shared_ptr<const ParameterInterface> const& p,
                                                       long long t1, long long t2);
};

} // namespace VtMediaLib

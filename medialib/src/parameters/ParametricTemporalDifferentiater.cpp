/*
 * Compares an owner's parameters at two times, first by raw value and then by the value after the
 * owner's transform. The short overload fetches the owner's parameter list and passes it to the
 * long one, which keeps it, and so the read lock, until the comparison ends. An empty list gives
 * false.
 */
#include "medialib/parameters/ParametricTemporalDifferentiater.h"

#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parametric.h"

namespace VtMediaLib {

bool ParametricTemporalDifferentiater::timesDiffer(std::shared_ptr<const Parametric> owner, long long t1,
                                                   long long t2) {
    std::unique_ptr<ParameterList> list = owner->parameterVector();
    return timesDiffer(owner, std::move(list), t1, t2);
}

// Stops at the first difference; later parameters are not evaluated.
bool ParametricTemporalDifferentiater::timesDiffer(std::shared_ptr<const Parametric> owner,
                                                   std::unique_ptr<ParameterList> parameters, long long t1,
                                                   long long t2) {
    for (auto const& p : *parameters) {
        // Raw values are looked up in each parameter's own time, so both ticks are converted per
        // parameter.
        const RationalTime a = owner->toParameterTime(p, SafeRational(t1));
        const RationalTime b = owner->toParameterTime(p, SafeRational(t2));
        if (parametersTimesDiffer(p, a, b))
            return true;
        // Needed although the raw values match: a constant 1 that the owner turns into 0.2 at t1
        // and 0.8 at t2 still differs. This check takes the owner's times, not a and b.
        if (transformedDoubleParametersTimesDiffer(owner, p, t1, t2))
            return true;
    }
    return false;
}

bool ParametricTemporalDifferentiater::parametersTimesDiffer(
    std::shared_ptr<const ParameterInterface> const& p, RationalTime a, RationalTime b) {
    return p->valuesDifferAtTimes(a, b);
}

// Only interpolating double parameters carry the owner's fades and the like;
// step parameters of doubles are not transformed.
bool ParametricTemporalDifferentiater::transformedDoubleParametersTimesDiffer(
    std::shared_ptr<const Parametric> const& owner, std::shared_ptr<const ParameterInterface> const& p,
    long long t1, long long t2) {
    auto interpolating = std::dynamic_pointer_cast<InterpolatingParam<double> const>(p);
    if (!interpolating)
        return false;
    double const first = owner->transformedDoubleParameterValueAtTime(interpolating, SafeRational(t1));
    double const second = owner->transformedDoubleParameterValueAtTime(interpolating, SafeRational(t2));
    // Exact comparison without tolerance; a NaN on either side counts as a difference.
    return !(first == second);
}

} // namespace VtMediaLib

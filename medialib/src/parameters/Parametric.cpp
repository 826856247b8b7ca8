/*
 * Supplies the parts of a parameter owner that can be built on its own parameter list and time
 * conversions. Lookups walk the list that parameterVector returns for each call. A value is read
 * by converting the owner's time to the parameter's time, evaluating there and passing the result
 * through a transform that an owner may override. Ranges are converted end by end, and lengths are
 * taken from converted ranges.
 */
#include "medialib/parameters/Parametric.h"

#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"

namespace VtMediaLib {

// The default leaves the value unchanged; transformedDoubleParameterValueAtTime applies it to each
// value it reads.
double Parametric::doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const {
    (void)p;
    (void)t;
    return value;
}

// Exact only where the owner's global-to-parametric conversion is a pure offset.
SafeRational Parametric::fromParametricToGlobalTime(SafeRational t) const {
    // The offset is where global time 0 lands: if that is 5, parametric time 12 gives global time
    // 7.
    const SafeRational offset = fromGlobalToParametricTime(SafeRational(0));
    return t - offset;
}

bool Parametric::hasParameter(ParameterPtr p) const {
    const std::unique_ptr<ParameterList> list = parameterVector();
    for (ParameterPtr const& candidate : *list) {
        // Compares the objects, not their names, so a clone's parameter of the same name does not
        // count.
        if (candidate == p)
            return true;
    }
    return false;
}

Parametric::ParameterPtr Parametric::paramWithName(std::string const& name) const {
    const std::unique_ptr<ParameterList> list = parameterVector();
    for (ParameterPtr const& candidate : *list) {
        // Null entries are skipped, and with duplicate names the first in the list wins.
        if (candidate && candidate->ident() == name)
            return candidate;
    }
    return {};
}

std::shared_ptr<ParameterInterface> Parametric::paramWithName(std::string const& name) {
    // The cast to const selects the overload above; without it this function would call itself
    // endlessly.
    return std::const_pointer_cast<ParameterInterface>(
        static_cast<Parametric const*>(this)->paramWithName(name));
}

// A parameter of a clone is found by its name, never by its position.
std::pair<ParametricHolder, Parametric::ParameterPtr>
Parametric::findCloneEquivalentParameter(ParametricHolder const& clone, ParameterPtr p) const {
    // The parameter must not be null, as its name is read at once. When the clone has no such
    // name, the pair still carries the clone, with an empty parameter.
    const std::string name = p->ident();
    ParameterPtr found = clone->paramWithName(name);
    return {clone, found};
}

double Parametric::transformedDoubleParameterValueAtTime(std::shared_ptr<Parameter<double> const> p,
                                                         SafeRational t) const {
    // Only the lookup uses the parameter's time; the transform receives the owner's time t as it
    // was passed in.
    double const value = p->valueAtTime(toParameterTime(p, t));
    return doubleParametricTransform(p, value, t);
}

// Each end of a range is converted on its own; a conversion that reverses the
// order gives a negative duration.
Range<SafeRational> Parametric::fromParametricToGlobalTimeRange(Range<SafeRational> r) const {
    Range<SafeRational> result;
    result.setStart(fromParametricToGlobalTime(r.start()));
    result.setEnd(fromParametricToGlobalTime(r.end()));
    return result;
}

Range<SafeRational> Parametric::fromGlobalToParametricTimeRange(Range<long long> r) const {
    Range<SafeRational> result;
    result.setStart(fromGlobalToParametricTime(SafeRational(r.start())));
    result.setEnd(fromGlobalToParametricTime(SafeRational(r.end())));
    return result;
}

// Clips each end separately, through the owner's clipping conversion, where the function above
// uses the plain one.
Range<SafeRational> Parametric::clippingFromGlobalToParametricTimeRange(Range<long long> r) const {
    Range<SafeRational> result;
    result.setStart(clippingFromGlobalToParametricTime(SafeRational(r.start())));
    result.setEnd(clippingFromGlobalToParametricTime(SafeRational(r.end())));
    return result;
}

Range<SafeRational> Parametric::fromParameterTimeRange(ParameterPtr p, Range<RationalTime> r) const {
    Range<SafeRational> result;
    result.setStart(fromParameterTime(p, r.start()));
    result.setEnd(fromParameterTime(p, r.end()));
    return result;
}

Range<RationalTime> Parametric::toParameterTimeRange(ParameterPtr p, Range<SafeRational> r) const {
    Range<RationalTime> result;
    result.setStart(toParameterTime(p, r.start()));
    result.setEnd(toParameterTime(p, r.end()));
    return result;
}

// Lengths are measured from time 0 of the axis they come from.
SafeRational Parametric::convertLengthFromParameterTime(ParameterPtr p, RationalTime length) const {
    // Taking the difference of two converted times cancels a constant offset: if 0 maps to 3 and 4
    // maps to 11, a length of 4 becomes 8.
    return fromParameterTimeRange(p, Range<RationalTime>(RationalTime(0), length)).duration();
}

RationalTime Parametric::convertLengthToParameterTime(ParameterPtr p, SafeRational length) const {
    return toParameterTimeRange(p, Range<SafeRational>(SafeRational(0), length)).duration();
}

void Parametric::addVectorParamToParameters(std::shared_ptr<const VectorParam> vp, ParameterList* list) {
    // Appends the component parameters in dimension order instead of the vector itself, so lookups
    // see each one singly. Entries already in the list stay.
    int const count = vp->numDimensions();
    for (int i = 0; i < count; ++i)
        list->push_back(std::shared_ptr<const ParameterInterface>(vp->at(i)));
}

} // namespace VtMediaLib

// The interface of every owner of animated parameters: its parameter list and
// lookups in it, and the conversions between the owner's container (global)
// time, its own (parametric) time and its parameters' time. No state; owners
// lock around their own reads, parameter lists hold the read lock while alive.
#pragma once

#include "medialib/datatypes/MTVector.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLIdentified.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/KeyFrameMapUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParameterInterface.h"
#include "medialib/parameters/Scalable.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

class ParametricHolder;
class VectorParam;

class Parametric : public virtual Scalable, public virtual XMLIdentified {
public:
    using ParameterList = MTVector<std::shared_ptr<const ParameterInterface>>;
    using ParameterPtr = std::shared_ptr<const ParameterInterface>;

    ~Parametric() override = default;

    // --- replaceable defaults ---
    virtual double doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const;
    virtual SafeRational fromParametricToGlobalTime(SafeRational t) const;
    virtual bool hasParameter(ParameterPtr p) const;
    virtual ParameterPtr paramWithName(std::string const& name) const;
    virtual std::shared_ptr<ParameterInterface> paramWithName(std::string const& name);
    virtual std::pair<ParametricHolder, ParameterPtr>
    findCloneEquivalentParameter(ParametricHolder const& clone, ParameterPtr p) const;

    // --- what every owner delivers ---
    virtual int numParameters() const = 0;
    // A new list on every call; it holds the project's read lock while it lives.
    virtual std::unique_ptr<ParameterList> parameterVector() const = 0;
    virtual RationalTime toParameterTime(ParameterPtr p, SafeRational t) const = 0;
    virtual SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const = 0;
    virtual SafeRational fromGlobalToParametricTime(SafeRational t) const = 0;
    virtual SafeRational clippingFromGlobalToParametricTime(SafeRational t) const = 0;

    // --- composed conversions ---
    double transformedDoubleParameterValueAtTime(std::shared_ptr<Parameter<double> const> p,
                                                 SafeRational t) const;
    Range<SafeRational> fromParametricToGlobalTimeRange(Range<SafeRational> r) const;
    Range<SafeRational> fromGlobalToParametricTimeRange(Range<long long> r) const;
    Range<SafeRational> clippingFromGlobalToParametricTimeRange(Range<long long> r) const;
    Range<SafeRational> fromParameterTimeRange(ParameterPtr p, Range<RationalTime> r) const;
    Range<RationalTime> toParameterTimeRange(ParameterPtr p, Range<SafeRational> r) const;
    SafeRational convertLengthFromParameterTime(ParameterPtr p, RationalTime length) const;
    RationalTime convertLengthToParameterTime(ParameterPtr p, SafeRational length) const;

    // Appends the vector's elements, in index order, after what the list holds.
    static void addVectorParamToParameters(std::shared_ptr<const VectorParam> vp, ParameterList* list);

    // --- one parameter at a time, given in the owner's time ---
    template <class P>
    typename P::type parameterValueAtTime(std::shared_ptr<const P> p, SafeRational t) const {
        return p->valueAtTime(toParameterTime(p, t));
    }

    template <class P> bool parameterHasKeyFrameAtTime(std::shared_ptr<const P> p, SafeRational t) const {
        return p->hasKeyFrameAtTime(toParameterTime(p, t));
    }

    template <class P> bool parameterHasKeyFrameBeforeTime(std::shared_ptr<const P> p, SafeRational t) const {
        return p->previousKeyFrameTime(toParameterTime(p, t)) != startOfTimeSentinel();
    }

    template <class P>
    SafeRational parameterPreviousKeyFrameTime(std::shared_ptr<const P> p, SafeRational t) const {
        return fromParameterTime(p, p->previousKeyFrameTime(toParameterTime(p, t)));
    }

    template <class P>
    SafeRational parameterNextKeyFrameTime(std::shared_ptr<const P> p, SafeRational t) const {
        return fromParameterTime(p, p->nextKeyFrameTime(toParameterTime(p, t)));
    }

    // The lead-in is given in whole ticks of the owner's time.
    template <class P>
    void addKeyFrameToParam(std::shared_ptr<P> p, SafeRational t, const typename P::type& value,
                            long long leadIn) {
        const RationalTime at = toParameterTime(p, t);
        p->addKeyFrame(at, value, convertLengthToParameterTime(p, SafeRational(leadIn)));
    }

    template <class P>
    typename P::type changeKeyFrameOfParam(std::shared_ptr<P> p, SafeRational t,
                                           const typename P::type& value) {
        return p->changeKeyFrame(toParameterTime(p, t), value);
    }

    template <class P>
    std::shared_ptr<KeyFrame<typename P::type>> removeKeyFrameOfParam(std::shared_ptr<P> p, SafeRational t) {
        return p->removeKeyFrame(toParameterTime(p, t));
    }

    template <class P> void moveKeyFrameOfParam(std::shared_ptr<P> p, SafeRational from, SafeRational to) {
        const RationalTime fromTime = toParameterTime(p, from);
        const RationalTime toTime = toParameterTime(p, to);
        p->moveKeyFrame(fromTime, toTime);
    }

    // Found by name in the clone; empty when absent or of another value type.
    template <class T, class Holder = ParametricHolder>
    std::pair<Holder, std::shared_ptr<Parameter<T> const>>
    findCloneEquivalentTypedParameter(Holder const& clone, std::shared_ptr<Parameter<T> const> p) const {
        auto found = findCloneEquivalentParameter(clone, p);
        return {found.first, std::dynamic_pointer_cast<Parameter<T> const>(found.second)};
    }
};

} // namespace VtMediaLib

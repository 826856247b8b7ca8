// Helpers for vector-drawing tests: a project lock owner, node handles, a
// clip whose parameter time runs at half speed from 5, and shorthands for
// reading a parameter's single value.
#pragma once

#include "medialib/vector/VectorNode.h"
#include "support/FakeTimelineModel.h"

#include <memory>
#include <string>

namespace VtMediaLibTest {

using NodePtr = refcount_ptr<VectorNode>;
using ConstNodePtr = refcount_ptr<VectorNode const>;

// Parameter time = 5 + clip time / 2; scalar 2.
class HalfSpeedClip : public FakeMedia {
public:
    using FakeMedia::FakeMedia;

    RationalTime toParameterTime(ParameterPtr, SafeRational t) const override {
        return RationalTime(SafeRational(5) + t / SafeRational(2));
    }
    SafeRational fromParameterTime(ParameterPtr, RationalTime t) const override {
        return (t.asRational() - SafeRational(5)) * SafeRational(2);
    }
    SafeRational rationalScalar() const override { return SafeRational(2); }
};

inline double valueAtZero(std::shared_ptr<Parameter<double> const> const& p) {
    return p->valueAtTime(RationalTime(0));
}

inline std::string textAtZero(std::shared_ptr<Parameter<std::string> const> const& p) {
    return p->valueAtTime(RationalTime(0));
}

} // namespace VtMediaLibTest

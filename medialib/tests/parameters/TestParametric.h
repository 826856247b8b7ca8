// A parameter owner for tests: a list of parameters and adjustable time
// conversions (global offset, parameter time = offset + t * scale) and an
// optional fade-in of double values over its first ticks.
#pragma once

#include "medialib/datatypes/MTVector.h"
#include "medialib/parameters/Parametric.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace VtMediaLibTest {

class TestParametric : public VtMediaLib::Parametric {
public:
    // The lock owner is held weakly, so this object doesn't keep it alive; the pointer is kept
    // only to be handed to the lists built below.
    explicit TestParametric(std::weak_ptr<const VtMediaLib::ThreadSafe> lock) : m_lock(std::move(lock)) {}

    unsigned xmlIdent(VtMediaLib::XMLOptions&) const override { return 0; }

    VtMediaLib::SafeRational rationalScalar() const override { return VtMediaLib::SafeRational(1); }
    int numParameters() const override { return static_cast<int>(parameters.size()); }

    // Builds a new list on each call and gives it to the caller, so appending to the result leaves
    // `parameters` as it was. The entries are the same shared parameter objects, in the same
    // order.
    std::unique_ptr<ParameterList> parameterVector() const override {
        auto list = std::make_unique<ParameterList>(m_lock);
        for (auto const& p : parameters)
            list->push_back(p);
        return list;
    }

    // The parameter argument is ignored, so one mapping serves the whole owner. With offset 10 and
    // scale 2, owner time 3 becomes 10 + 3 * 2 = 16.
    VtMediaLib::RationalTime toParameterTime(ParameterPtr, VtMediaLib::SafeRational t) const override {
        return VtMediaLib::RationalTime(parameterOffset + t * parameterScale);
    }

    // Exact inverse of toParameterTime: with offset 10 and scale 2, 16 goes back to (16 - 10) / 2
    // = 3. It divides by the scale, so a test must keep parameterScale non-zero.
    VtMediaLib::SafeRational fromParameterTime(ParameterPtr, VtMediaLib::RationalTime t) const override {
        return (t.asRational() - parameterOffset) / parameterScale;
    }

    VtMediaLib::SafeRational fromGlobalToParametricTime(VtMediaLib::SafeRational t) const override {
        return t - start;
    }

    // Clamps to the range from 0 to duration, both ends included. With start 100 and duration 50,
    // global 90 gives 0, 120 gives 20 and 200 gives 50.
    VtMediaLib::SafeRational clippingFromGlobalToParametricTime(VtMediaLib::SafeRational t) const override {
        const VtMediaLib::SafeRational local = t - start;
        if (local <= VtMediaLib::SafeRational(0))
            return VtMediaLib::SafeRational(0);
        return local >= duration ? duration : local;
    }

    double doubleParametricTransform(ParameterPtr p, double value,
                                     VtMediaLib::SafeRational t) const override {
        // The first check keeps a fade length of zero from becoming a divisor. With 10 fade ticks
        // a value of 8 at t = 5 becomes 4; from t = 10 on it passes unchanged.
        if (fadeInTicks > 0 && t < VtMediaLib::SafeRational(fadeInTicks))
            return value * (t / VtMediaLib::SafeRational(fadeInTicks)).asDouble();
        return value;
    }

    std::vector<std::shared_ptr<VtMediaLib::ParameterInterface>> parameters;
    VtMediaLib::SafeRational start = 0;
    VtMediaLib::SafeRational duration = 1000;
    VtMediaLib::SafeRational parameterOffset = 0;
    VtMediaLib::SafeRational parameterScale = 1;
    long long fadeInTicks = 0;

private:
    std::weak_ptr<const VtMediaLib::ThreadSafe> m_lock;
};

} // namespace VtMediaLibTest

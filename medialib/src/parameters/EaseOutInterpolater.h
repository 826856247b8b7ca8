// Eased blend with the ratio raised to an exponent; documents read it with exponent 0.5, a fast start.
// A new object per use (no shared instance); immutable, any thread may call.
#pragma once

#include "medialib/parameters/Interpolater.h"

#include <cmath>

namespace VtMediaLib {

template <class T> class EaseOutInterpolater : public Interpolater<T> {
public:
    explicit EaseOutInterpolater(double exponent) : Interpolater<T>("esOt"), m_exponent(exponent) {}

    double exponent() const { return m_exponent; }

    T doInterpolate(const T& a, const T& b, RationalTime t0, RationalTime t1, double t,
                    RationalTime leadIn) const override {
        (void)leadIn;
        double const s = std::pow(this->calcRatio(t0, t1, t), m_exponent);
        return InterpolationTraits<T>::blend(a, b, s);
    }

private:
    double m_exponent;
};

} // namespace VtMediaLib

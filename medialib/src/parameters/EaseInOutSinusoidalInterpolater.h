// Ease-in-out along half a sine wave: slow at both keyframes, fastest midway.
// One shared instance per value type (getInstance), immutable, used from
// every thread that evaluates parameters.
#pragma once

#include "medialib/parameters/Interpolater.h"

#include <cmath>
#include <memory>
#include <mutex>

namespace VtMediaLib {

template <class T> class EaseInOutSinusoidalInterpolater : public Interpolater<T> {
public:
    EaseInOutSinusoidalInterpolater() : Interpolater<T>("eios") {}

    static std::shared_ptr<EaseInOutSinusoidalInterpolater<T>> getInstance() {
        std::call_once(s_once, [] { s_instance = std::make_shared<EaseInOutSinusoidalInterpolater<T>>(); });
        return s_instance;
    }

    T doInterpolate(const T& a, const T& b, RationalTime t0, RationalTime t1, double t,
                    RationalTime leadIn) const override {
        (void)leadIn;
        double const r = this->calcRatio(t0, t1, t);
        double const s = 0.5 + 0.5 * std::sin(3.141592653589793 * r - 1.5707963267948966);
        return InterpolationTraits<T>::blend(a, b, s);
    }

private:
    static inline std::shared_ptr<EaseInOutSinusoidalInterpolater<T>> s_instance;
    static inline std::once_flag s_once;
};

} // namespace VtMediaLib

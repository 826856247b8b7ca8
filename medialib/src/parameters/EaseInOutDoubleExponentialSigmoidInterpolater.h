// Ease-in-out made of two parabolas meeting at the middle of the stretch.
// One shared instance per value type (getInstance), immutable, used from
// every thread that evaluates parameters.
#pragma once

#include "medialib/parameters/Interpolater.h"

#include <cmath>
#include <memory>
#include <mutex>

namespace VtMediaLib {

template <class T> class EaseInOutDoubleExponentialSigmoidInterpolater : public Interpolater<T> {
public:
    EaseInOutDoubleExponentialSigmoidInterpolater() : Interpolater<T>("eioe") {}

    static std::shared_ptr<EaseInOutDoubleExponentialSigmoidInterpolater<T>> getInstance() {
        std::call_once(s_once, [] {
            s_instance = std::make_shared<EaseInOutDoubleExponentialSigmoidInterpolater<T>>();
        });
        return s_instance;
    }

    T doInterpolate(const T& a, const T& b, RationalTime t0, RationalTime t1, double t,
                    RationalTime leadIn) const override {
        (void)leadIn;
        double const r = this->calcRatio(t0, t1, t);
        double const s = r < 0.5 ? std::pow(2.0 * r, 2.0) / 2.0 : 1.0 - std::pow(2.0 * (1.0 - r), 2.0) / 2.0;
        return InterpolationTraits<T>::blend(a, b, s);
    }

private:
    static inline std::shared_ptr<EaseInOutDoubleExponentialSigmoidInterpolater<T>> s_instance;
    static inline std::once_flag s_once;
};

} // namespace VtMediaLib

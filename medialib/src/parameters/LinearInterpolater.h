// Straight blend between two keyframes over the whole stretch between them.
// One shared instance per value type (getInstance), immutable, used from
// every thread that evaluates parameters.
#pragma once

#include "medialib/parameters/Interpolater.h"

#include <cmath>
#include <memory>
#include <mutex>

namespace VtMediaLib {

template <class T> class LinearInterpolater : public Interpolater<T> {
public:
    LinearInterpolater() : Interpolater<T>("linr") {}

    static std::shared_ptr<LinearInterpolater<T>> getInstance() {
        std::call_once(s_once, [] { s_instance = std::make_shared<LinearInterpolater<T>>(); });
        return s_instance;
    }

    T doInterpolate(const T& a, const T& b, RationalTime t0, RationalTime t1, double t,
                    RationalTime leadIn) const override {
        (void)leadIn;
        return InterpolationTraits<T>::blend(a, b, this->calcRatio(t0, t1, t));
    }

private:
    static inline std::shared_ptr<LinearInterpolater<T>> s_instance;
    static inline std::once_flag s_once;
};

} // namespace VtMediaLib

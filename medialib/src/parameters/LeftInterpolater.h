// Step interpolation: keeps the earlier keyframe value up to the later keyframe.
// One shared instance per value type (getInstance), immutable, used from
// every thread that evaluates parameters.
#pragma once

#include "medialib/parameters/Interpolater.h"

#include <cmath>
#include <memory>
#include <mutex>

namespace VtMediaLib {

template <class T> class LeftInterpolater : public Interpolater<T> {
public:
    LeftInterpolater() : Interpolater<T>("left") {}

    static std::shared_ptr<LeftInterpolater<T>> getInstance() {
        std::call_once(s_once, [] { s_instance = std::make_shared<LeftInterpolater<T>>(); });
        return s_instance;
    }

    T doInterpolate(const T& a, const T& b, RationalTime t0, RationalTime t1, double t,
                    RationalTime leadIn) const override {
        (void)b;
        (void)t0;
        (void)t1;
        (void)t;
        (void)leadIn;
        return a;
    }

private:
    static inline std::shared_ptr<LeftInterpolater<T>> s_instance;
    static inline std::once_flag s_once;
};

} // namespace VtMediaLib

// How each keyframe value type is compared and blended: the equality that
// interpolation and change detection use, and the weighted sum that the
// blending interpolators compute. Stateless; usable from any thread.
#pragma once

#include <cmath>

namespace VtMediaLib {

// General form: the value type's own equality, and its own product with a
// double and sum (points, rectangles, colours, audio positions, matrices each
// decide the precision of their components there).
template <class T> struct InterpolationTraits {
    static bool equal(const T& a, const T& b) { return a == b; }

    // a weighted by (1 - s) plus b weighted by s; b is scaled first.
    static T blend(const T& a, const T& b, double s) {
        T scaledB = b * s;
        T scaledA = a * (1.0 - s);
        return scaledA + scaledB;
    }
};

template <> struct InterpolationTraits<double> {
    static bool equal(double a, double b) { return a == b; }
    static double blend(double a, double b, double s) { return (1.0 - s) * a + s * b; }
};

template <> struct InterpolationTraits<float> {
    static bool equal(float a, float b) { return a == b; }
    // Computed in double from the two floats and narrowed once at the end.
    static float blend(float a, float b, double s) {
        return static_cast<float>(static_cast<double>(a) * (1.0 - s) + static_cast<double>(b) * s);
    }
};

template <> struct InterpolationTraits<int> {
    static bool equal(int a, int b) { return a == b; }
    // Truncated toward zero, not rounded: 0 to -3 at one half gives -1.
    static int blend(int a, int b, double s) {
        return static_cast<int>(std::trunc(static_cast<double>(a) * (1.0 - s) + static_cast<double>(b) * s));
    }
};

} // namespace VtMediaLib

/*
 * Arithmetic that turns a drag from a to b into a parameter's new value. The plain functions add,
 * subtract or scale by the drag's x or y part; the clamps, the point mapping and the arrow head
 * limit call another edit function and adjust its input or result. Nothing is remembered between
 * calls, so the result depends on the arguments alone.
 */
#include "editor/core/callouts/ControlPointEditFuncs.h"

#include <algorithm>
#include <cmath>

namespace VtEditor::ControlPointEditFuncs {

namespace {
double dx(Point const& a, Point const& b) {
    return b.x() - a.x();
}
double dy(Point const& a, Point const& b) {
    return b.y() - a.y();
}
// Shrinking a radius past zero stops here, so it stays positive and can grow again by later drags.
constexpr double kSmallestRadius = 0.1;
} // namespace

double xEditor(Point const& a, Point const& b, double v, int) {
    return v + dx(a, b);
}
// With y upward, a drag up lowers the value: from y 10 to y 15, a value of 3 becomes -2.
double yEditor(Point const& a, Point const& b, double v, int) {
    return v - dy(a, b);
}
double positiveXEdit(Point const& a, Point const& b, double v, int) {
    return v + dx(a, b);
}
double positiveYEdit(Point const& a, Point const& b, double v, int) {
    return v - dy(a, b);
}
double negativeXEdit(Point const& a, Point const& b, double v, int) {
    return v - dx(a, b);
}
double negativeYEdit(Point const& a, Point const& b, double v, int) {
    return v + dy(a, b);
}
double halfNegativeXEdit(Point const& a, Point const& b, double v, int) {
    return v - 0.5 * dx(a, b);
}
// The drag is divided by s before it counts: with s 2 and v 5, a dx of 10 gives 10, while a dx of
// -20 would give -5 and yields 0.1. s must not be 0.
double positiveXRadiusEdit(Point const& a, Point const& b, double v, double s) {
    return std::max(dx(a, b) / s + v, kSmallestRadius);
}
double positiveYRadiusEdit(Point const& a, Point const& b, double v, double s) {
    return std::max(v - dy(a, b) / s, kSmallestRadius);
}
double negativeXRadiusEdit(Point const& a, Point const& b, double v, double s) {
    return std::max(v - dx(a, b) / s, kSmallestRadius);
}
double negativeYRadiusEdit(Point const& a, Point const& b, double v, double s) {
    return std::max(dy(a, b) / s + v, kSmallestRadius);
}
// Dragging from x 40 to x 50 turns 100 into 125. Crossing the centre line makes the ratio, and so
// the result, change sign.
double multiplyXRatio(Point const& a, Point const& b, double v, int) {
    return (b.x() / a.x()) * v;
}
double multiplyYRatio(Point const& a, Point const& b, double v, int) {
    return (b.y() / a.y()) * v;
}
// The inverse of multiplyXRatio: the same drag from 40 to 50 turns 100 into 80, so a product of
// two parameters edited by this pair is kept.
double divideXRatio(Point const& a, Point const& b, double v, int) {
    return v / (b.x() / a.x());
}
double divideYRatio(Point const& a, Point const& b, double v, int) {
    return v / (b.y() / a.y());
}
double cosPositiveXEdit(double angle, double k, Point const& a, Point const& b, double v) {
    return dx(a, b) * 0.5 * std::cos(angle) * k + v;
}
double sinPositiveXEdit(double angle, double k, Point const& a, Point const& b, double v) {
    return dx(a, b) * 0.5 * std::sin(angle) * k + v;
}

// Despite the name, x is the lower bound here. The inner function is called with flags 0, so one
// that reads flags behaves as if none were set.
double maxClampFunc(ControlPointEditFunc const& f, double x, Point const& a, Point const& b, double v) {
    return std::max(f(a, b, v, 0), x);
}
double minClampFunc(ControlPointEditFunc const& f, double x, Point const& a, Point const& b, double v) {
    return std::min(f(a, b, v, 0), x);
}

ControlPointEditFunc maxClamp(ControlPointEditFunc f, double x) {
    // The closure owns its copy of f, so it may outlive the function passed in.
    return [f = std::move(f), x](Point const& a, Point const& b, double v, int) {
        return maxClampFunc(f, x, a, b, v);
    };
}
ControlPointEditFunc minClamp(ControlPointEditFunc f, double x) {
    return [f = std::move(f), x](Point const& a, Point const& b, double v, int) {
        return minClampFunc(f, x, a, b, v);
    };
}

// Only the two points are mapped; v and the result stay in the parameter's own units.
double pointTransformingFunc(ControlPointEditFunc const& f, VtMediaLib::TransformMatrix const& m,
                             Point const& a, Point const& b, double v) {
    return f(m * a, m * b, v, 0);
}

double rectrxLimitedXEdit(double rx, ControlPointEditFunc const& f, Point const& a, Point const& b,
                          double v) {
    // r is the tail end after the drag and d the distance from the old tail end to the head's
    // base, measured towards the centre.
    double const r = f(a, b, rx, 0);
    double const d = rx > 0 ? rx - v : v - rx;
    // With rx 50, v 30 and a tail dragged to 60, d is 20 and the base becomes 40. Dragged to 5, r
    // - d would be -15, so the base stops at -5, the mirror of the tail. The new sign of r picks
    // the branch, so a tail dragged across to -60 gives -40.
    return r > 0 ? std::max(-r, r - d) : std::min(-r, r + d);
}

} // namespace VtEditor::ControlPointEditFuncs

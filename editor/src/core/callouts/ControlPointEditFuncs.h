// The edit functions of callout handles: how a drag from a to b (object coordinates) turns a
// parameter's start value v into its new value, and the combinators that clamp a function or
// evaluate it in another coordinate space. Free functions without state; any thread.
#pragma once

#include "editor/core/callouts/ControlPointInfo.h"
#include "medialib/datatypes/TransformMatrix.h"

namespace VtEditor::ControlPointEditFuncs {

using VtMediaLib::Point;

// dx = b.x - a.x, dy = b.y - a.y; flags are ignored.
double xEditor(Point const& a, Point const& b, double v, int flags);           // v + dx
double yEditor(Point const& a, Point const& b, double v, int flags);           // v - dy
double positiveXEdit(Point const& a, Point const& b, double v, int flags);     // v + dx
double positiveYEdit(Point const& a, Point const& b, double v, int flags);     // v - dy
double negativeXEdit(Point const& a, Point const& b, double v, int flags);     // v - dx
double negativeYEdit(Point const& a, Point const& b, double v, int flags);     // v + dy
double halfNegativeXEdit(Point const& a, Point const& b, double v, int flags); // v - dx / 2
// Radii never below 0.1; s is the divisor fixed when the handle is built.
double positiveXRadiusEdit(Point const& a, Point const& b, double v, double s); // dx / s + v
double positiveYRadiusEdit(Point const& a, Point const& b, double v, double s); // v - dy / s
double negativeXRadiusEdit(Point const& a, Point const& b, double v, double s); // v - dx / s
double negativeYRadiusEdit(Point const& a, Point const& b, double v, double s); // dy / s + v
// The ratio of the new and old distance from the centre line.
double multiplyXRatio(Point const& a, Point const& b, double v, int flags); // b.x / a.x * v
double multiplyYRatio(Point const& a, Point const& b, double v, int flags); // b.y / a.y * v
double divideXRatio(Point const& a, Point const& b, double v, int flags);   // v / (b.x / a.x)
double divideYRatio(Point const& a, Point const& b, double v, int flags);   // v / (b.y / a.y)
// Half the horizontal drag along a turned axis, times k.
double cosPositiveXEdit(double angle, double k, Point const& a, Point const& b, double v);
double sinPositiveXEdit(double angle, double k, Point const& a, Point const& b, double v);

// max(f(a, b, v, 0), x) and min(f(a, b, v, 0), x). A range [lo, hi] is minClamp(maxClamp(f, lo), hi).
ControlPointEditFunc maxClamp(ControlPointEditFunc f, double x);
ControlPointEditFunc minClamp(ControlPointEditFunc f, double x);
double maxClampFunc(ControlPointEditFunc const& f, double x, Point const& a, Point const& b, double v);
double minClampFunc(ControlPointEditFunc const& f, double x, Point const& a, Point const& b, double v);
// f evaluated on the drag's points mapped by m.
double pointTransformingFunc(ControlPointEditFunc const& f, VtMediaLib::TransformMatrix const& m,
                             Point const& a, Point const& b, double v);
// The arrow head's base after a drag of the tail end: it keeps its place but never passes the tail.
double rectrxLimitedXEdit(double rx, ControlPointEditFunc const& f, Point const& a, Point const& b, double v);

} // namespace VtEditor::ControlPointEditFuncs

// The callout geometry of VectorNodeUtil: scale transforms, extents, the
// vertical range, the arrow's shaft and the rectangles that hold a callout's text.
#include "medialib/datatypes/Ellipse.h"
#include "medialib/datatypes/Point.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "medialib/vector/detail/VectorNodeWalk.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace VtMediaLib {

namespace {

using Node = VectorNode const*;
using MinMax = std::pair<double, double>;
using RangeList = std::vector<MinMax>;
using RangeFunction = void (*)(Node, RationalTime, RangeList&);

// The negative sizes set this apart from anything transformRect builds, whose width and height are
// a maximum minus a minimum, so a caller can tell "no rectangle" from an empty one.
Rect<double> const kNoRect(0, 0, -1, -1);

// A shape's own parameter: read on that node alone, never below it.
double ownValue(Node node, std::string const& name, RationalTime t) {
    // VectorNodeWalk::doubleValue also searches the children; here a shape that lacks the
    // parameter throws instead of borrowing a child's value of the same name.
    std::shared_ptr<Parameter<double> const> const parameter = node->parameter<double>(name);
    if (!parameter)
        throw std::runtime_error("parameter not found");
    return parameter->valueAtTime(t);
}

// A node of another kind gives the default-constructed matrix, which must act as the identity for
// the product in recursiveVectorNodesTransform to hold.
TransformMatrix calcNodeTransform(Node node, RationalTime t) {
    TransformMatrix transform;
    if (node->kind() == "scale") {
        transform.at(0, 0) = VectorNodeWalk::doubleValue(node, "scale-x", t);
        transform.at(1, 1) = VectorNodeWalk::doubleValue(node, "scale-y", t);
    }
    return transform;
}

// The root's matrix stands leftmost, so the innermost scale meets a point first. The climb goes to
// the real root even when a caller asks about a subtree: a "scale" of 2 above another of 3 gives 6
// for shapes below both, wherever the query started.
TransformMatrix recursiveVectorNodesTransform(Node node, RationalTime t) {
    Node const parent = node->parent();
    if (parent == nullptr)
        return calcNodeTransform(node, t);
    return recursiveVectorNodesTransform(parent, t) * calcNodeTransform(node, t);
}

// Serves positions and lengths alike, because the matrices built here only scale: a centre and a
// radius are both just multiplied. A translation in the matrix would shift the radii too.
double xTransformer(TransformMatrix const& m, double v) {
    return (m * Point(v, 0, 0)).x();
}

double yTransformer(TransformMatrix const& m, double v) {
    return (m * Point(0, v, 0)).y();
}

// Adds at most one range, in drawing coordinates, and ignores nodes of other kinds. With
// "center-x" 10, "radius-x" 4 and a scale of 2 above, c is 20, r is 8 and the range is (12, 28).
// An arrow is taken as symmetric about its origin; "fleche-x" plays no part.
void calcXRanges(Node node, RationalTime t, RangeList& ranges) {
    std::string const kind = node->kind();
    TransformMatrix const m = recursiveVectorNodesTransform(node, t);
    if (kind == "ellipse" || kind == "rrect") {
        double const c = xTransformer(m, ownValue(node, "center-x", t));
        double const r = xTransformer(m, ownValue(node, "radius-x", t));
        ranges.emplace_back(c - r, c + r);
    } else if (kind == "arrow") {
        double const w = xTransformer(m, ownValue(node, "rect-rx", t));
        ranges.emplace_back(-w, w);
    } else if (kind == "point") {
        double const x = xTransformer(m, ownValue(node, "point-x", t));
        ranges.emplace_back(x, x);
    }
}

// Keeps the signature of calcXRanges, since both are passed to calcMinMaxPair as a RangeFunction;
// a shape kind added to one is missing from the other extent until it is added here too.
void calcYRanges(Node node, RationalTime t, RangeList& ranges) {
    std::string const kind = node->kind();
    TransformMatrix const m = recursiveVectorNodesTransform(node, t);
    if (kind == "ellipse" || kind == "rrect") {
        double const c = yTransformer(m, ownValue(node, "center-y", t));
        double const r = yTransformer(m, ownValue(node, "radius-y", t));
        ranges.emplace_back(c - r, c + r);
    } else if (kind == "arrow") {
        double const h = yTransformer(m, ownValue(node, "rect-ry", t));
        ranges.emplace_back(-h, h);
    } else if (kind == "point") {
        double const y = yTransformer(m, ownValue(node, "point-y", t));
        ranges.emplace_back(y, y);
    }
}

MinMax minMaxer(MinMax const& a, MinMax const& b) {
    return MinMax(std::min(a.first, b.first), std::max(a.second, b.second));
}

// The fold starts from an inverted range, so the first real range replaces both ends. With no
// shapes the inverted start itself is returned, and callers have to cope with first being greater
// than second.
MinMax calcMinMaxPair(RangeFunction rangeFunction, Node node, RationalTime t) {
    RangeList ranges;
    VectorNodeWalk::crawl(node, [&](Node visited) { rangeFunction(visited, t, ranges); });
    MinMax const start(std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest());
    return std::accumulate(ranges.begin(), ranges.end(), start, minMaxer);
}

// Padding is optional, unlike the shape parameters, and is read on the queried node alone. It is
// added as it stands, without the scales above the node.
double calcRectPadding(Node node, RationalTime t) {
    std::shared_ptr<Parameter<double> const> const padding = node->parameter<double>("rect-padding");
    return padding ? padding->valueAtTime(t) : 0.0;
}

// The extent is symmetric about the origin, so the farther end decides: a range of (12, 28) with
// padding 2 gives 2 * (28 + 2) = 60, not 16 plus padding. Without shapes both ends have the size
// of the largest double, and doubling that overflows to infinity.
double calcMinMaxDistance(RangeFunction rangeFunction, Node node, RationalTime t) {
    MinMax const range = calcMinMaxPair(rangeFunction, node, t);
    double const padding = calcRectPadding(node, t);
    return 2 * (std::max(std::fabs(range.first), std::fabs(range.second)) + padding);
}

Point transformPoint(TransformMatrix const& m, Point const& p) {
    return m * p;
}

// Two opposite corners are enough because the matrices keep the sides parallel to the axes.
// Sorting them again matters for a negative scale: x 1 to 4 under a scale of -1 maps to -1 and -4,
// giving x = -4 and width 3.
Rect<double> transformRect(TransformMatrix const& m, Rect<double> const& r) {
    Point const a = transformPoint(m, Point(r.x(), r.y(), 0));
    Point const b = transformPoint(m, Point(r.x() + r.width(), r.y() + r.height(), 0));
    double const x = std::min(a.x(), b.x());
    double const y = std::min(a.y(), b.y());
    return Rect<double>(x, y, std::max(a.x(), b.x()) - x, std::max(a.y(), b.y()) - y);
}

// Scales about the origin of the coordinates, not the rectangle's own centre; a rectangle centred
// on the origin therefore stays centred.
Rect<double> scaledRect(Rect<double> const& r, double s) {
    return Rect<double>(r.x() * s, r.y() * s, r.width() * s, r.height() * s);
}

bool rectContainsAPoint(Rect<double> const& r, std::vector<Point> const& points) {
    return std::any_of(points.begin(), points.end(),
                       [&r](Point const& p) { return r.containsPoint(p.x(), p.y()); });
}

// Takes direct children of kind "point" and skips the rest. The matrix passed in already covers
// the polygon and everything above it, so the points need no transform of their own.
std::vector<Point> calcPolygonPoints(Node polygon, TransformMatrix const& m, RationalTime t) {
    std::vector<Point> points;
    for (refcount_ptr<VectorNode const> const& child : polygon->children()) {
        if (child->kind() != "point")
            continue;
        points.push_back(transformPoint(
            m, Point(ownValue(child.get(), "point-x", t), ownValue(child.get(), "point-y", t), 0)));
    }
    return points;
}

// The largest rectangle of aspect 2:1 (before the scale above the polygon)
// centred on the polygon's origin that holds none of its vertices. Only the
// vertices count, not the sides.
Rect<double> calcPolygonInsetRect(Node polygon, RationalTime t) {
    TransformMatrix const m = recursiveVectorNodesTransform(polygon, t);
    std::vector<Point> const vertices = calcPolygonPoints(polygon, m, t);
    // The base goes through the same matrix as the vertices, so all later tests compare like with
    // like in drawing coordinates.
    Rect<double> const base = transformRect(m, Rect<double>(-2, -1, 4, 2));

    double hi = 1;
    // Doubling finds a scale that is too large, then bisection narrows it. For a lone vertex at
    // (10.6, 3) without scaling, hi runs 1, 2, 4, 8 and stops, as the rectangle then reaches x =
    // 16. From lo = 4 the tries are 6, 5, 5.5, 5.25 and 5.375, ending with lo = 5.25 and a
    // rectangle of 21 by 10.5.
    while (!rectContainsAPoint(scaledRect(base, hi), vertices)) {
        // No vertex (or none that any rectangle reaches): there is no bound to find.
        if (!std::isfinite(2 * hi))
            return kNoRect;
        hi = 2 * hi;
    }
    double lo = hi / 2;
    // Five halvings shrink the gap from hi / 2 to hi / 64, which bounds the work and sets the
    // precision.
    for (int step = 0; step < 5; ++step) {
        double const mid = (hi + lo) / 2;
        if (rectContainsAPoint(scaledRect(base, mid), vertices))
            hi = mid;
        else
            lo = mid;
    }
    // The lower bound is returned because hi is at all times a scale at which a vertex lies
    // inside.
    return scaledRect(base, lo);
}

// The rectangle starts "rect-rx" to the left of the origin and ends at "fleche-x", hence the width
// fx + rx. With "rect-rx" 5, "fleche-x" 20 and "fleche-ry" 3 it is (-5, -3, 25, 6) before scaling.
Rect<double> shaftRect(Node arrow, RationalTime t) {
    double const fx = VectorNodeWalk::doubleValue(arrow, "fleche-x", t);
    double const fy = VectorNodeWalk::doubleValue(arrow, "fleche-ry", t);
    double const rx = VectorNodeWalk::doubleValue(arrow, "rect-rx", t);
    return transformRect(recursiveVectorNodesTransform(arrow, t), Rect<double>(-rx, -fy, fx + rx, 2 * fy));
}

// Needs a non-null node. The result is a plain pointer that does not keep the node alive.
Node firstNodeOfKind(Node node, std::string const& kind) {
    if (node->kind() == kind)
        return node;
    for (refcount_ptr<VectorNode const> const& child : node->children()) {
        if (Node found = firstNodeOfKind(child.get(), kind))
            return found;
    }
    return nullptr;
}

} // namespace

TransformMatrix VectorNodeUtil::vectorNodesTransform(ConstNodePtr node, RationalTime t) {
    return recursiveVectorNodesTransform(node.get(), t);
}

double VectorNodeUtil::calcWidth(ConstNodePtr node, RationalTime t) {
    return calcMinMaxDistance(calcXRanges, node.get(), t);
}

double VectorNodeUtil::calcHeight(ConstNodePtr node, RationalTime t) {
    return calcMinMaxDistance(calcYRanges, node.get(), t);
}

// Unlike calcHeight this is neither made symmetric nor padded.
std::pair<double, double> VectorNodeUtil::findYMinAndMax(ConstNodePtr node, RationalTime t) {
    return calcMinMaxPair(calcYRanges, node.get(), t);
}

Rect<double> VectorNodeUtil::arrowShaftRect(ConstNodePtr node, RationalTime t) {
    return shaftRect(node.get(), t);
}

Rect<double> VectorNodeUtil::calcTextRect(ConstNodePtr node, RationalTime t) {
    // Only the first box in pre-order counts. Its parent may lie outside the given subtree: when
    // the node passed in is the box itself, the shape is the node above it.
    Node const box = node ? firstNodeOfKind(node.get(), "rtf-textbox") : nullptr;
    Node const shape = box ? box->parent() : nullptr;
    if (shape == nullptr)
        return kNoRect;

    std::string const kind = shape->kind();
    if (kind == "ellipse") {
        double const cx = VectorNodeWalk::doubleValue(shape, "center-x", t);
        double const cy = VectorNodeWalk::doubleValue(shape, "center-y", t);
        double const rx = VectorNodeWalk::doubleValue(shape, "radius-x", t);
        double const ry = VectorNodeWalk::doubleValue(shape, "radius-y", t);
        double const ratio = VectorNodeWalk::doubleValue(shape, "textrect-ratio", t);
        // No scale is applied on this path, whereas the arrow and polygon results have passed
        // through the transforms above them.
        return Ellipse(cx, cy, rx, ry).insetRect(ratio);
    }
    if (kind == "arrow")
        return shaftRect(shape, t);
    if (kind == "polygon")
        return calcPolygonInsetRect(shape, t);
    // A box below an unexpected kind is logged, while a tree without a box returns the same
    // rectangle silently.
    VtLog::warn("PreviewUtil::calcCalloutTextRect unknown rtf-textbox parent:", kind);
    return kNoRect;
}

} // namespace VtMediaLib

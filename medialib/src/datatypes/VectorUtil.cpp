/*
 * Computes lengths, normals and scaled vectors, and builds crossing and containment tests from
 * orientation signs. The quad tests are layered: two quads are compared edge against edge, and
 * containment is consulted once no edges cross. Corners are walked by index as a closed loop, so
 * at(0) to at(3) must follow the outline.
 */
#include "medialib/datatypes/VectorUtil.h"

#include <cmath>

namespace VtMediaLib {

namespace {

// Strict counter-clockwise test: collinear points are never counter-clockwise,
// which is what makes touching segments count as not crossing.
bool ccw(Point const& a, Point const& b, Point const& c) {
    return (c.y() - a.y()) * (b.x() - a.x()) > (b.y() - a.y()) * (c.x() - a.x());
}

// Positive when p lies left of the directed edge, negative when right, zero on its line, with y
// pointing up.
double crossZ(Point const& edgeStart, Point const& edgeEnd, Point const& p) {
    return VectorUtil::crossProduct(edgeEnd - edgeStart, p - edgeStart).z();
}

} // namespace

double VectorUtil::length(Point const& v) {
    return std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z());
}

void VectorUtil::normalize(Point& v) {
    double const len = length(v);
    v = Point(v.x() / len, v.y() / len, v.z() / len);
}

double VectorUtil::dotProduct(Point const& a, Point const& b) {
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

Point VectorUtil::crossProduct(Point const& a, Point const& b) {
    return Point(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x());
}

Point VectorUtil::createVector(Point const& from, Point const& to) {
    return to - from;
}

Point VectorUtil::midPoint(Point const& a, Point const& b) {
    return Point((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, (a.z() + b.z()) / 2);
}

// Scales v by d / length: for v = (3, 4, 0) and d = 2 the factor is 0.4, giving (1.2, 1.6, 0).
Point VectorUtil::pointAlongVectorFromStart(Point const& v, double d) {
    return v * (d / length(v));
}

// The result is still measured from the start of v: (3, 4, 0) with d = 2 gives factor 0.6 and
// (1.8, 2.4, 0). A d beyond the length turns the factor negative.
Point VectorUtil::pointAlongVectorFromEnd(Point const& v, double d) {
    return v * (1.0 - d / length(v));
}

Point VectorUtil::computeNormal(Point const& a, Point const& b) {
    Point n = crossProduct(a, b);
    normalize(n);
    return n;
}

Point VectorUtil::computeNormal(Quad const& quad) {
    // Both edges run towards bottomLeft; the two reversals cancel, so the normal equals that of
    // bottomRight and topLeft seen from bottomLeft.
    return computeNormal(quad.bottomLeft() - quad.bottomRight(), quad.bottomLeft() - quad.topLeft());
}

Point VectorUtil::intersectionOfRayWithPlane(Point const& origin, Point const& direction, Quad const& quad) {
    Point const p0 = quad.bottomLeft();
    Point const n = computeNormal(createVector(p0, quad.bottomRight()), createVector(p0, quad.topLeft()));
    // The normal's sign cancels in the quotient. From z = 5 along (0, 0, -1) to the plane z = 0, t
    // is 5.
    double const t = dotProduct(p0 - origin, n) / dotProduct(direction, n);
    return origin + direction * t;
}

bool VectorUtil::linesIntersect2D(Point const& p1, Point const& p2, Point const& p3, Point const& p4) {
    // Each segment's ends must lie on different sides of the other; one test alone would accept
    // segments whose extensions merely meet.
    return ccw(p1, p3, p4) != ccw(p2, p3, p4) && ccw(p1, p2, p3) != ccw(p1, p2, p4);
}

bool VectorUtil::lineIntersectsQuad2D(Point const& p1, Point const& p2, Quad const& quad) {
    for (unsigned i = 0; i < 4; ++i) {
        if (linesIntersect2D(p1, p2, quad.at(i), quad.at((i + 1) % 4)))
            return true;
    }
    return false;
}

bool VectorUtil::quadContainsPoint(Quad const& quad, Point const& p) {
    // Same-side test: p is inside when it lies on the same side of every
    // edge as it does of the first one.
    double const side = crossZ(quad.at(0), quad.at(1), p) > 0 ? 1.0 : -1.0;
    for (unsigned i = 1; i < 4; ++i) {
        // A zero here, p on the line of a later edge, counts as outside.
        if (crossZ(quad.at(i), quad.at((i + 1) % 4), p) * side <= 0)
            return false;
    }
    return true;
}

bool VectorUtil::quadInsideOfQuad(Quad const& a, Quad const& b) {
    for (unsigned i = 0; i < 4; ++i) {
        // One corner of a inside b is enough.
        if (quadContainsPoint(b, a.at(i)))
            return true;
    }
    return false;
}

bool VectorUtil::quadsIntersect2D(Quad const& a, Quad const& b) {
    for (unsigned i = 0; i < 4; ++i) {
        if (lineIntersectsQuad2D(a.at(i), a.at((i + 1) % 4), b))
            return true;
    }
    // With no edges crossing, one quad may still enclose the other, so both directions are tried.
    return quadInsideOfQuad(a, b) || quadInsideOfQuad(b, a);
}

} // namespace VtMediaLib

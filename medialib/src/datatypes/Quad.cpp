/*
 * Builds the corner array and derives edge middles, centre and bounds from it at each call.
 * Nothing is cached, so moving a corner needs no follow-up step. The edge middles and glAt rely on
 * the corner order, while the bounds look at all four corners and hold for any order.
 */
#include "medialib/datatypes/Quad.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace VtMediaLib {

namespace {

Point midpoint(Point const& a, Point const& b) {
    return (a + b) / 2.0;
}

} // namespace

Quad::Quad(Point const& bottomLeft, Point const& topLeft, Point const& topRight, Point const& bottomRight)
    : m_corners{bottomLeft, topLeft, topRight, bottomRight} {}

Quad::Quad(Rect<double> const& r)
    : m_corners{Point(r.x(), r.y(), 0), Point(r.x(), r.maxY(), 0), Point(r.maxX(), r.maxY(), 0),
                Point(r.maxX(), r.y(), 0)} {}

Quad Quad::centeredRect(double w, double h) {
    // For w = 4 and h = 2 corner 0 is (2,1), so bottomLeft() of this quad returns its largest x
    // and y.
    return Quad(Point(w / 2, h / 2, 0), Point(w / 2, -h / 2, 0), Point(-w / 2, -h / 2, 0),
                Point(-w / 2, h / 2, 0));
}

std::string Quad::description() const {
    return std::string();
}

Point Quad::glAt(int i) const {
    // Swaps corners 1 and 3, which walks the same outline in the opposite direction.
    switch (i) {
    case 0:
        return m_corners[0];
    case 1:
        return m_corners[3];
    case 2:
        return m_corners[2];
    case 3:
        return m_corners[1];
    default:
        return Point();
    }
}

Point Quad::leftMid() const {
    return midpoint(bottomLeft(), topLeft());
}
Point Quad::topMid() const {
    return midpoint(topLeft(), topRight());
}
Point Quad::rightMid() const {
    return midpoint(topRight(), bottomRight());
}
Point Quad::bottomMid() const {
    return midpoint(bottomRight(), bottomLeft());
}

Point Quad::center() const {
    // Each coordinate comes out as the average over all four corners: x values 0, 0, 4, 8 give
    // edge middles 2 and 4 and a centre x of 3. The z is set to 0 whatever the corners hold.
    return Point(midpoint(topMid(), bottomMid()).x(), midpoint(leftMid(), rightMid()).y(), 0);
}

double Quad::minX() const {
    // A rotated or mirrored quad can have its smallest x at any corner, so none can be left out.
    return std::min({m_corners[0].x(), m_corners[1].x(), m_corners[2].x(), m_corners[3].x()});
}
double Quad::minY() const {
    return std::min({m_corners[0].y(), m_corners[1].y(), m_corners[2].y(), m_corners[3].y()});
}
double Quad::maxX() const {
    return std::max({m_corners[0].x(), m_corners[1].x(), m_corners[2].x(), m_corners[3].x()});
}
double Quad::maxY() const {
    return std::max({m_corners[0].y(), m_corners[1].y(), m_corners[2].y(), m_corners[3].y()});
}

Rect<double> Quad::boundingRect() const {
    return Rect<double>(minX(), minY(), maxX() - minX(), maxY() - minY());
}

Rect<int> Quad::boundingRectInt() const {
    // The size is measured from the floored origin, not by rounding the width. For x from 0.4 to
    // 2.2 this gives origin 0 and width 3; rounding the width 1.8 up to 2 would stop short of 2.2.
    double const x = std::floor(minX());
    double const y = std::floor(minY());
    return Rect<int>(static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::ceil(maxX()) - x),
                     static_cast<int>(std::ceil(maxY()) - y));
}

void Quad::offset(Point const& p) {
    for (Point& corner : m_corners)
        corner += p;
}

std::ostream& operator<<(std::ostream& os, Quad const& q) {
    return os << q.at(0) << ' ' << q.at(1) << ' ' << q.at(2) << ' ' << q.at(3);
}

} // namespace VtMediaLib

/*
 * Holds the longer vector operations and the text form of a point. The compound operators assign
 * the result of the binary ones, and normalize() divides through them, so each formula stands in
 * one place.
 */
#include "medialib/datatypes/Point.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace VtMediaLib {

std::string Point::description() const {
    return std::string();
}

Point& Point::operator+=(Point const& p) {
    return *this = *this + p;
}
Point& Point::operator-=(Point const& p) {
    return *this = *this - p;
}
Point& Point::operator*=(double f) {
    return *this = *this * f;
}
Point& Point::operator/=(double f) {
    return *this = *this / f;
}

// The order of the operands matters: (1,0,0) with (0,1,0) gives (0,0,1), and swapping them gives
// (0,0,-1).
Point Point::crossProduct(Point const& p) const {
    return Point(m_y * p.m_z - m_z * p.m_y, m_z * p.m_x - m_x * p.m_z, m_x * p.m_y - m_y * p.m_x);
}

double Point::length() const {
    return std::sqrt(lengthSquared());
}

Point& Point::normalize() {
    return *this /= length();
}

Point Point::normalized() const {
    Point copy(*this);
    return copy.normalize();
}

std::ostream& operator<<(std::ostream& os, Point const& p) {
    return os << '(' << p.x() << ',' << p.y() << ',' << p.z() << ')';
}

std::istream& operator>>(std::istream& is, Point& p) {
    char separator = 0;
    // Read into locals, so a failure halfway cannot leave p with a new x and an old y.
    double x = 0, y = 0, z = 0;
    is >> separator >> x >> separator >> y >> separator >> z >> separator;
    if (is)
        p = Point(x, y, z);
    return is;
}

} // namespace VtMediaLib

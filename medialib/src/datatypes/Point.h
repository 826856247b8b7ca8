// A point or vector in 3-D, in doubles: corners of clips on the canvas,
// keyframe values and vector arithmetic for the geometry code.
// A plain value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <iosfwd>
#include <string>

namespace VtMediaLib {

class Point : public VtObject {
public:
    Point() = default;
    Point(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    // x, y and z from the first three elements of the array.
    explicit Point(double const* xyz) : m_x(xyz[0]), m_y(xyz[1]), m_z(xyz[2]) {}

    std::string description() const override;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    double& x() { return m_x; }
    double& y() { return m_y; }
    double& z() { return m_z; }

    Point operator+(Point const& p) const { return Point(m_x + p.m_x, m_y + p.m_y, m_z + p.m_z); }
    Point operator-(Point const& p) const { return Point(m_x - p.m_x, m_y - p.m_y, m_z - p.m_z); }
    Point& operator+=(Point const& p);
    Point& operator-=(Point const& p);
    Point operator-() const { return Point(-m_x, -m_y, -m_z); }
    Point operator*(double f) const { return Point(m_x * f, m_y * f, m_z * f); }
    Point& operator*=(double f);
    Point operator/(double f) const { return Point(m_x / f, m_y / f, m_z / f); }
    Point& operator/=(double f);

    // Dot product.
    double operator*(Point const& p) const { return m_x * p.m_x + m_y * p.m_y + m_z * p.m_z; }
    Point crossProduct(Point const& p) const;

    double lengthSquared() const { return *this * *this; }
    double length() const;
    double distanceSquared(Point const& p) const { return (*this - p).lengthSquared(); }
    double distance(Point const& p) const { return (*this - p).length(); }
    // Divides by the length; a zero vector becomes not-a-number, unchecked.
    Point& normalize();
    Point normalized() const;

    bool operator==(Point const& p) const { return m_x == p.m_x && m_y == p.m_y && m_z == p.m_z; }
    bool operator!=(Point const& p) const { return !(*this == p); }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

// "(x,y,z)".
std::ostream& operator<<(std::ostream& os, Point const& p);
// Separators are read but not checked; a failed read keeps the previous point.
std::istream& operator>>(std::istream& is, Point& p);

} // namespace VtMediaLib

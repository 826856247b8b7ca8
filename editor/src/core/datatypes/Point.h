// A position in the editor's widget tree, in doubles; y grows downwards in core coordinates. A plain
// value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/Point.h"

#include <ostream>

namespace VtEditor {

class Point {
public:
    Point() = default;
    Point(double x, double y) : m_x(x), m_y(y) {}

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }

    Point operator*(double s) const { return Point(m_x * s, m_y * s); }
    Point operator-(Point const& p) const { return Point(m_x - p.m_x, m_y - p.m_y); }
    // Exact comparison of both coordinates.
    bool operator==(Point const& p) const { return m_x == p.m_x && m_y == p.m_y; }
    bool operator!=(Point const& p) const { return !(*this == p); }

    double distanceToPoint(Point const& p) const;

    // The model's point at z = 0.
    operator VtMediaLib::Point() const { return VtMediaLib::Point(m_x, m_y, 0.0); }

private:
    double m_x = 0.0;
    double m_y = 0.0;
};

// "(x,y)".
std::ostream& operator<<(std::ostream& os, Point const& p);

} // namespace VtEditor

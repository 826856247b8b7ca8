/*
 * Supplies the point's straight-line distance and its text form.
 */
#include "editor/core/datatypes/Point.h"

#include <cmath>

namespace VtEditor {

// From (1,2) to (4,6) the differences are 3 and 4, giving 5.
double Point::distanceToPoint(Point const& p) const {
    double const dx = p.m_x - m_x;
    double const dy = p.m_y - m_y;
    return std::sqrt(dx * dx + dy * dy);
}

std::ostream& operator<<(std::ostream& os, Point const& p) {
    return os << '(' << p.x() << ',' << p.y() << ')';
}

} // namespace VtEditor

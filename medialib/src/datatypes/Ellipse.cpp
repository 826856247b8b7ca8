/*
 * Works from the ellipse's equation in polar form about its centre, so the angles are true
 * directions seen from there, not the parameter of the usual cosine and sine form.
 */
#include "medialib/datatypes/Ellipse.h"

#include <cmath>
#include <numbers>

namespace VtMediaLib {

Rect<double> Ellipse::insetRect(double f) const {
    return Rect<double>(m_centerX - m_radiusX * f, m_centerY - m_radiusY * f, 2 * m_radiusX * f,
                        2 * m_radiusY * f);
}

double Ellipse::polarRadius(double theta) const {
    double const a = m_radiusY * std::cos(theta);
    double const b = m_radiusX * std::sin(theta);
    return m_radiusX * m_radiusY / std::sqrt(a * a + b * b);
}

double Ellipse::xval(double theta) const {
    return m_centerX + polarRadius(theta) * std::cos(theta);
}

double Ellipse::yval(double theta) const {
    return m_centerY + polarRadius(theta) * std::sin(theta);
}

// Each corner lies at radius/√2 from the centre on either axis: radii 4 and 3 about (0, 0) give x
// -2.83, y 2.12, width 5.66, height -4.24.
Rect<double> Ellipse::maxInsetRect() const {
    double const theta = std::atan2(-m_radiusY, m_radiusX);
    double const x1 = xval(theta), y1 = yval(theta);
    double const x2 = xval(theta + std::numbers::pi), y2 = yval(theta + std::numbers::pi);
    return Rect<double>(x2, y2, x1 - x2, y1 - y2);
}

} // namespace VtMediaLib

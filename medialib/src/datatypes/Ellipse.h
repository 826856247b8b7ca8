// An axis-aligned ellipse by centre and radii; places text inside elliptic
// callouts. A plain value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/VtObject.h"

namespace VtMediaLib {

class Ellipse : public VtObject {
public:
    Ellipse(double centerX, double centerY, double radiusX, double radiusY)
        : m_centerX(centerX), m_centerY(centerY), m_radiusX(radiusX), m_radiusY(radiusY) {}

    double centerX() const { return m_centerX; }
    double centerY() const { return m_centerY; }
    double radiusX() const { return m_radiusX; }
    double radiusY() const { return m_radiusY; }

    // The box of the ellipse's radii scaled by f, centred like the ellipse.
    Rect<double> insetRect(double f) const;
    // The point of the ellipse seen from the centre at polar angle theta (radians).
    double xval(double theta) const;
    double yval(double theta) const;
    // The largest rectangle inside the ellipse, from the points at angle
    // atan2(-radiusY, radiusX) and half a turn on; its height comes out negative.
    Rect<double> maxInsetRect() const;

private:
    double polarRadius(double theta) const;

    double m_centerX;
    double m_centerY;
    double m_radiusX;
    double m_radiusY;
};

} // namespace VtMediaLib

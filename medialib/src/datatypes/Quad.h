// The four corners of a transformed rectangle (on-screen corners of visual
// clips): 0 bottom left, 1 top left, 2 top right, 3 bottom right, y pointing up.
// A plain value: any thread may use its own copies.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/VtObject.h"

#include <array>
#include <iosfwd>
#include <string>

namespace VtMediaLib {

class Quad : public VtObject {
public:
    Quad() = default;
    Quad(Point const& bottomLeft, Point const& topLeft, Point const& topRight, Point const& bottomRight);
    explicit Quad(Rect<double> const& r);

    // A w by h quad centred on the origin, corners (w/2,h/2), (w/2,-h/2),
    // (-w/2,-h/2), (-w/2,h/2): the rectangle order turned by half a turn.
    static Quad centeredRect(double w, double h);

    std::string description() const override;

    // The caller keeps i within 0 to 3.
    Point const& at(int i) const { return m_corners[static_cast<std::size_t>(i)]; }
    void setAt(int i, Point const& p) { m_corners[static_cast<std::size_t>(i)] = p; }
    // Corners in drawing order: bottom left, bottom right, top right, top
    // left; any other index gives the origin.
    Point glAt(int i) const;

    Point const& bottomLeft() const { return m_corners[0]; }
    Point const& topLeft() const { return m_corners[1]; }
    Point const& topRight() const { return m_corners[2]; }
    Point const& bottomRight() const { return m_corners[3]; }

    Point leftMid() const;
    Point topMid() const;
    Point rightMid() const;
    Point bottomMid() const;
    Point center() const;

    double minX() const;
    double minY() const;
    double maxX() const;
    double maxY() const;
    Rect<double> boundingRect() const;
    // Whole pixels covering the quad: floor of the minima, ceil of the maxima.
    Rect<int> boundingRectInt() const;

    void offset(Point const& p);

private:
    std::array<Point, 4> m_corners;
};

// The four corners in point form, bottom left first, separated by single spaces.
std::ostream& operator<<(std::ostream& os, Quad const& q);

} // namespace VtMediaLib

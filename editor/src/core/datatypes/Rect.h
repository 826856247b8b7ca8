// A rectangle of the editor's widget tree: x (left), y (top), width and height in doubles, with the
// editing operations widgets need. It is the model's rectangle of doubles, so it goes wherever the
// model expects one. A plain value.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"

namespace VtEditor {

class Rect : public VtMediaLib::Rect<double> {
public:
    Rect() = default;
    Rect(double x, double y, double width, double height) : VtMediaLib::Rect<double>(x, y, width, height) {}
    Rect(VtMediaLib::Rect<double> const& r) : VtMediaLib::Rect<double>(r) {}

    double left() const { return x(); }
    double top() const { return y(); }
    double right() const { return x() + width(); }
    double bottom() const { return y() + height(); }
    Point topLeft() const { return Point(x(), y()); }

    // Keep the size.
    void moveTo(double nx, double ny) { assign(nx, ny, width(), height()); }
    void moveTo(Point const& p) { moveTo(p.x(), p.y()); }
    void moveTopTo(double ny) { assign(x(), ny, width(), height()); }

    void setWidth(double w) { assign(x(), y(), w, height()); }
    void setHeight(double h) { assign(x(), y(), width(), h); }
    // Move the left edge; the right edge stays.
    void setX(double nx) { assign(nx, y(), x() + width() - nx, height()); }
    // Move the top edge; the bottom edge stays. setY is the same operation.
    void setTop(double ny) { assign(x(), ny, width(), y() + height() - ny); }
    void setY(double ny) { setTop(ny); }
    // The top stays.
    void setBottom(double b) { assign(x(), y(), width(), b - y()); }

    // All four edges count as inside.
    bool contains(Point const& p) const {
        return left() <= p.x() && p.x() <= right() && top() <= p.y() && p.y() <= bottom();
    }
    // Touching edges count as overlap.
    bool xOverLap(Rect const& r) const {
        return (r.x() >= x() && r.x() <= x() + width()) || (r.x() <= x() && x() <= r.x() + r.width());
    }
    bool yOverLap(Rect const& r) const {
        return (r.y() >= y() && r.y() <= y() + height()) || (r.y() <= y() && y() <= r.y() + r.height());
    }
    bool intersects(Rect const& r) const { return xOverLap(r) && yOverLap(r); }
    // Whether r holds at least one corner of this rectangle.
    bool containsCorner(Rect const& r) const;

private:
    void assign(double nx, double ny, double w, double h) {
        VtMediaLib::Rect<double>::operator=(VtMediaLib::Rect<double>(nx, ny, w, h));
    }
};

} // namespace VtEditor

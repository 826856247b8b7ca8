/*
 * Tests a rectangle's corners against another rectangle.
 */
#include "editor/core/datatypes/Rect.h"

namespace VtEditor {

// Not symmetric: a rectangle that wholly surrounds r has no corner in it and gives false.
bool Rect::containsCorner(Rect const& r) const {
    return r.contains(Point(left(), top())) || r.contains(Point(right(), top())) ||
           r.contains(Point(right(), bottom())) || r.contains(Point(left(), bottom()));
}

} // namespace VtEditor

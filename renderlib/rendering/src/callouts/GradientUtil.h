// The two colours and the axis of the linear gradient with which callout shapes of fill style
// "gradient" are filled, derived from the one fill colour the user chose. Stateless; any thread
// that may read the drawing's model.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/refcount_ptr.h"

namespace VtMediaLib {
class VectorNode;
}

namespace VtRenderLib {

class GradientUtil {
public:
    // light and dark each receive red, green and blue: the colour moved 35 % towards white and
    // the colour darkened by 35 %.
    static void calcGradientColors(double red, double green, double blue, double* light, double* dark);
    // start and end each receive x and y in the drawing's coordinates: the vertical diameter of the
    // tree's first ellipse (through its node transform), else a vertical axis at x = 0 over the
    // drawing's height. An ellipse lacking a centre or vertical radius throws std::runtime_error.
    static void calcGradientPoints(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& tree,
                                   VtMediaLib::RationalTime t, double* start, double* end);
};

} // namespace VtRenderLib

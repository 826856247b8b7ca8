// Canvas geometry shared by the canvas's states, the callout handles and the commands that read a
// callout's text area: a callout's text rectangle, the eight resize handles of a clip's quad, and the
// scale factor and compensating translation of a handle drag. Static functions without state; any
// thread that may read the model.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <memory>

namespace VtMediaLib {
class Callout;
}

namespace VtEditor {

class PreviewUtil {
public:
    // The handles of a clip's quad, in the order of its corners; 0 is no handle.
    enum PreviewEditPlacement : int {
        NoPlacement = 0,
        BottomLeft = 4,
        LeftMid = 5,
        TopLeft = 6,
        TopMid = 7,
        TopRight = 8,
        RightMid = 9,
        BottomRight = 10,
        BottomMid = 11,
    };

    // The callout's text rectangle in its object space at a time of its own: the drawing's text
    // rectangle at the parameter time the callout's opacity keys on.
    static VtMediaLib::Rect<double>
    calcCalloutTextRectAtParametricTime(std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                        VtMediaLib::SafeRational time);

    // The corner or side middle of the quad; std::runtime_error "there is no quad point for given
    // placement" outside 4 to 11.
    static VtMediaLib::Point quadPointFromPlacement(VtMediaLib::Quad const& quad, int placement);
    // The handle across the quad; any other value unchanged.
    static int oppositePlacement(int placement);

    // The per-axis scale factor of dragging a handle from start to current while fixed stays (flag 2:
    // about the origin instead); uniform unless flag 1, side handles scaling their own axis.
    static VtMediaLib::Point calcScaleAndTranslateScaleFactor(VtMediaLib::Point const& start,
                                                              VtMediaLib::Point const& current,
                                                              VtMediaLib::Point const& fixed, int placement,
                                                              int flags);
    // Where the clip's origin goes (in its parent space, through the object matrix) when it is scaled
    // by factor about fixed; with flag 2 it stays.
    static VtMediaLib::Point calcStretchTranslation(int placement,
                                                    VtMediaLib::TransformMatrix const& objectMatrix,
                                                    VtMediaLib::Point const& fixed,
                                                    VtMediaLib::Point const& handle,
                                                    VtMediaLib::Point const& factor, int flags);
};

} // namespace VtEditor

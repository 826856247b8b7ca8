/*
 * Builds the eight resize handles around a callout's box. Each handle edits four parameters
 * together, two for size and two for the callout's translation, so a drag can resize the box and
 * shift it in one step. EdgeControlPointUnit sizes through the callout's scale and
 * ReshapingEdgeControlPointUnit through the drawing's own; both choose the parameters and the box,
 * then call edgeHandles. The remaining units forward to one of these two, and on-screen and
 * off-screen lists are built the same way.
 */
#include "editor/core/callouts/EdgeControlPointUnits.h"

#include "editor/core/preview/PreviewUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"

#include <array>

namespace VtEditor {

using namespace VtMediaLib;
using MPoint = VtMediaLib::Point;

namespace {

using DoubleParam = std::shared_ptr<Parameter<double> const>;

// placement holds a PreviewUtil placement value, which yields both the handle's point and the one
// across from it.
struct EdgeHandle {
    char const* name;
    int placement;
};

// In list order; each handle's opposite is the placement across the box.
constexpr std::array<EdgeHandle, 8> kEdgeHandles = {{
    {"edgeTopLeft", PreviewUtil::TopLeft},
    {"edgeTopRight", PreviewUtil::TopRight},
    {"edgeBottomRight", PreviewUtil::BottomRight},
    {"edgeBottomLeft", PreviewUtil::BottomLeft},
    {"edgeLeftMid", PreviewUtil::LeftMid},
    {"edgeRightMid", PreviewUtil::RightMid},
    {"edgeTopMid", PreviewUtil::TopMid},
    {"edgeBottomMid", PreviewUtil::BottomMid},
}};

// The parameters that set the size: the callout's scale, or the drawing's.
struct SizeParams {
    // One holder per axis, because the drawing's scale-x and scale-y may be found on different
    // nodes.
    ParametricHolder xHolder, yHolder;
    DoubleParam x, y;
};

// The eight handles of a w by h box centred on the origin. New values are absolute: the scale from
// the values sx and sy and the translation from the transform m, all taken when the list is built.
CalloutControlPointCalculatorUnit::ControlPointListPtr
edgeHandles(Callout const& callout, std::shared_ptr<Callout const> const& owner, SizeParams const& size,
            double w, double h, RationalTime t) {
    // Two clocks are in play: the parameters are read at t, the callout's transform at the local
    // clip time. Swapping them would sample an animated callout at the wrong moment.
    SafeRational const local = callout.fromParameterTime(callout.opacity(), t);
    double const sx = size.x->valueAtTime(t);
    double const sy = size.y->valueAtTime(t);
    // Copied into the edit functions below, so a drag keeps working from the transform at its
    // start even after the callout has moved.
    TransformMatrix const m = callout.calcTransformAtTime(&callout, local);
    // A box of 200 by 100 runs from (-100, -50) to (100, 50), which puts the origin at the
    // drawing's centre as handle points require.
    Quad const box(Rect<double>(-w / 2, -h / 2, w, h));
    ParametricHolder const calloutHolder(owner);
    DoubleParam const tx = callout.translation()->at(0);
    DoubleParam const ty = callout.translation()->at(1);

    auto list = std::make_shared<ControlPointList>();
    for (EdgeHandle const& handle : kEdgeHandles) {
        int const placement = handle.placement;
        // The reference point for both calculations: for edgeTopLeft it is the bottom right
        // corner.
        MPoint const opposite =
            PreviewUtil::quadPointFromPlacement(box, PreviewUtil::oppositePlacement(placement));
        // Captures by value, since the function is called long after this loop and its locals are
        // gone.
        auto factor = [placement, opposite](MPoint const& a, MPoint const& b, int flags) {
            return PreviewUtil::calcScaleAndTranslateScaleFactor(a, b, opposite, placement, flags);
        };
        // Uses the same factor as the size entries, with the same points and flags. Translation
        // and scale must agree, or the box would drift while it is resized.
        auto translation = [placement, opposite, m, factor](MPoint const& a, MPoint const& b, int flags) {
            return PreviewUtil::calcStretchTranslation(placement, m, opposite, a, factor(a, b, flags), flags);
        };
        ControlPointInfo info(handle.name, PreviewUtil::quadPointFromPlacement(box, placement));
        // The start value passed in is ignored in favour of sx. With sx 2 and a factor of 1.5 the
        // result is 3 however often the drag is evaluated, so moves within one drag don't
        // accumulate.
        info.addParam(size.xHolder, size.x,
                      [sx, factor](MPoint const& a, MPoint const& b, double, int flags) {
                          return sx * factor(a, b, flags).x();
                      });
        info.addParam(size.yHolder, size.y,
                      [sy, factor](MPoint const& a, MPoint const& b, double, int flags) {
                          return sy * factor(a, b, flags).y();
                      });
        // The position always belongs to the callout, even when the size entries above edit the
        // drawing. The x and y entries each compute the whole translation and take one component.
        info.addParam(calloutHolder, tx, [translation](MPoint const& a, MPoint const& b, double, int flags) {
            return translation(a, b, flags).x();
        });
        info.addParam(calloutHolder, ty, [translation](MPoint const& a, MPoint const& b, double, int flags) {
            return translation(a, b, flags).y();
        });
        list->push_back(std::move(info));
    }
    return list;
}

} // namespace

CalloutControlPointCalculatorUnit::ControlPointListPtr
EdgeControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    // width and height are asked in local clip time, while edgeHandles gets t and converts it
    // again for the transform.
    SafeRational const local = callout->fromParameterTime(callout->opacity(), t);
    ParametricHolder const holder(callout);
    // Both axes share the callout as holder; components 0 and 1 of its scale are x and y.
    SizeParams const size{holder, holder, callout->scale()->at(0), callout->scale()->at(1)};
    return edgeHandles(*callout, callout, size, callout->width(local), callout->height(local), t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
EdgeControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    // The list doesn't depend on the callout being on screen, so the same handles serve outside
    // its span.
    return calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
ReshapingEdgeControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    auto const root = callout->vectorNode()->value();
    // Each search yields the node together with its parameter; the node is needed as the holder
    // for the edit.
    auto const [xNode, xParam] = VectorNodeUtil::vectorNodeFindParameterPair<double>(root, "scale-x");
    auto const [yNode, yParam] = VectorNodeUtil::vectorNodeFindParameterPair<double>(root, "scale-y");
    // A drawing without its own scale has nothing these handles could change.
    if (!xParam || !yParam)
        return std::make_shared<ControlPointList>();
    // A drag here changes the drawing's scale and leaves the callout's own scale alone. The box is
    // therefore measured from the drawing at t, not from the callout's width and height.
    SizeParams const size{ParametricHolder(xNode), ParametricHolder(yNode), xParam, yParam};
    return edgeHandles(*callout, callout, size, VectorNodeUtil::calcWidth(root, t),
                       VectorNodeUtil::calcHeight(root, t), t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
ReshapingEdgeControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
ShapeControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    // A temporary unit is enough: the returned list holds copies and shared parameters, nothing
    // that points back to the unit.
    return ReshapingEdgeControlPointUnit().calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
ShapeControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return ReshapingEdgeControlPointUnit().calcOffMediaControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
SquareNoTextControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return EdgeControlPointUnit().calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
SquareNoTextControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    // Goes straight to the on-screen calculation, which EdgeControlPointUnit's off-screen one also
    // calls, so the two lists match.
    return EdgeControlPointUnit().calcControlPoints(callout, t);
}

} // namespace VtEditor

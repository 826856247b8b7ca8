/*
 * Builds the drag handles for callouts whose text sits in a rectangle of the drawing. Each list
 * starts as the edge unit's list and is then extended in place, so the edge handles come first.
 * For the text handles a unit looks up the drawing's parameters by name, ties each to an edit
 * function as a side record, and lets appendRectHandles place the records on the text rectangle's
 * sides and corners. Nothing is kept between calls: a list describes the callout at the time asked
 * for.
 */
#include "editor/core/callouts/TextRectControlPointUnits.h"

#include "editor/core/callouts/ControlPointEditFuncs.h"
#include "editor/core/callouts/EdgeControlPointUnits.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"

namespace VtEditor {

using namespace VtMediaLib;
namespace Edit = ControlPointEditFuncs;

// Side handles get only their own side's parameters. A corner gets two sides' worth, so one corner
// drag edits both directions through the same functions the two side handles use.
void appendRectHandles(ControlPointList& list, Quad const& quad, std::string const& prefix,
                       RectSideParams const& sides, std::vector<std::string> const& corners) {
    auto side = [&](char const* name, Point const& point, ControlPointInfo const& params) {
        ControlPointInfo info(prefix + name, point);
        info.addParams(params);
        list.push_back(info);
    };
    side("LeftMid", quad.leftMid(), sides.left);
    side("TopMid", quad.topMid(), sides.top);
    side("RightMid", quad.rightMid(), sides.right);
    side("BottomMid", quad.bottomMid(), sides.bottom);
    for (std::string const& corner : corners) {
        // Top is tested as a prefix and Left anywhere in the name. "BottomLeft" gives top false
        // and left true, so it sits on bottomLeft() and takes the bottom parameters, then the left
        // ones. A name with neither word lands on the bottom right.
        bool const top = corner.rfind("Top", 0) == 0;
        bool const left = corner.find("Left") != std::string::npos;
        Point const point =
            top ? (left ? quad.topLeft() : quad.topRight()) : (left ? quad.bottomLeft() : quad.bottomRight());
        ControlPointInfo info(prefix + corner, point);
        info.addParams(top ? sides.top : sides.bottom).addParams(left ? sides.left : sides.right);
        list.push_back(info);
    }
}

namespace {

std::vector<std::string> const kAllCorners = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};

using FoundParam = VectorNodeUtil::VectorNodeParameterPair<double>::type;

// The pair's first part becomes the holder of the parameter and the second is the parameter
// itself, which callers must test for null before using it.
FoundParam find(CalloutControlPointCalculatorUnit::CalloutPtr const& callout, std::string const& name) {
    return VectorNodeUtil::vectorNodeFindParameterPair<double>(callout->vectorNode()->value(), name);
}

ControlPointInfo sideOf(FoundParam const& found, ControlPointEditFunc const& func) {
    ControlPointInfo side;
    // A drawing without the parameter gives a handle that changes nothing.
    if (found.second)
        side.addParam(ParametricHolder(found.first), found.second, func);
    return side;
}

// Fits a four-argument radius function to the handle's edit signature by fixing its last argument
// and dropping the int. Both captures are copies, because the function outlives this call inside
// the list.
ControlPointEditFunc radiusEdit(double (*edit)(Point const&, Point const&, double, double), double s) {
    return [edit, s](Point const& a, Point const& b, double v, int) { return edit(a, b, v, s); };
}

Quad textQuad(CalloutControlPointCalculatorUnit::CalloutPtr const& callout, RationalTime t) {
    return Quad(VectorNodeUtil::calcTextRect(callout->vectorNode()->value(), t));
}

} // namespace

CalloutControlPointCalculatorUnit::ControlPointListPtr
SquareControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    auto list = calcOffMediaControlPoints(callout, t);
    auto const radiusX = find(callout, "radius-x");
    auto const radiusY = find(callout, "radius-y");
    auto const ratio = find(callout, "textrect-ratio");
    // Without the parameter the radius edits work with a ratio of 1. The value is read once, at t,
    // and is then fixed in all four functions.
    double const r = ratio.second ? ratio.second->valueAtTime(t) : 1.0;
    // Left and right edit the same radius-x, top and bottom the same radius-y; only the negative
    // or positive function tells them apart. "TopLeft" thus carries the negative radius-y edit,
    // then the negative radius-x edit.
    RectSideParams const sides{sideOf(radiusX, radiusEdit(Edit::negativeXRadiusEdit, r)),
                               sideOf(radiusY, radiusEdit(Edit::negativeYRadiusEdit, r)),
                               sideOf(radiusX, radiusEdit(Edit::positiveXRadiusEdit, r)),
                               sideOf(radiusY, radiusEdit(Edit::positiveYRadiusEdit, r))};
    appendRectHandles(*list, textQuad(callout, t), "text", sides, kAllCorners);
    return list;
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
SquareControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return EdgeControlPointUnit().calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
BlamControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    auto list = calcOffMediaControlPoints(callout, t);
    auto const scaleX = find(callout, "scale-x");
    auto const scaleY = find(callout, "scale-y");
    // Opposite sides share one function here, since no negative and positive variants are needed
    // for the ratio edits.
    RectSideParams const sides{sideOf(scaleX, Edit::multiplyXRatio), sideOf(scaleY, Edit::multiplyYRatio),
                               sideOf(scaleX, Edit::multiplyXRatio), sideOf(scaleY, Edit::multiplyYRatio)};
    // The prefix keeps these names, such as "textLeftMid", apart from names without it.
    appendRectHandles(*list, textQuad(callout, t), "text", sides, kAllCorners);
    return list;
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
BlamControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return EdgeControlPointUnit().calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
SpeechBubblinTextNoTailControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return SquareControlPointUnit().calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
SpeechBubblinTextNoTailControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout,
                                                                   RationalTime t) const {
    return SquareControlPointUnit().calcOffMediaControlPoints(callout, t);
}

} // namespace VtEditor

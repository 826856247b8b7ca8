/*
 * Computes the handles by which arrow and speech-bubble callouts are dragged, for a given time.
 * Each unit starts from the list of a more general unit, or from an empty one for the
 * one-dimensional arrow, and appends handles for parameters it finds by name in the callout's
 * drawing. A handle couples a position with parameters, each with an edit function that turns a
 * drag into a new value. The two arrow units that have a shaft share appendArrowHandles and differ
 * in the rectangle and corners they pass.
 */
#include "editor/core/callouts/ArrowControlPointUnits.h"

#include "editor/core/callouts/ControlPointEditFuncs.h"
#include "editor/core/callouts/EdgeControlPointUnits.h"
#include "editor/core/callouts/TextRectControlPointUnits.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"

#include <cmath>
#include <optional>

namespace VtEditor {

using namespace VtMediaLib;
namespace Edit = ControlPointEditFuncs;

namespace {

using FoundParam = VectorNodeUtil::VectorNodeParameterPair<double>::type;
using CalloutPtr = CalloutControlPointCalculatorUnit::CalloutPtr;

// Searches the callout's drawing by parameter name. The pair holds the node first and the
// parameter second; the second is empty when the drawing lacks the name, which valueOf and
// addFound test before using it.
FoundParam find(CalloutPtr const& callout, std::string const& name) {
    return VectorNodeUtil::vectorNodeFindParameterPair<double>(callout->vectorNode()->value(), name);
}

double valueOf(FoundParam const& found, RationalTime t, double missing = 0.0) {
    return found.second ? found.second->valueAtTime(t) : missing;
}

// A parameter the drawing lacks is skipped, so the handle itself remains but does not edit it.
void addFound(ControlPointInfo& info, FoundParam const& found, ControlPointEditFunc const& func) {
    if (found.second)
        info.addParam(ParametricHolder(found.first), found.second, func);
}

// maxClamp sets the lower bound and minClamp the upper. The upper one is applied last and wins
// when the bounds cross: with lo 0.1 and hi 0.05 the result is 0.05.
ControlPointEditFunc inRange(ControlPointEditFunc f, double lo, double hi) {
    return Edit::minClamp(Edit::maxClamp(std::move(f), lo), hi);
}

// The shaft handles over the rectangle, after `list`'s whole-object handles.
void appendArrowHandles(ControlPointList& list, CalloutPtr const& callout, RationalTime t,
                        Rect<double> const& rect, std::string const& prefix,
                        std::vector<std::string> const& corners) {
    auto const root = callout->vectorNode()->value();
    auto const flecheX = find(callout, "fleche-x");
    auto const flecheRY = find(callout, "fleche-ry");
    auto const rectRX = find(callout, "rect-rx");
    auto const rectRY = find(callout, "rect-ry");
    // Read once at t and copied into the edit functions below, so a drag is limited by the values
    // from when the handles were calculated, not by those it produces on the way.
    double const rx = valueOf(rectRX, t);
    double const ry = valueOf(rectRY, t);
    double const angle = callout->rotation()->at(2)->valueAtTime(t);
    double const csx = callout->scale()->at(0)->valueAtTime(t);
    auto const drawingScale = VectorNodeUtil::vectorNodeFindParameter<double>(root, "scale-x");
    // The drawing's own horizontal scale, 1 when it has none; csx is the callout's.
    double const nsx = drawingScale ? drawingScale->valueAtTime(t) : 1.0;
    // Undoes the drawing's scale node, or is the identity without one. A node that scales by 2
    // gives a matrix that halves, so a drag of 10 counts as 5 inside.
    auto const scaleNode = VectorNodeUtil::findFirstNodeOfKind(root, "scale");
    TransformMatrix const s =
        scaleNode ? VectorNodeUtil::vectorNodesTransform(scaleNode, t).inverse() : TransformMatrix();

    // f evaluated in the inner space of the "scale" node.
    auto inner = [s](ControlPointEditFunc f) -> ControlPointEditFunc {
        // The matrix and f are captured by value because the handles keep these functions after
        // this call has returned. The int argument is not passed on.
        return [s, f = std::move(f)](Point const& a, Point const& b, double v, int) {
            return Edit::pointTransformingFunc(f, s, a, b, v);
        };
    };
    // The whole part of rect-rx without its sign: 40.7 and -40.7 both give 40.
    double const n = std::abs(std::trunc(rx));

    RectSideParams sides;
    // One drag of the left side edits three parameters: rect-rx, fleche-x and the callout's
    // horizontal position.
    addFound(sides.left, rectRX, inner(Edit::halfNegativeXEdit));
    // Uses the same half-step edit as rect-rx above, but also hands over the captured rx as the
    // limit for fleche-x.
    addFound(sides.left, flecheX, inner([rx](Point const& a, Point const& b, double v, int) {
                 return Edit::rectrxLimitedXEdit(rx, Edit::halfNegativeXEdit, a, b, v);
             }));
    // Added without addFound, since the translation belongs to the callout and not to its drawing,
    // and so needs no search by name.
    sides.left.addParam(ParametricHolder(callout), callout->translation()->at(0),
                        inner([angle, k = nsx * csx](Point const& a, Point const& b, double v, int) {
                            // k joins both horizontal scales: 0.5 in the drawing and 2 on the
                            // callout give 1. The angle is the callout's rotation at t, so that
                            // the edit can allow for a turned callout.
                            return Edit::cosPositiveXEdit(angle, k, a, b, v);
                        }));
    // Top and bottom edit the same fleche-ry with opposite signs, so either side can resize it.
    // With rect-ry at 50 it stays between 0.1 and 50.
    addFound(sides.top, flecheRY, inRange(inner(Edit::negativeYEdit), 0.1, ry));
    // With rect-rx at 40.7, n is 40 and fleche-x stays between -39.9 and 40, so it may become
    // negative. The clamp is outside inner and therefore acts on the finished value, in the
    // parameter's own units.
    addFound(sides.right, flecheX, inRange(inner(Edit::positiveXEdit), 0.1 - n, n));
    addFound(sides.bottom, flecheRY, inRange(inner(Edit::positiveYEdit), 0.1, ry));
    appendRectHandles(list, Quad(rect), prefix, sides, corners);
}

} // namespace

CalloutControlPointCalculatorUnit::ControlPointListPtr
TextArrowControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    auto list = calcOffMediaControlPoints(callout, t);
    // The shaft handles lie over the text's rectangle, with all four corners; the arrow unit below
    // asks for the two right-hand corners.
    appendArrowHandles(*list, callout, t, VectorNodeUtil::calcTextRect(callout->vectorNode()->value(), t),
                       "text", {"TopLeft", "TopRight", "BottomLeft", "BottomRight"});
    return list;
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
TextArrowControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return EdgeControlPointUnit().calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
ArrowControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    auto list = calcOffMediaControlPoints(callout, t);
    // A drawing without an arrow has no shaft to put handles on.
    auto const arrow = VectorNodeUtil::findFirstNodeOfKind(callout->vectorNode()->value(), "arrow");
    if (arrow)
        appendArrowHandles(*list, callout, t, VectorNodeUtil::arrowShaftRect(arrow, t), "arrow",
                           {"TopRight", "BottomRight"});
    return list;
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
ArrowControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return ReshapingEdgeControlPointUnit().calcControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
SpeechBubblinControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    // Square handles come first and the tail is appended last; off the media the tail handle is
    // left out.
    auto list = SquareControlPointUnit().calcControlPoints(callout, t);
    // With point-x 20 and point-y 30 the handle stands at 20, -30. A name the drawing lacks counts
    // as 0 for the position, and its edit is left out.
    auto const pointX = find(callout, "point-x");
    auto const pointY = find(callout, "point-y");
    // The bubble keeps its tail with y growing downwards.
    ControlPointInfo tail("tailPoint", Point(valueOf(pointX, t), -valueOf(pointY, t), 0.0));
    addFound(tail, pointX, Edit::xEditor);
    addFound(tail, pointY, Edit::yEditor);
    list->push_back(tail);
    return list;
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
SpeechBubblinControlPointUnit::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    return SquareControlPointUnit().calcOffMediaControlPoints(callout, t);
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
OneDArrowControlPointUnit::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    // The starting list is empty, so the end point is the one handle of this callout.
    auto list = calcOffMediaControlPoints(callout, t);
    auto const pointX = find(callout, "point-x");
    auto const pointY = find(callout, "point-y");
    // Unlike the bubble's tail, point-y is used without a change of sign: 30 stays 30. The sign is
    // turned in the edit function instead.
    ControlPointInfo end("end-point", Point(valueOf(pointX, t), valueOf(pointY, t), 0.0));
    addFound(end, pointX, Edit::xEditor);
    addFound(end, pointY, Edit::negativeYEdit);
    list->push_back(end);
    return list;
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
OneDArrowControlPointUnit::calcOffMediaControlPoints(CalloutPtr const&, RationalTime) const {
    // An empty list and not a null pointer, because calcControlPoints appends to the result
    // without testing it.
    return std::make_shared<ControlPointList>();
}

} // namespace VtEditor

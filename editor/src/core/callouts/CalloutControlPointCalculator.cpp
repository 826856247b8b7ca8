/*
 * Finds the unit that answers for a callout by looking up the kind of its drawing's root node in a
 * fixed table, then hands it the question. Both public calculations go through unitFor,
 * unitForKind and the table, and the unit made there is dropped when the call returns.
 * calcControlPoints first decides whether the time falls within the clip and passes to the
 * off-screen calculation when it doesn't. A callout without a drawing, or with a kind the table
 * lacks, gets an empty list rather than a null pointer.
 */
#include "editor/core/callouts/CalloutControlPointCalculator.h"

#include "editor/core/callouts/ArrowControlPointUnits.h"
#include "editor/core/callouts/EdgeControlPointUnits.h"
#include "editor/core/callouts/TextRectControlPointUnits.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

#include <functional>
#include <map>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

using UnitMaker = std::function<std::unique_ptr<CalloutControlPointCalculatorUnit>()>;

// The lambda's declared return type is the base pointer through UnitMaker, so makers of different
// units fit in one map.
template <class Unit> UnitMaker maker() {
    return [] { return std::make_unique<Unit>(); };
}

// Built once, on first use, and only read after; a function-local static is safe for the render
// thread and the main thread looking up at the same time.
std::map<std::string, UnitMaker> const& kindTable() {
    // Keys must equal the root's kind exactly, case included. A key listed twice would not fail:
    // the map keeps the first entry and drops the later one.
    static std::map<std::string, UnitMaker> const table = {
        {"arrow-1d", maker<OneDArrowControlPointUnit>()},
        {"blur-rectangle", maker<SquareNoTextControlPointUnit>()},
        {"callout-arrow", maker<TextArrowControlPointUnit>()},
        {"callout-blam", maker<BlamControlPointUnit>()},
        {"callout-ellipse", maker<SpeechBubblinTextNoTailControlPointUnit>()},
        {"callout-rectangle", maker<SpeechBubblinControlPointUnit>()},
        {"callout-rounded-rectangle", maker<SquareControlPointUnit>()},
        {"callout-speechbubble", maker<SpeechBubblinControlPointUnit>()},
        {"callout-thoughtbubble", maker<SpeechBubblinControlPointUnit>()},
        {"highlight-rectangle", maker<SquareNoTextControlPointUnit>()},
        {"shape-arrow", maker<ArrowControlPointUnit>()},
        {"shape-ellipse", maker<ShapeControlPointUnit>()},
        {"shape-hexagon", maker<ShapeControlPointUnit>()},
        {"shape-octagon", maker<ShapeControlPointUnit>()},
        {"shape-pentagon", maker<ShapeControlPointUnit>()},
        {"shape-rectangle", maker<ShapeControlPointUnit>()},
        {"shape-rounded-rectangle", maker<ShapeControlPointUnit>()},
        {"shape-star", maker<ShapeControlPointUnit>()},
        {"shape-triangle", maker<ShapeControlPointUnit>()},
        {"text-rectangle", maker<SpeechBubblinTextNoTailControlPointUnit>()},
    };
    return table;
}

// The root is held in a local while its kind is read. Null means either no drawing or an unlisted
// kind; callers treat both alike.
std::unique_ptr<CalloutControlPointCalculatorUnit> unitFor(Callout const& callout) {
    auto const root = callout.vectorNode()->value();
    if (!root)
        return nullptr;
    return CalloutControlPointCalculator::unitForKind(root->kind());
}

} // namespace

std::unique_ptr<CalloutControlPointCalculator> CalloutControlPointCalculator::create() {
    return std::make_unique<CalloutControlPointCalculator>();
}

std::unique_ptr<CalloutControlPointCalculatorUnit>
CalloutControlPointCalculator::unitForKind(std::string const& kind) {
    // Each hit calls the stored maker, so two lookups of one kind never share a unit.
    auto const found = kindTable().find(kind);
    return found == kindTable().end() ? nullptr : found->second();
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
CalloutControlPointCalculator::calcControlPoints(CalloutPtr const& callout, RationalTime t) const {
    // The opacity serves only as a parameter of the callout's own time base.
    SafeRational const local = callout->fromParameterTime(callout->opacity(), t);
    // The span is half open: with a duration of 10, local times 0 and 9 are on screen, while -1
    // and 10 are not. Only this test uses the local time; the units receive t unchanged, because
    // they expect parameter time.
    if (local < SafeRational(0) || local >= SafeRational(callout->trackRange().duration()))
        return calcOffMediaControlPoints(callout, t);
    auto const unit = unitFor(*callout);
    return unit ? unit->calcControlPoints(callout, t) : std::make_shared<ControlPointList>();
}

CalloutControlPointCalculatorUnit::ControlPointListPtr
CalloutControlPointCalculator::calcOffMediaControlPoints(CalloutPtr const& callout, RationalTime t) const {
    auto const unit = unitFor(*callout);
    return unit ? unit->calcOffMediaControlPoints(callout, t) : std::make_shared<ControlPointList>();
}

} // namespace VtEditor

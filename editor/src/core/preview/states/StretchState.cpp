/*
 * Changes scale and position of the selected clips together while a border handle of one of them
 * is dragged. Creation records the press, the opposite handle and every selected clip's transform
 * and scale. Each drag step computes one common factor on the grabbed clip, derives each clip's
 * new values from its recorded ones, and writes them through a single command. Because nothing is
 * built on the previous step, the result depends on the pointer and the aspect choice, not on the
 * path taken. A change of keys may hand over to another resize state, and release returns to the
 * selected state.
 */
#include "editor/core/preview/states/StretchState.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/snapper/StretchSnapper.h"
#include "editor/core/preview/states/CanvasEditCmd.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/ResizeStateSupport.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;
using MPoint = VtMediaLib::Point;

using ClipPtr = std::shared_ptr<VisualMedia const>;

// One clip's new scale and position.
struct StretchChange {
    ClipPtr clip;
    // An absolute scale, not a factor. Its z is left at 0 and is not written to the clip, unlike
    // that of the translation.
    MPoint scale;
    MPoint translation;
};

// The values of the press are filled in by create and serve as the fixed base of the whole drag.
// What varies afterwards is the current point and, with Shift, the aspect choice.
struct StretchState::StretchStateImpl {
    std::shared_ptr<PreviewControllerStateInfo> info;
    // Each stretched clip's own transform and scale at the press; the order carries no meaning.
    std::map<ClipPtr, TransformMatrix, std::owner_less<ClipPtr>> initialTransforms;
    // The keys are compared by ownership, not by address, so any pointer that shares ownership
    // with the one seen at the press finds its entry.
    std::map<ClipPtr, MPoint, std::owner_less<ClipPtr>> initialScales;
    // Window pixels: the press, the grabbed handle's opposite at the press, the pointer last used.
    MPoint startPoint;
    MPoint anchorPoint;
    // Kept so that a change of Shift can repeat the stretch without a new mouse event.
    MPoint currentPoint;
    // Must be one of the clips recorded at the press, otherwise stretches finds no transform for
    // it and changes nothing.
    ClipPtr grabbed;
    PreviewUtil::PreviewEditPlacement placement = PreviewUtil::NoPlacement;
    bool freeAspect = false;
    std::shared_ptr<StretchSnapper> snapper;

    std::vector<StretchChange> stretches() const;
    void apply(ZuMediaLib::ZuMultiCommand& command, std::vector<StretchChange> const& changes) const;
    void stretchTo(MPoint const& pointer, MouseEvent const* event);
};

namespace {

bool finite(MPoint const& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}

} // namespace

// Scale and position of every clip for the current point, from the values at the press alone. A
// pointer that gives no finite factor or position (a collapsed clip, the handle on its opposite)
// gives no change at all.
std::vector<StretchChange> StretchState::StretchStateImpl::stretches() const {
    PreviewControllerStateInfo& context = *info;
    long long const time = context.currentTime();
    auto const grabbedTransform = initialTransforms.find(grabbed);
    if (grabbedTransform == initialTransforms.end())
        return {};
    // The conversion uses the grabbed clip's transform from the press, not its present one. With
    // the present one, each step would change the space in which the next is measured, and the
    // factor would feed on itself.
    auto const toObject = PreviewUtil::createObjectPtFromWindowPtFunc(
        grabbed, grabbedTransform->second, time, context.timeline(), context.viewport(), context.scale(),
        static_cast<int>(context.offsetX()), static_cast<int>(context.offsetY()));
    int const flags = freeAspect ? 1 : 0;
    // All three points are window pixels brought into the grabbed clip's space. The factor found
    // there is applied to every clip, whatever its own size.
    MPoint const factor = PreviewUtil::calcScaleAndTranslateScaleFactor(
        toObject(startPoint), toObject(currentPoint), toObject(anchorPoint), placement, flags);
    if (!finite(factor))
        return {};

    std::vector<StretchChange> changes;
    // The selection is read anew at each step, so a clip deselected during the drag no longer
    // changes.
    for (ClipPtr const& clip : context.selectedObjects()->selectedVisualMediaList(true)) {
        auto const transform = initialTransforms.find(clip);
        auto const scale = initialScales.find(clip);
        // A clip selected after the press has no starting values: it is left as it is.
        if (transform == initialTransforms.end() || scale == initialScales.end())
            continue;
        SafeRational const local(CanvasStateUtil::localTime(*clip, time));
        Quad const quad(clip->geometryCropRectAtTime(local));
        // Each clip uses its own corners: the handle at the same placement as the grabbed one, and
        // the one opposite it.
        MPoint const handle = PreviewUtil::quadPointFromPlacement(quad, placement);
        MPoint const opposite =
            PreviewUtil::quadPointFromPlacement(quad, PreviewUtil::oppositePlacement(placement));
        // The factor multiplies the scale of the press. A clip that began at 0.5 gets 0.75 at a
        // factor of 1.5, and 1.0 when the factor later reaches 2, not 1.5 as it would if steps
        // were compounded.
        StretchChange change{clip, MPoint(scale->second.x() * factor.x(), scale->second.y() * factor.y(), 0),
                             PreviewUtil::calcStretchTranslation(placement, transform->second, opposite,
                                                                 handle, factor, flags)};
        // One bad clip drops the changes of all, so the selection is not stretched in part.
        if (!finite(change.scale) || !finite(change.translation))
            return {};
        changes.push_back(std::move(change));
    }
    return changes;
}

void StretchState::StretchStateImpl::apply(ZuMediaLib::ZuMultiCommand& command,
                                           std::vector<StretchChange> const& changes) const {
    long long const time = info->currentTime();
    // Asked once for the whole step, so all parameters of all clips are written in the same way.
    bool const changeAll = CanvasStateUtil::changeAllKeyFrames(*info);
    auto const bin = info->project()->actionBin();
    for (StretchChange const& change : changes) {
        // Each clip has its own parametric time for the shared playhead time, and the command
        // takes both.
        SafeRational const parametric = change.clip->fromGlobalToParametricTime(SafeRational(time));
        auto const write = [&](std::shared_ptr<Parameter<double> const> const& parameter, double value) {
            command.zuExecute(PreviewUtil::createZuChangeParameterAbsoluteWithProjectCmd(
                changeAll, ParametricHolder(change.clip), parameter, bin, time, parametric, value));
        };
        // Five parameters are written per clip, scale x and y and the whole translation. Scale and
        // position belong together: the translation was computed for this very factor.
        write(change.clip->scale()->at(0), change.scale.x());
        write(change.clip->scale()->at(1), change.scale.y());
        write(change.clip->translation()->at(0), change.translation.x());
        write(change.clip->translation()->at(1), change.translation.y());
        write(change.clip->translation()->at(2), change.translation.z());
    }
}

// One step for the pointer, as one command merged into the gesture's step: the stretch, then, when
// snapping for the event (none without one), the stretch to the corrected pointer.
void StretchState::StretchStateImpl::stretchTo(MPoint const& pointer, MouseEvent const* event) {
    // The function computing the changes takes no pointer: it measures to currentPoint, the member
    // passed here along with the new pointer.
    ResizeStateSupport::resizeStep(
        info, *snapper, grabbed, placement, "StretchCmd", currentPoint, pointer, event,
        [this] { return stretches(); },
        [this](ZuMediaLib::ZuMultiCommand& command, std::vector<StretchChange> const& changes) {
            apply(command, changes);
        });
}

StretchState* StretchState::create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                   MouseEvent const* press, ClipPtr const& clip,
                                   PreviewUtil::PreviewEditPlacement placement) {
    auto impl = std::make_unique<StretchStateImpl>();
    impl->info = info;
    impl->startPoint = MPoint(press->pos());
    impl->currentPoint = impl->startPoint;
    impl->grabbed = clip;
    impl->placement = placement;
    impl->freeAspect = (press->modifiers() & ShiftModifier) != 0;

    PreviewControllerStateInfo& context = *info;
    // The checks that throw come before any clip is recorded and before the snapper is made; the
    // unique_ptr frees what was built so far.
    if (context.selectedObjects()->numSelectedObjects() < 1)
        throw std::runtime_error("initializing stretch state-no selected object");
    long long const time = context.currentTime();
    auto const timeline = context.timeline();
    auto const viewport = context.viewport();
    double const scale = context.scale();
    PreviewUtil::throwIfInvalidControlPoint(time, clip, timeline, viewport, impl->startPoint, placement,
                                            scale, context.offsetX(), context.offsetY());
    SafeRational const grabbedLocal(CanvasStateUtil::localTime(*clip, time));
    MPoint const opposite = PreviewUtil::quadPointFromPlacement(
        Quad(clip->geometryCropRectAtTime(grabbedLocal)), PreviewUtil::oppositePlacement(placement));
    TransformMatrix projection;
    TransformMatrix modelView;
    PreviewUtil::calculateMatrices(time, timeline, clip, viewport, scale, static_cast<int>(context.offsetX()),
                                   static_cast<int>(context.offsetY()), projection, modelView);
    // The opposite handle is stored in window pixels like the press point, so that stretches can
    // send both through the same conversion. It is computed once and stays put while the clip
    // changes.
    impl->anchorPoint = PreviewUtil::windowPtFromObjectPt(opposite, modelView, projection, viewport);
    // Records the starting values of every selected clip, not just the grabbed one, each at its
    // own local time.
    for (ClipPtr const& selected : context.selectedObjects()->selectedVisualMediaList(true)) {
        long long const local = CanvasStateUtil::localTime(*selected, time);
        impl->initialTransforms.emplace(selected,
                                        selected->calcTransformAtTime(selected.get(), SafeRational(local)));
        impl->initialScales.emplace(selected,
                                    CanvasStateUtil::vectorValueAt(*selected, selected->scale(), local));
    }
    impl->snapper = StretchSnapper::create(timeline);
    return new StretchState(std::move(impl));
}

StretchState::StretchState(std::unique_ptr<StretchStateImpl> impl) : m_impl(std::move(impl)) {}

// Defined here, where StretchStateImpl is a complete type, as the unique_ptr needs it to be for
// deletion.
StretchState::~StretchState() = default;

// A further press during the drag does not restart it.
PreviewControllerState* StretchState::mousePressEvent(MouseEvent*) {
    return this;
}

PreviewControllerState* StretchState::mouseDragEvent(MouseEvent* event) {
    m_impl->stretchTo(MPoint(event->pos()), event);
    return this;
}

// No last step is made for the release position: the result of the latest step stands. The
// modifiers are passed on so that the new state begins with the operation for the keys still held.
PreviewControllerState* StretchState::mouseReleaseEvent(MouseEvent* event) {
    return SelectedState::create(m_impl->info, event->modifiers());
}

PreviewControllerState* StretchState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

// Shift re-applies the stretch at once with the other aspect choice; Control, Option or crop mode
// hand the drag to the scale or crop state at the handle's present place.
PreviewControllerState* StretchState::modifierFlagsChanged(long flags) {
    StretchStateImpl& impl = *m_impl;
    // The swap is tried first, so a stretch that is about to be handed over is not applied again
    // with a new aspect.
    if (PreviewControllerState* const swapped = ResizeStateSupport::swapIfWanted(
            BorderOperation::Stretch, impl.info, impl.grabbed, impl.placement, flags))
        return swapped;
    bool const freeAspect = (flags & ShiftModifier) != 0;
    // Flag changes that leave Shift as it was must not execute another command.
    if (freeAspect != impl.freeAspect) {
        impl.freeAspect = freeAspect;
        impl.stretchTo(impl.currentPoint, nullptr);
    }
    return this;
}

PreviewControllerState* StretchState::keyEvent(KeyEvent*, bool* handled) {
    *handled = false;
    return this;
}

std::string StretchState::name() const {
    return "StretchState";
}

std::shared_ptr<Snapper> StretchState::snapper() const {
    return m_impl->snapper;
}

} // namespace VtEditor

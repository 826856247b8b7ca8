/*
 * Scales the selected clips by how far the pointer is from the grabbed clip's anchor compared with
 * the press. create records the press and every clip's starting scale; a drag then runs through
 * scaleTo into resizeStep, which calls back scales for the new values and apply to execute them.
 * The factors come from the grabbed clip alone and multiply the starting scales, so steps do not
 * compound. A change of Shift replays the last pointer through the same path.
 */
#include "editor/core/preview/states/ScaleState.h"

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
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;
using MPoint = VtMediaLib::Point;

using ClipPtr = std::shared_ptr<VisualMedia const>;

namespace {

// A factor never reaches 0, which no later step could scale back from.
constexpr double kSmallestFactor = 0.00001;

// The full scale a clip is to receive, not the factor it is multiplied by.
struct ScaleChange {
    ClipPtr clip;
    double x;
    double y;
};

} // namespace

struct ScaleState::ScaleStateImpl {
    std::shared_ptr<PreviewControllerStateInfo> info;
    // Each scaled clip's scale at the press; the order carries no meaning.
    std::map<ClipPtr, MPoint, std::owner_less<ClipPtr>> initialScales;
    // Window pixels: the press and the pointer last used.
    MPoint startPoint;
    // resizeStep writes this through a reference, and after a snap it holds the corrected point,
    // which can differ from where the mouse is.
    MPoint currentPoint;
    ClipPtr grabbed;
    PreviewUtil::PreviewEditPlacement placement = PreviewUtil::NoPlacement;
    // True while Shift is held: x and y then scale independently, otherwise both take one factor.
    bool freeAspect = false;
    std::shared_ptr<StretchSnapper> snapper;

    MPoint factors() const;
    std::vector<ScaleChange> scales() const;
    void apply(ZuMediaLib::ZuMultiCommand& command, std::vector<ScaleChange> const& changes) const;
    void scaleTo(MPoint const& pointer, MouseEvent const* event);
};

// The factors of the pointer's distance from the grabbed clip's anchor against the press's, in the
// clip's own space as it now stands.
MPoint ScaleState::ScaleStateImpl::factors() const {
    PreviewControllerStateInfo& context = *info;
    long long const time = context.currentTime();
    long long const local = CanvasStateUtil::localTime(*grabbed, time);
    auto const timeline = context.timeline();
    auto const viewport = context.viewport();
    TransformMatrix const projection = timeline->projectionTransformAtTime(time, viewport);
    TransformMatrix const camera = timeline->cameraTransformAtTime(time);
    MPoint const anchor = CanvasStateUtil::vectorValueAt(*grabbed, grabbed->anchor(), local);
    TransformMatrix windowProjection;
    TransformMatrix modelView;
    PreviewUtil::calculateMatrices(time, timeline, grabbed, viewport, context.scale(),
                                   static_cast<int>(context.offsetX()), static_cast<int>(context.offsetY()),
                                   windowProjection, modelView);
    MPoint const anchorWindow = PreviewUtil::windowPtFromObjectPt(MPoint(anchor.x(), anchor.y(), 0),
                                                                  modelView, windowProjection, viewport);
    auto const toObject = [&](MPoint const& window) {
        // Both distances are taken in the clip's present space, so its present scale cancels out
        // of their ratio. Take a press 50 pixels from the anchor and a pointer at 100: at clip
        // scale 1 that is 100 / 50, at clip scale 2 it is 50 / 25, and the factor is 2 both times.
        return PreviewUtil::objectPtFromWindowPtWithVMedia(window, camera, projection, viewport, time, local,
                                                           timeline, grabbed, MPoint(0, 0, 0));
    };
    // The anchor makes the trip to the window and back so that all three points come through the
    // same conversion before they are subtracted.
    MPoint const a = toObject(anchorWindow);
    MPoint const o = toObject(currentPoint) - a;
    MPoint const d = toObject(startPoint) - a;

    double fx = 1;
    double fy = 1;
    switch (placement) {
    case PreviewUtil::TopMid:
    case PreviewUtil::BottomMid:
        // An edge handle measures one axis only. With the press 50 from the anchor and the pointer
        // 75, fy is 1.5; fx follows with 1.5, or stays 1 with Shift.
        fy = o.y() / d.y();
        fx = freeAspect ? 1 : fy;
        break;
    case PreviewUtil::LeftMid:
    case PreviewUtil::RightMid:
        fx = o.x() / d.x();
        fy = freeAspect ? 1 : fx;
        break;
    default:
        fx = o.x() / d.x();
        fy = o.y() / d.y();
        if (!freeAspect) {
            // A corner takes the larger factor for both axes, so 1.2 and 1.5 give 1.5. A press
            // level with the anchor on one axis divides by zero there, and the other axis then
            // decides alone. If neither is finite, the result is not either, and scales returns
            // nothing.
            double uniform = 0;
            if (!std::isfinite(fx))
                uniform = fy;
            else if (!std::isfinite(fy))
                uniform = fx;
            else
                uniform = fy > fx ? fy : fx;
            fx = fy = uniform;
        }
        break;
    }
    // Only the size is tested: -0.000001 becomes 0.00001, while -0.5 passes and mirrors the clip.
    // NaN fails the comparison and passes unchanged, so scales can still reject it.
    auto const atLeastSmallest = [](double f) { return std::abs(f) < kSmallestFactor ? kSmallestFactor : f; };
    return MPoint(atLeastSmallest(fx), atLeastSmallest(fy), 0);
}

// Every clip's new scale; none when a factor is no finite number (the press level with the anchor).
std::vector<ScaleChange> ScaleState::ScaleStateImpl::scales() const {
    MPoint const f = factors();
    if (!std::isfinite(f.x()) || !std::isfinite(f.y()))
        return {};
    std::vector<ScaleChange> changes;
    for (ClipPtr const& clip : info->selectedObjects()->selectedVisualMediaList(true)) {
        auto const initial = initialScales.find(clip);
        // A clip selected after the press has no starting scale: it is left as it is.
        if (initial == initialScales.end())
            continue;
        // A clip that began at 0.8 gets 0.8 * 1.5 = 1.2 for a factor of 1.5, whatever scale
        // earlier steps have given it.
        changes.push_back({clip, initial->second.x() * f.x(), initial->second.y() * f.y()});
    }
    return changes;
}

// May run twice within one command, first for the raw pointer and then for the snapped one. That
// works because the changes carry full scales: the second run replaces the first instead of adding
// to it. Components 0 and 1 are written, so a clip's z scale is left alone.
void ScaleState::ScaleStateImpl::apply(ZuMediaLib::ZuMultiCommand& command,
                                       std::vector<ScaleChange> const& changes) const {
    long long const time = info->currentTime();
    bool const changeAll = CanvasStateUtil::changeAllKeyFrames(*info);
    auto const bin = info->project()->actionBin();
    for (ScaleChange const& change : changes) {
        // Worked out for each clip, since the same timeline time can be a different local time in
        // each.
        SafeRational const local(CanvasStateUtil::localTime(*change.clip, time));
        auto const scale = change.clip->scale();
        command.zuExecute(PreviewUtil::createZuChangeParameterAbsoluteWithProjectCmd(
            changeAll, ParametricHolder(change.clip), scale->at(0), bin, time, local, change.x));
        command.zuExecute(PreviewUtil::createZuChangeParameterAbsoluteWithProjectCmd(
            changeAll, ParametricHolder(change.clip), scale->at(1), bin, time, local, change.y));
    }
}

// One step for the pointer, as one command merged into the gesture's step: the scale, then, when
// snapping for the event (none without one), the scale to the corrected pointer.
void ScaleState::ScaleStateImpl::scaleTo(MPoint const& pointer, MouseEvent const* event) {
    // After a snap, resizeStep calls scales again; it then sees the corrected currentPoint and the
    // clips as the first apply left them.
    ResizeStateSupport::resizeStep(
        info, *snapper, grabbed, placement, "ScaleCmd", currentPoint, pointer, event,
        [this] { return scales(); },
        [this](ZuMediaLib::ZuMultiCommand& command, std::vector<ScaleChange> const& changes) {
            apply(command, changes);
        });
}

ScaleState* ScaleState::create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                               MouseEvent const* press, ClipPtr const& clip,
                               PreviewUtil::PreviewEditPlacement placement) {
    auto impl = std::make_unique<ScaleStateImpl>();
    impl->info = info;
    // Stays fixed for the whole gesture, as the denominator of every factor.
    impl->startPoint = MPoint(press->pos());
    impl->currentPoint = impl->startPoint;
    impl->grabbed = clip;
    impl->placement = placement;
    impl->freeAspect = (press->modifiers() & ShiftModifier) != 0;

    PreviewControllerStateInfo& context = *info;
    if (context.selectedObjects()->numSelectedObjects() < 1)
        throw std::runtime_error("initializing scale state-no selected object");
    long long const time = context.currentTime();
    // This check and the one above come before any edit, so a failed create leaves the clips
    // untouched, and the unique_ptr frees the half-filled impl.
    PreviewUtil::throwIfInvalidControlPoint(time, clip, context.timeline(), context.viewport(),
                                            impl->startPoint, placement, context.scale(), context.offsetX(),
                                            context.offsetY());
    // Read once, before the first step changes anything; later steps must not refresh these
    // values, or the factors would compound.
    for (ClipPtr const& selected : context.selectedObjects()->selectedVisualMediaList(true))
        impl->initialScales.emplace(
            selected, CanvasStateUtil::vectorValueAt(*selected, selected->scale(),
                                                     CanvasStateUtil::localTime(*selected, time)));
    // Made even when snapping is off at the press, because resizeStep uses it without a null
    // check, if only to clear its lines.
    impl->snapper = StretchSnapper::create(context.timeline());
    return new ScaleState(std::move(impl));
}

ScaleState::ScaleState(std::unique_ptr<ScaleStateImpl> impl) : m_impl(std::move(impl)) {}

// Defaulted here, where ScaleStateImpl is complete, as the unique_ptr needs to delete it.
ScaleState::~ScaleState() = default;

PreviewControllerState* ScaleState::mousePressEvent(MouseEvent*) {
    return this;
}

PreviewControllerState* ScaleState::mouseDragEvent(MouseEvent* event) {
    m_impl->scaleTo(MPoint(event->pos()), event);
    return this;
}

PreviewControllerState* ScaleState::mouseReleaseEvent(MouseEvent* event) {
    // Nothing is left to commit: each drag step has already executed its command.
    return SelectedState::create(m_impl->info, event->modifiers());
}

PreviewControllerState* ScaleState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

// Shift re-applies the scale at once with the other aspect choice; releasing Control, or Option and
// crop mode, hand the drag to the stretch or crop state at the handle's present place.
PreviewControllerState* ScaleState::modifierFlagsChanged(long flags) {
    ScaleStateImpl& impl = *m_impl;
    // The operation is checked before Shift. When it changes, this state makes no further edit and
    // the new one takes over the drag.
    if (PreviewControllerState* const swapped = ResizeStateSupport::swapIfWanted(
            BorderOperation::Scale, impl.info, impl.grabbed, impl.placement, flags))
        return swapped;
    bool const freeAspect = (flags & ShiftModifier) != 0;
    // Other modifier changes that keep the scale operation pass through here without an edit.
    if (freeAspect != impl.freeAspect) {
        impl.freeAspect = freeAspect;
        // Without an event there is no snapping, and guides already shown stay. For corner factors
        // of 1.2 and 1.5, pressing Shift turns 1.5 on both axes into 1.2 and 1.5 while the mouse
        // rests.
        impl.scaleTo(impl.currentPoint, nullptr);
    }
    return this;
}

PreviewControllerState* ScaleState::keyEvent(KeyEvent*, bool* handled) {
    *handled = false;
    return this;
}

std::string ScaleState::name() const {
    return "ScaleState";
}

// Shared with the caller, so the guides it holds can be read between steps; it is never null here.
std::shared_ptr<Snapper> ScaleState::snapper() const {
    return m_impl->snapper;
}

} // namespace VtEditor

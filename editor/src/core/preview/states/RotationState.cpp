#include "editor/core/preview/states/RotationState.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/PreviewValues.h"
#include "editor/core/preview/snapper/RotateSnapper.h"
#include "editor/core/preview/states/CanvasEditCmd.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/VectorUtil.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;
using MPoint = VtMediaLib::Point;

using ClipPtr = std::shared_ptr<VisualMedia const>;

struct RotationState::RotationStateImpl {
    std::shared_ptr<PreviewControllerStateInfo> info;
    ClipPtr pivot;
    // Each turned clip's z rotation at the press, radians; the order carries no meaning.
    std::map<ClipPtr, double, std::owner_less<ClipPtr>> initialRotations;
    MPoint pressPoint;
    // The pivot's total rotation reached so far, never wrapped, and the pointer it was reached at.
    double accumulated = 0;
    MPoint lastPoint;
    std::shared_ptr<RotateSnapper> snapper;

    void handleMouseDragEvent(ZuMediaLib::ZuMultiCommand& command, MPoint const& pointer);
    MPoint snappedPointer(MPoint const& pointer) const;
};

// The angle the pointer turned about the pivot's anchor since the last step, added to every clip.
void RotationState::RotationStateImpl::handleMouseDragEvent(ZuMediaLib::ZuMultiCommand& command,
                                                            MPoint const& pointer) {
    PreviewControllerStateInfo& context = *info;
    auto const pivotStart = initialRotations.find(pivot);
    if (pivotStart == initialRotations.end())
        return;
    long long const time = context.currentTime();
    long long const local = CanvasStateUtil::localTime(*pivot, time);
    auto const timeline = context.timeline();
    auto const viewport = context.viewport();
    MPoint const anchor = CanvasStateUtil::vectorValueAt(*pivot, pivot->anchor(), local);
    TransformMatrix projection;
    TransformMatrix modelView;
    PreviewUtil::calculateMatrices(time, timeline, pivot, viewport, context.scale(),
                                   static_cast<int>(context.offsetX()), static_cast<int>(context.offsetY()),
                                   projection, modelView);
    MPoint const centre =
        PreviewUtil::windowPtFromObjectPt(MPoint(anchor.x(), anchor.y(), 0), modelView, projection, viewport);
    MPoint const a = pointer - centre;
    MPoint const b = lastPoint - centre;
    double delta = 0;
    if (std::abs(a.length()) > 1e-5 && std::abs(b.length()) > 1e-5) {
        delta = std::acos((a * b) / (a.length() * b.length()));
        if (b.crossProduct(a).z() < 0)
            delta = -delta;
        SafeRational const t(local);
        Quad const quad = pivot->transformAtTime(t) * Quad(pivot->geometryCropRectAtTime(t));
        // A clip seen from behind turns the other way.
        if (VectorUtil::computeNormal(quad).z() < 0)
            delta = -delta;
        if (!std::isfinite(delta))
            delta = 0;
    }
    double const total = accumulated + delta;
    double const change = total - pivotStart->second;

    bool const changeAll = CanvasStateUtil::changeAllKeyFrames(context);
    auto const bin = context.project()->actionBin();
    for (ClipPtr const& clip : context.selectedObjects()->selectedVisualMediaList(true)) {
        auto const initial = initialRotations.find(clip);
        // A clip selected after the press has no starting rotation: it is left as it is.
        if (initial == initialRotations.end())
            continue;
        command.zuExecute(PreviewUtil::createZuChangeParameterAbsoluteWithProjectCmd(
            changeAll, ParametricHolder(clip), clip->rotation()->at(2), bin, time,
            SafeRational(CanvasStateUtil::localTime(*clip, time)), initial->second + change));
    }
    accumulated = total;
    lastPoint = pointer;
}

// Where the pointer must be for the pivot's handle, as the clip now stands, to lie on an axis through
// the pivot's origin; the pointer itself when none is within reach.
MPoint RotationState::RotationStateImpl::snappedPointer(MPoint const& pointer) const {
    PreviewControllerStateInfo& context = *info;
    long long const time = context.currentTime();
    auto const media = context.objectFactory()->createPreviewMedia(pivot);
    if (!media)
        return pointer;
    MPoint const handle = PreviewUtil::getModelRotationPoint(
        media, time, PreviewValues::s_rotationHandleLength, context.scale());
    MPoint const moving =
        pivot->transformAtTime(SafeRational(CanvasStateUtil::localTime(*pivot, time))) * handle;
    auto const toWindow = PreviewUtil::createWindowPtFromWorldPtFunc(
        time, context.timeline(), context.viewport(), context.scale(), static_cast<int>(context.offsetX()),
        static_cast<int>(context.offsetY()));
    // The snap's only target is the pivot's own origin.
    SafeRational const local(CanvasStateUtil::localTime(*pivot, time));
    MPoint const origin = pivot->transformAtTime(local) * MPoint(0, 0, 0);
    MPoint const result = snapper->snapAbout(pointer, moving, toWindow, origin);
    return snapper->lines().empty() ? pointer : result;
}

RotationState* RotationState::create(std::shared_ptr<PreviewControllerStateInfo> const& info,
                                     MouseEvent const* press, ClipPtr const& pivot) {
    auto impl = std::make_unique<RotationStateImpl>();
    impl->info = info;
    impl->pivot = pivot;
    impl->pressPoint = MPoint(press->pos());
    impl->lastPoint = impl->pressPoint;
    PreviewControllerStateInfo& context = *info;
    if (context.selectedObjects()->numSelectedObjects() < 1)
        throw std::runtime_error("initializing rotation state-no selected object");
    long long const time = context.currentTime();
    for (ClipPtr const& clip : context.selectedObjects()->selectedVisualMediaList(true))
        impl->initialRotations.emplace(
            clip,
            CanvasStateUtil::vectorValueAt(*clip, clip->rotation(), CanvasStateUtil::localTime(*clip, time))
                .z());
    auto const pivotStart = impl->initialRotations.find(pivot);
    impl->accumulated = pivotStart == impl->initialRotations.end() ? 0 : pivotStart->second;
    // Made whatever the setting at the press, so that Command snaps a drag begun with snapping off,
    // as it does for moves and resizes.
    impl->snapper = RotateSnapper::create(context.timeline());
    return new RotationState(std::move(impl));
}

RotationState::RotationState(std::unique_ptr<RotationStateImpl> impl) : m_impl(std::move(impl)) {}

RotationState::~RotationState() = default;

PreviewControllerState* RotationState::mousePressEvent(MouseEvent*) {
    return this;
}

// The turn to the pointer, then, when snapping for the event, the remaining turn to the corrected
// pointer, which becomes the last pointer: one command merged into the gesture's step.
PreviewControllerState* RotationState::mouseDragEvent(MouseEvent* event) {
    RotationStateImpl& impl = *m_impl;
    bool const snapping = impl.info->shouldSnapForEvent(event);
    if (!snapping)
        impl.snapper->clearLines();
    MPoint const pointer(event->pos());
    CanvasEditCmd::executeMerged(impl.info->project(), "RotateCmd", [&](ZuMediaLib::ZuMultiCommand& command) {
        impl.handleMouseDragEvent(command, pointer);
        if (!snapping)
            return;
        MPoint const corrected = impl.snappedPointer(pointer);
        if (corrected != pointer)
            impl.handleMouseDragEvent(command, corrected);
    });
    return this;
}

PreviewControllerState* RotationState::mouseReleaseEvent(MouseEvent* event) {
    return SelectedState::create(m_impl->info, event->modifiers());
}

PreviewControllerState* RotationState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

PreviewControllerState* RotationState::modifierFlagsChanged(long) {
    return this;
}

PreviewControllerState* RotationState::keyEvent(KeyEvent*, bool* handled) {
    *handled = false;
    return this;
}

std::string RotationState::name() const {
    return "RotationState";
}

std::shared_ptr<Snapper> RotationState::snapper() const {
    return m_impl->snapper;
}

} // namespace VtEditor

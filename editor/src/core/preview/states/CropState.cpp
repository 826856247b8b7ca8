#include "editor/core/preview/states/CropState.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/snapper/StretchSnapper.h"
#include "editor/core/preview/states/CanvasEditCmd.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/ResizeStateSupport.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/TextureCoordinates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;
using MPoint = VtMediaLib::Point;

using ClipPtr = std::shared_ptr<VisualMedia const>;
using Crops = std::array<double, 4>;

namespace {

// How the pointer's movement weighs on each side (left, top, right, bottom), by placement 4 to 11:
// a handle crops the sides it lies on, moving inwards raising the crop.
constexpr int kLeftMult[] = {1, 1, 1, 0, 0, 0, 0, 0};
constexpr int kTopMult[] = {0, 0, -1, -1, -1, 0, 0, 0};
constexpr int kRightMult[] = {0, 0, 0, 0, -1, -1, -1, 0};
constexpr int kBottomMult[] = {1, 0, 0, 0, 0, 0, 1, 1};

// At least this much of every clip stays visible across each axis.
constexpr double kLeastVisible = 5;

bool isCallout(ClipPtr const& clip) {
    return std::dynamic_pointer_cast<Callout const>(clip) != nullptr;
}

Crops cropsAt(VisualMedia const& clip, long long local) {
    auto const crop = clip.geometryCropParam();
    SafeRational const t(local);
    return {clip.parameterValueAtTime(crop->at(0), t), clip.parameterValueAtTime(crop->at(1), t),
            clip.parameterValueAtTime(crop->at(2), t), clip.parameterValueAtTime(crop->at(3), t)};
}

// What of the clip is visible across the axis of the side, in whole units as the renderer crops.
double visibleExtent(ClipPtr const& clip, long long local, int side) {
    auto const box = VtRenderLib::POVisualMediaUtil::getNormalizedCroppedCoordinates(clip, local, false);
    return side == 0 || side == 2 ? box.width() : box.height();
}

} // namespace

struct CropState::CropStateImpl {
    std::shared_ptr<PreviewControllerStateInfo> info;
    // The press, in window pixels.
    MPoint startPoint;
    ClipPtr grabbed;
    PreviewUtil::PreviewEditPlacement placement = PreviewUtil::NoPlacement;
    // Each cropped clip's crops at the press; the order carries no meaning.
    std::map<ClipPtr, Crops, std::owner_less<ClipPtr>> initialCrops;
    std::shared_ptr<StretchSnapper> snapper;

    // The side (0 left, 1 top, 2 right, 3 bottom) and amount each changing crop moves by.
    using SideDeltas = std::vector<std::pair<int, double>>;
    SideDeltas doMultipleGeometryCrops(MPoint const& pointer) const;
    void apply(ZuMediaLib::ZuMultiCommand& command, SideDeltas const& deltas) const;
    std::list<ClipPtr> croppedClips() const;
};

// The grabbed clip's new crops follow its crops at the press and the pointer's whole movement; every
// clip then moves by the grabbed clip's change since the last event, held within every clip's limits.
std::list<ClipPtr> CropState::CropStateImpl::croppedClips() const {
    std::list<ClipPtr> cropped;
    for (ClipPtr const& clip : info->selectedObjects()->selectedVisualMediaList(true))
        if (!isCallout(clip))
            cropped.push_back(clip);
    return cropped;
}

CropState::CropStateImpl::SideDeltas
CropState::CropStateImpl::doMultipleGeometryCrops(MPoint const& pointer) const {
    PreviewControllerStateInfo& context = *info;
    auto const initial = initialCrops.find(grabbed);
    if (initial == initialCrops.end())
        return {};
    auto const media = context.objectFactory()->createPreviewMedia(grabbed);
    if (!media)
        return {};
    long long const time = context.playheadData()->playheadTime();
    long long const local = CanvasStateUtil::localTime(*grabbed, time);
    auto const timeline = context.timeline();
    auto const viewport = context.viewport();
    TransformMatrix const projection = timeline->projectionTransformAtTime(time, viewport);
    TransformMatrix const camera = timeline->cameraTransformAtTime(time);
    auto const toObject = [&](MPoint const& window) {
        return PreviewUtil::objectPtFromWindowPtWithMedia(window, camera, projection, viewport, time, local,
                                                          timeline, media, MPoint(0, 0, 0));
    };
    MPoint const d = (toObject(pointer) - toObject(startPoint)) / context.scale();
    int const row = placement - PreviewUtil::BottomLeft;
    if (row < 0 || row > 7)
        return {};
    Crops const& start = initial->second;
    Crops const wanted = {std::max(0.0, kLeftMult[row] * d.x() + start[0]),
                          std::max(0.0, kTopMult[row] * d.y() + start[1]),
                          std::max(0.0, kRightMult[row] * d.x() + start[2]),
                          std::max(0.0, kBottomMult[row] * d.y() + start[3])};
    Crops const present = cropsAt(*grabbed, local);

    std::list<ClipPtr> const cropped = croppedClips();
    SideDeltas deltas;
    for (int side = 0; side < 4; ++side) {
        double delta = wanted[side] - present[side];
        // A pointer that cannot be taken into the clip's plane moves no side.
        if (delta == 0 || !std::isfinite(delta))
            continue;
        bool const shrinking = delta < 0;
        auto const leftAlone = [&] { return shrinking ? delta >= 0 : delta <= 0; };
        for (ClipPtr const& clip : cropped) {
            long long const clipLocal = CanvasStateUtil::localTime(*clip, time);
            if (shrinking)
                delta = std::max(delta, -cropsAt(*clip, clipLocal)[side]);
            else
                delta = std::min(delta, visibleExtent(clip, clipLocal, side) - kLeastVisible);
            if (leftAlone())
                break;
        }
        if (!leftAlone())
            deltas.emplace_back(side, delta);
    }
    return deltas;
}

void CropState::CropStateImpl::apply(ZuMediaLib::ZuMultiCommand& command, SideDeltas const& deltas) const {
    long long const time = info->playheadData()->playheadTime();
    bool const changeAll = CanvasStateUtil::changeAllKeyFrames(*info);
    auto const bin = info->project()->actionBin();
    std::list<ClipPtr> const cropped = croppedClips();
    for (auto const& [side, delta] : deltas) {
        std::string const name = "geometryCrop" + std::to_string(side);
        auto const change =
            changeAll ? ZuMediaLib::ZuMultiChangeParameterCmd::createGlobalWithDelta(bin, name, time, delta)
                      : ZuMediaLib::ZuMultiChangeParameterCmd::createWithDelta(bin, name, time, delta);
        for (ClipPtr const& clip : cropped)
            change->addParametric(clip);
        command.zuExecute(change);
    }
}

CropState* CropState::create(std::shared_ptr<PreviewControllerStateInfo> const& info, MouseEvent const* press,
                             ClipPtr const& clip, PreviewUtil::PreviewEditPlacement placement) {
    auto impl = std::make_unique<CropStateImpl>();
    impl->info = info;
    impl->startPoint = MPoint(press->pos());
    impl->grabbed = clip;
    impl->placement = placement;
    PreviewControllerStateInfo& context = *info;
    if (context.selectedObjects()->numSelectedObjects() < 1)
        throw std::runtime_error("creating crop state without selected object");
    impl->snapper = StretchSnapper::create(context.timeline());
    long long const time = context.currentTime();
    for (ClipPtr const& selected : context.selectedObjects()->selectedVisualMediaList(true))
        impl->initialCrops.emplace(selected, cropsAt(*selected, CanvasStateUtil::localTime(*selected, time)));
    return new CropState(std::move(impl));
}

CropState::CropState(std::unique_ptr<CropStateImpl> impl) : m_impl(std::move(impl)) {}

CropState::~CropState() = default;

PreviewControllerState* CropState::mousePressEvent(MouseEvent*) {
    return this;
}

// The crop, then, when snapping for the event, the crop to the corrected pointer: one command merged
// into the gesture's step. A callout is never cropped, so a crop grabbed by one changes nothing.
PreviewControllerState* CropState::mouseDragEvent(MouseEvent* event) {
    CropStateImpl& impl = *m_impl;
    if (isCallout(impl.grabbed)) {
        if (!impl.info->shouldSnapForEvent(event))
            impl.snapper->clearLines();
        return this;
    }
    // A pointer that moves no side (every clip at its limit) leaves no step at all.
    MPoint current;
    ResizeStateSupport::resizeStep(
        impl.info, *impl.snapper, impl.grabbed, impl.placement, "CropCmd", current, MPoint(event->pos()),
        event, [&impl, &current] { return impl.doMultipleGeometryCrops(current); },
        [&impl](ZuMediaLib::ZuMultiCommand& command, CropStateImpl::SideDeltas const& deltas) {
            impl.apply(command, deltas);
        });
    return this;
}

PreviewControllerState* CropState::mouseReleaseEvent(MouseEvent* event) {
    return SelectedState::create(m_impl->info, event->modifiers());
}

PreviewControllerState* CropState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

// Shift does nothing to a crop; Option, crop mode or Control hand the drag to the stretch or scale
// state at the handle's present place.
PreviewControllerState* CropState::modifierFlagsChanged(long flags) {
    CropStateImpl& impl = *m_impl;
    PreviewControllerState* const swapped = ResizeStateSupport::swapIfWanted(
        BorderOperation::Crop, impl.info, impl.grabbed, impl.placement, flags);
    return swapped ? swapped : this;
}

PreviewControllerState* CropState::keyEvent(KeyEvent*, bool* handled) {
    *handled = false;
    return this;
}

std::string CropState::name() const {
    return "CropState";
}

std::shared_ptr<Snapper> CropState::snapper() const {
    return m_impl->snapper;
}

} // namespace VtEditor

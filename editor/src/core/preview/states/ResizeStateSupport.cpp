/*
 * Gives the resize states their handle snapping and their change of operation in mid-drag.
 * snapHandle reads the grabbed clip as it stands at the call, so a step has to be applied before
 * its handle can be corrected. For a swap, swapIfWanted compares the running operation with
 * wantedOperation, and swapTo starts the successor with a press event made up at the handle.
 */
#include "editor/core/preview/states/ResizeStateSupport.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/snapper/StretchSnapper.h"
#include "editor/core/preview/states/CanvasStateUtil.h"
#include "editor/core/preview/states/CropState.h"
#include "editor/core/preview/states/ScaleState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/preview/states/StretchState.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtEditor {

namespace ResizeStateSupport {

using VtMediaLib::Point;
using VtMediaLib::Quad;

Point snapHandle(PreviewControllerStateInfo& info, StretchSnapper& snapper, ClipPtr const& grabbed,
                 int placement, Point const& pointer) {
    long long const time = info.currentTime();
    auto const toWindow = PreviewUtil::createWindowPtFromWorldPtFunc(
        time, info.timeline(), info.viewport(), info.scale(), static_cast<int>(info.offsetX()),
        static_cast<int>(info.offsetY()));
    // The clip's own values are read at its local time, while the window mapping and the snapper
    // take the timeline's time.
    long long const local = CanvasStateUtil::localTime(*grabbed, time);
    VtMediaLib::SafeRational const t(local);
    Quad const quad = grabbed->transformAtTime(t) * Quad(grabbed->geometryCropRectAtTime(t));
    Point const handle = PreviewUtil::quadPointFromPlacement(quad, placement);
    int mode = StretchSnapper::OtherPlace;
    // The handle's own z is put into the corner, so only x and y decide. For bounds from (0, 0) to
    // (200, 100), a handle at (200, 100) is MaxCorner, while (200, 50) and (200, 0) stay
    // OtherPlace. A clip turned by 45 degrees has no handle on a corner of its bounds.
    if (handle == Point(quad.minX(), quad.minY(), handle.z()))
        mode = StretchSnapper::MinCorner;
    else if (handle == Point(quad.maxX(), quad.maxY(), handle.z()))
        mode = StretchSnapper::MaxCorner;
    snapper.setMode(mode);
    // Width over height of the bounds, not of the unturned clip: 200 by 100 gives 2.
    double const aspect = (quad.maxX() - quad.minX()) / (quad.maxY() - quad.minY());
    Point const rotation = CanvasStateUtil::vectorValueAt(*grabbed, grabbed->rotation(), local);
    Point const result = snapper.snap(pointer, {handle}, toWindow, time, rotation,
                                      CanvasStateUtil::isNotSelectedFilter(info), aspect);
    // Returning the pointer unchanged lets resizeStep see that nothing moved and skip its second
    // apply.
    return snapper.lines().empty() ? pointer : result;
}

BorderOperation wantedOperation(PreviewControllerStateInfo& info, long flags) {
    auto const crop = info.isCropEnabled();
    return SelectedState::borderOperationFor(crop && crop->value, flags);
}

PreviewControllerState* swapTo(BorderOperation operation,
                               std::shared_ptr<PreviewControllerStateInfo> const& info,
                               ClipPtr const& grabbed, PreviewUtil::PreviewEditPlacement placement) {
    Point const handle =
        PreviewUtil::getControlPoint(grabbed, info->currentTime(), info->timeline(), info->viewport(),
                                     info->scale(), info->offsetX(), info->offsetY(), placement);
    // The event lives only until this function returns, so a state has to copy what it needs from
    // it, as ScaleState::create does. Its position is the handle's and not the pointer's, since
    // that create passes the press point to a control point check.
    MouseEvent const event(handle.x(), handle.y(), 0, 0, 1, 1);
    switch (operation) {
    case BorderOperation::Crop:
        return CropState::create(info, &event, grabbed, placement);
    case BorderOperation::Scale:
        return ScaleState::create(info, &event, grabbed, placement);
    case BorderOperation::Stretch:
        break;
    }
    return StretchState::create(info, &event, grabbed, placement);
}

PreviewControllerState* swapIfWanted(BorderOperation current,
                                     std::shared_ptr<PreviewControllerStateInfo> const& info,
                                     ClipPtr const& grabbed, PreviewUtil::PreviewEditPlacement placement,
                                     long flags) {
    BorderOperation const wanted = wantedOperation(*info, flags);
    return wanted == current ? nullptr : swapTo(wanted, info, grabbed, placement);
}

} // namespace ResizeStateSupport

} // namespace VtEditor

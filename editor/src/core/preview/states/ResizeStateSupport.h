// What the three resize states (stretch, scale, crop) share: snapping the dragged handle with their
// stretch snapper, and swapping one another when the modifier keys change in mid-drag. Main thread,
// inside the states' events.
#pragma once

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/snapper/StretchSnapper.h"
#include "editor/core/preview/states/CanvasEditCmd.h"
#include "editor/core/preview/states/CanvasStateHooks.h"
#include "medialib/datatypes/Point.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

class PreviewControllerState;
class PreviewControllerStateInfo;
class StretchSnapper;

namespace ResizeStateSupport {

using ClipPtr = std::shared_ptr<VtMediaLib::VisualMedia const>;

// The pointer corrected so that the grabbed handle, as the clip stands after the step just made,
// lies on a guide; the pointer itself when nothing is within reach.
VtMediaLib::Point snapHandle(PreviewControllerStateInfo& info, StretchSnapper& snapper,
                             ClipPtr const& grabbed, int placement, VtMediaLib::Point const& pointer);

// The border operation the modifier flags ask for: crop when Option and crop mode differ, else scale
// with Control, else stretch.
BorderOperation wantedOperation(PreviewControllerStateInfo& info, long flags);

// The state of another operation, started at the handle's present place with no modifiers, so that
// it takes the clips as they now stand.
PreviewControllerState* swapTo(BorderOperation operation,
                               std::shared_ptr<PreviewControllerStateInfo> const& info,
                               ClipPtr const& grabbed, PreviewUtil::PreviewEditPlacement placement);

// The mode swap of a resize state doing `current`: the state of the operation the new flags ask for
// when it is another, else null (the state stays, and looks at Shift itself).
PreviewControllerState* swapIfWanted(BorderOperation current,
                                     std::shared_ptr<PreviewControllerStateInfo> const& info,
                                     ClipPtr const& grabbed, PreviewUtil::PreviewEditPlacement placement,
                                     long flags);

// One drag step of a resize state for the pointer, as one command merged into the gesture's step:
// the changes `compute` gives for `current` (set to the pointer first), then, when snapping for the
// event (never without one), those for the corrected pointer, which becomes `current`. A pointer
// that gives no change executes nothing; an event that does not snap clears the guides.
template <class Compute, class Apply>
void resizeStep(std::shared_ptr<PreviewControllerStateInfo> const& info, StretchSnapper& snapper,
                ClipPtr const& grabbed, int placement, std::string const& name, VtMediaLib::Point& current,
                VtMediaLib::Point const& pointer, MouseEvent const* event, Compute const& compute,
                Apply const& apply) {
    current = pointer;
    auto const changes = compute();
    bool const snapping = event && info->shouldSnapForEvent(event);
    if (event && !snapping)
        snapper.clearLines();
    if (changes.empty())
        return;
    CanvasEditCmd::executeMerged(info->project(), name, [&](ZuMediaLib::ZuMultiCommand& command) {
        apply(command, changes);
        if (!snapping)
            return;
        VtMediaLib::Point const snapped = snapHandle(*info, snapper, grabbed, placement, current);
        if (snapped == current)
            return;
        current = snapped;
        apply(command, compute());
    });
}

} // namespace ResizeStateSupport

} // namespace VtEditor

// The canvas states that the selection states hand a press over to: the border-handle states
// (stretch, scale, crop), the rotation state, in-place text editing and the handles of a lone
// selected callout. A default table holds the editor's own states; the selection states' tests put
// recorders in their place. A press that finds an empty slot leaves the selection state as it is.
// One table per process, set up before the first canvas event and read on the main thread.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/preview/PreviewUtil.h"

#include <functional>
#include <memory>
#include <vector>

namespace VtMediaLib {
class Callout;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class MouseEvent;
class PreviewControllerState;
class PreviewControllerStateInfo;
class PreviewMedia;

using StateInfoPtr = std::shared_ptr<PreviewControllerStateInfo>;

// A handle of a selected clip: where it lies in window pixels and what a press on it starts.
struct StateCreatorPointPair {
    Point point;
    std::function<PreviewControllerState*()> create;
};
using StateCreatorPointPairList = std::vector<StateCreatorPointPair>;

// What a press on one of a clip's eight border handles starts: the stretch, scale or crop state.
enum class BorderOperation { Stretch, Scale, Crop };
using ResizeStateFactory = std::function<PreviewControllerState*(
    StateInfoPtr const& info, MouseEvent const* press,
    std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, PreviewUtil::PreviewEditPlacement placement)>;

struct CanvasStateHooks {
    // The editor's states.
    CanvasStateHooks();

    ResizeStateFactory stretch;
    ResizeStateFactory scale;
    ResizeStateFactory crop;
    std::function<PreviewControllerState*(StateInfoPtr const& info, MouseEvent const* press,
                                          std::shared_ptr<VtMediaLib::VisualMedia const> const& clip)>
        rotation;
    // In-place editing of a callout's or text box's text, all of it selected when asked.
    std::function<PreviewControllerState*(StateInfoPtr const& info,
                                          std::shared_ptr<PreviewMedia const> const& clip, bool selectAll)>
        textEdit;
    // The handles of the only selected callout, in place of its border handles.
    std::function<StateCreatorPointPairList(StateInfoPtr const& info,
                                            std::shared_ptr<VtMediaLib::Callout const> const& callout,
                                            MouseEvent const* press)>
        calloutPairs;

    ResizeStateFactory const& resizeFactory(BorderOperation operation) const;

    // The process's table.
    static CanvasStateHooks& instance();
};

} // namespace VtEditor

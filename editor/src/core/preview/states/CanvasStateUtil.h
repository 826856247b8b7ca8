// Questions the canvas states ask of their context again and again: the clip under a window point,
// the selected clips as canvas views, the change-all-keyframes setting, a clip's own time. Main
// thread, during a state's event.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "medialib/datatypes/Point.h"

#include <functional>
#include <list>
#include <memory>
#include <utility>

namespace VtMediaLib {
class Media;
class VectorParam;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class PreviewControllerStateInfo;
class PreviewMedia;

namespace CanvasStateUtil {

// The topmost clip under the window point at the playhead, as the renderer shows it; empty when none.
std::shared_ptr<PreviewMedia const> topMostPreviewMediaAt(PreviewControllerStateInfo& info, Point const& pos);

// The selected clips (with those of selected effects, actions and the like) that are pictures, with
// their canvas views, in selection order.
using VisualPreviewMedia =
    std::pair<std::shared_ptr<PreviewMedia const>, std::shared_ptr<VtMediaLib::VisualMedia const>>;
std::list<VisualPreviewMedia> selectedVisualPreviewMedia(PreviewControllerStateInfo& info);

// Whether edits change every keyframe; false when the window gave no such setting.
bool changeAllKeyFrames(PreviewControllerStateInfo& info);

// The timeline time in the clip's own ticks.
long long localTime(VtMediaLib::Media const& clip, long long time);

// The first three components of a vector parameter of the clip at its own time (missing ones 0).
VtMediaLib::Point vectorValueAt(VtMediaLib::VisualMedia const& clip,
                                std::shared_ptr<VtMediaLib::VectorParam const> const& vector,
                                long long local);

// The snap filter of the dragging states: true for a clip that is not among the selected clips (nor
// owns a selected item), so that a dragged clip never snaps to itself or to what moves with it. Takes
// the selection once, when made.
std::function<bool(std::shared_ptr<VtMediaLib::VisualMedia const> const&)>
isNotSelectedFilter(PreviewControllerStateInfo& info);

} // namespace CanvasStateUtil

} // namespace VtEditor

// One edge drag of clips on the timeline, one mouse move at a time: trimming the start or the end of
// the selected clips, or holding a video's first or last frame as a still and then trimming that. The
// clip controller makes the state at the first move of the drag, keeps the state each move answers
// and deletes the one it replaces. Main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"

#include <map>
#include <memory>
#include <utility>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class TimelineControllerInterface;

class ModifyEndState {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    // Each clip's dragged edge in ticks when the drag began; a clip without an entry reads as 0.
    using AnchorMap = std::map<MediaPtr, long long>;
    // The state for the next move (this one or a new one the caller takes over) and whether the
    // drag's undo step is open.
    using Result = std::pair<ModifyEndState*, bool>;

    virtual ~ModifyEndState() = default;

    // `point` and `pressPoint` share one coordinate system; only their x counts. `started` is the
    // step flag the previous move answered (false at the first move).
    virtual Result modify(Point const& point, long modifiers, bool started,
                          TimelineControllerInterface* timeline, Point const& pressPoint,
                          AnchorMap* anchors) = 0;
};

} // namespace VtEditor

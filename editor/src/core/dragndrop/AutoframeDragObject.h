// The two drags of automatic zoom and pan from the asset bin: onto a whole clip (the engine plans
// the whole recording when it is dropped), and one zoom-and-pan action at a point of a clip (a
// placeholder action follows the mouse and the drop computes it). Held by shared pointers; main thread.
#pragma once

#include "editor/core/dragndrop/DragDestination.h"

namespace VtEditor {

class AutoframeDragObject : public DispatchedDragObject<AutoframeDragObject> {
public:
    AutoframeDragObject(DragController* controller, long long transitionDurationTicks, ProjectPtr project)
        : DispatchedDragObject(controller, nullptr, std::move(project), Point(0, 0), true),
          m_transitionDuration(transitionDurationTicks) {}

    long long transitionDuration() const { return m_transitionDuration; }

private:
    long long m_transitionDuration;
};

class AutoframeActionDragObject : public DispatchedDragObject<AutoframeActionDragObject> {
public:
    // A duration below 1 tick becomes 1.
    AutoframeActionDragObject(DragController* controller, long long durationTicks, ProjectPtr project)
        : DispatchedDragObject(controller, nullptr, std::move(project), Point(0, 0), true),
          m_duration(durationTicks > 1 ? durationTicks : 1) {}

    long long duration() const { return m_duration; }

private:
    long long m_duration;
};

} // namespace VtEditor

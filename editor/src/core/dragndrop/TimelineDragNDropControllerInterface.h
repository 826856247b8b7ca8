// The timeline as a drop target, as the timeline view model holds it: a drag destination that knows
// the timeline controller it works for. Main thread only.
#pragma once

#include "editor/core/dragndrop/DragDestination.h"

namespace VtEditor {

class TimelineControllerInterface;

class TimelineDragNDropControllerInterface : public DragDestination {
public:
    explicit TimelineDragNDropControllerInterface(DragController* controller) : DragDestination(controller) {}

    virtual TimelineControllerInterface* timelineController() = 0;
    virtual void setTimelineController(TimelineControllerInterface* controller) = 0;
};

// Refuses every drag object of a kind the destination takes no part in: never accepted, never
// highlighted, no change.
template <class T> class RefusingDragObjectHandler : public virtual DragObjectHandler<T> {
public:
    bool dragObjectEntered(T*, DragSource*) override { return false; }
    bool dragObjectExited(T*, DragSource*) override { return false; }
    bool updateDragObject(T*, Point const&, long) override { return false; }
    bool dragObjectDropped(T*, Point const&) override { return false; }
    bool acceptsDragObject(T*) override { return false; }
    void setDestinationHighlightForDragObject(T*, DragSource*, bool) override {}
};

// The refusing handlers of several kinds, their operations reachable together.
template <class... Kinds> class RefusingDragObjectHandlers : public RefusingDragObjectHandler<Kinds>... {
public:
    using RefusingDragObjectHandler<Kinds>::dragObjectEntered...;
    using RefusingDragObjectHandler<Kinds>::dragObjectExited...;
    using RefusingDragObjectHandler<Kinds>::updateDragObject...;
    using RefusingDragObjectHandler<Kinds>::dragObjectDropped...;
    using RefusingDragObjectHandler<Kinds>::acceptsDragObject...;
    using RefusingDragObjectHandler<Kinds>::setDestinationHighlightForDragObject...;
};

} // namespace VtEditor

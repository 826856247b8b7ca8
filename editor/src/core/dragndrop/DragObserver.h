// Told of every phase of every drag: the timeline's controllers, the marker rail and the project
// window keep their own state (playback off, drawers closed) while something is dragged. Added to and
// removed from the process's drag controller; not owned by it. Main thread only.
#pragma once

#include <memory>

namespace VtEditor {

class DragDestination;
class DragObject;
class DragSource;

class DragObserver {
public:
    virtual ~DragObserver() = default;
    virtual void dragStarted(std::shared_ptr<DragObject> object) = 0;
    // The object is empty when a destination failed to end the drag.
    virtual void dragEnded(std::shared_ptr<DragObject> object, DragSource* source, bool dropped) = 0;
    virtual void dragEntered(DragDestination* destination, DragSource* source,
                             std::shared_ptr<DragObject> object) = 0;
    virtual void dragExited(DragDestination* destination, std::shared_ptr<DragObject> object) = 0;
};

} // namespace VtEditor

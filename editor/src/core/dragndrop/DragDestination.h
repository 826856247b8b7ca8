// A drop target of the drag controller (the timeline, the canvas): one handler interface per
// drag-object kind, reached through the objects' double dispatch, and the destination's own part of a
// drag: opening its undo step, ending it, and where it lies on the screen. A destination made with a
// controller registers itself and unregisters when destroyed. Main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/dragndrop/DragObject.h"

#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class ActionDragObject;
class AutoframeActionDragObject;
class AutoframeDragObject;
class CaptionDragObject;
class ClipSpeedDragObject;
class DragController;
class DragSource;
class EdgeTransitionDragObject;
class EffectDragObject;
class MediaDragObject;
class SourceDragObject;
class TransitionDragObject;
class Widget;

template <class T> class DragObjectHandler {
public:
    virtual ~DragObjectHandler() = default;
    virtual bool dragObjectEntered(T* object, DragSource* source) = 0;
    virtual bool dragObjectExited(T* object, DragSource* source) = 0;
    virtual bool updateDragObject(T* object, Point const& point, long modifiers) = 0;
    virtual bool dragObjectDropped(T* object, Point const& point) = 0;
    virtual bool acceptsDragObject(T* object) = 0;
    virtual void setDestinationHighlightForDragObject(T* object, DragSource* source, bool highlight) = 0;
};

class DragDestination : public virtual DragObjectHandler<CaptionDragObject>,
                        public virtual DragObjectHandler<MediaDragObject>,
                        public virtual DragObjectHandler<TransitionDragObject>,
                        public virtual DragObjectHandler<SourceDragObject>,
                        public virtual DragObjectHandler<EffectDragObject>,
                        public virtual DragObjectHandler<EdgeTransitionDragObject>,
                        public virtual DragObjectHandler<ActionDragObject>,
                        public virtual DragObjectHandler<AutoframeDragObject>,
                        public virtual DragObjectHandler<AutoframeActionDragObject>,
                        public virtual DragObjectHandler<ClipSpeedDragObject> {
public:
    explicit DragDestination(DragController* controller);
    ~DragDestination() override;
    DragDestination(DragDestination const&) = delete;
    DragDestination& operator=(DragDestination const&) = delete;

    virtual bool dragExited(DragObject* object, DragSource* source) = 0;
    // A drag object was made: the destination opens the drag's undo step.
    virtual void initializeDrag() = 0;
    // The drag is over; `dropped` only for destinations of the project it was dropped on.
    virtual void dragEnded(bool dropped) = 0;
    virtual bool containsPoint(Point const& point) const = 0;
    virtual std::shared_ptr<VtMediaLib::Project const> project() const = 0;

    DragController* dragController() const { return m_dragController; }
    bool dragsEnabled() const { return m_dragsEnabled; }
    void setDragsEnabled(bool enabled) { m_dragsEnabled = enabled; }

    // A gradient frame over `rect` of the parent, fading in over the duration; none without the
    // process's widget factory.
    static Widget* createHighlightedWidget(Widget* parent, Rect const& rect, double fadeInSeconds);

private:
    DragController* m_dragController;
    bool m_dragsEnabled = true;
};

// The six forwards of a concrete drag-object kind to the destination's handler of that kind.
template <class Kind, class Base = DragObject> class DispatchedDragObject : public Base {
public:
    using Base::Base;

    bool dragEntered(DragDestination* destination, DragSource* source) override {
        return handler(destination)->dragObjectEntered(self(), source);
    }
    bool dragExited(DragDestination* destination, DragSource* source) override {
        return handler(destination)->dragObjectExited(self(), source);
    }
    bool updateDragObject(DragDestination* destination, Point const& point, long modifiers) override {
        return handler(destination)->updateDragObject(self(), point, modifiers);
    }
    bool dropOnDestination(DragDestination* destination, Point const& point) override {
        return handler(destination)->dragObjectDropped(self(), point);
    }
    bool acceptedByDestination(DragDestination* destination) override {
        return handler(destination)->acceptsDragObject(self());
    }
    void setDestinationHighlightForDragObject(DragDestination* destination, DragSource* source,
                                              bool highlight) override {
        handler(destination)->setDestinationHighlightForDragObject(self(), source, highlight);
    }

private:
    static DragObjectHandler<Kind>* handler(DragDestination* destination) { return destination; }
    Kind* self() { return static_cast<Kind*>(this); }
};

} // namespace VtEditor

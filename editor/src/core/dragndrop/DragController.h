// The process's one drag driver: it holds the drag in progress, finds the destination under the
// mouse, sends each destination its exit, enter, update and drop messages and tells the observers,
// ends the drag with or without a drop and animates a refused drag widget back to where it started.
// The editor-object factory makes the platform subclass once; the platform feeds it mouse positions
// in core screen coordinates and captures the mouse while a drag with a widget runs. Destinations and
// observers are not owned. Main thread only.
#pragma once

#include "editor/core/application/Timer.h"
#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Rect.h"

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class AbstractEditorObjectFactory;
class AbstractWidgetFactory;
class DragDestination;
class DragObject;
class DragObserver;
class DragSource;

class DragController {
public:
    // What a snap-back animation step moves, and where to.
    class AnimationTimerData : public Timer::TimerData {
    public:
        AnimationTimerData(std::shared_ptr<DragObject> object, Rect const& target)
            : dragObject(std::move(object)), targetGeometry(target) {}
        std::shared_ptr<DragObject> dragObject;
        Rect targetGeometry;
    };

    // The widget travels back this far per step, 60 steps a second.
    static constexpr double snapBackStep = 40.0;

    DragController() = default;
    virtual ~DragController();
    DragController(DragController const&) = delete;
    DragController& operator=(DragController const&) = delete;

    // --- a drag --------------------------------------------------------------------------------------
    // With a destination, the object can enter and be dropped on that one only.
    virtual void startDrag(DragSource* source, std::shared_ptr<DragObject> object,
                           DragDestination* destination);
    virtual void startDrag(DragSource* source, std::shared_ptr<DragObject> object, Point const& point,
                           DragDestination* destination);
    // One mouse move; `exited` when the pointer left the area destinations are looked for in. Whether
    // the current destination would take the object there.
    bool mouseDragEvent(Point const& point, long modifiers, bool exited);
    void mouseReleaseEvent(Point const& point);
    void endDrag(bool dropped);
    void endDrag(std::shared_ptr<DragObject> object, bool dropped, DragDestination* dropDestination);
    bool isDragging() const { return static_cast<bool>(m_dragObject); }
    std::shared_ptr<DragObject> dragObject() const { return m_dragObject; }
    // Ends the drag in progress as not dropped after an error outside a mouse event (a destination's
    // timer), with the unexpected-error dialog.
    void failDrag(std::string const& what);
    // Every destination opens its undo step: called when a drag object is made.
    virtual void initializeDrag();

    // --- destinations and observers --------------------------------------------------------------------
    void addDragDestination(DragDestination* destination);
    void removeDragDestination(DragDestination* destination);
    void addObserver(DragObserver* observer);
    void removeObserver(DragObserver* observer);
    void enableDragsForProject(std::shared_ptr<VtMediaLib::Project const> const& project);
    void disableDragsForProject(std::shared_ptr<VtMediaLib::Project const> const& project);
    DragDestination* findDestinationUnderPoint(Point const& point) const;
    std::vector<DragDestination*> const& destinations() const { return m_destinations; }

    // One step of the snap-back animation; the timer of the latest one (none before the first).
    void animateDragObject(Timer* timer);
    Timer* animationTimer() const { return m_animationTimer.get(); }

    // --- the platform's part ---------------------------------------------------------------------------
    virtual void successfulDrop() = 0;
    virtual void unsuccessfulDrop() = 0;
    virtual AbstractEditorObjectFactory* objectFactory() const = 0;
    virtual AbstractWidgetFactory* widgetFactory() const = 0;
    // Captures the mouse for a drag with a widget.
    virtual void startDrag() = 0;
    virtual void endDrag() = 0;
    virtual Point globalMouseLocation() const = 0;
    virtual void releaseMouse() = 0;

    static void showDragErrorDialog(AbstractWidgetFactory* widgets, std::string const& what,
                                    std::string const& title, std::string const& message);
    static void showUnexpectedErrorDialog(AbstractWidgetFactory* widgets, std::string const& what);

private:
    bool sendExitAndEnteredMessages(DragDestination* destination);
    void sendDragExitedMessages(std::shared_ptr<DragObject> const& object);
    // Ends the drag undropped after an error and shows the dialog.
    void abandonDrag(std::string const& what, bool entering);
    // Ends the drag; the first error a step raised (the later steps run all the same).
    std::optional<std::string> finishDrag(std::shared_ptr<DragObject> object, bool dropped,
                                          DragDestination* dropDestination);

    DragDestination* m_currentDestination = nullptr;
    DragDestination* m_restrictedDestination = nullptr;
    std::shared_ptr<DragObject> m_dragObject;
    DragSource* m_source = nullptr;
    Rect m_startWidgetGeometry;
    std::vector<DragDestination*> m_destinations;
    std::unique_ptr<Timer> m_animationTimer;
    std::list<DragObserver*> m_observers;
};

} // namespace VtEditor

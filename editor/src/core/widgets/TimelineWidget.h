// The timeline area holding the tracks: it turns wheel events into zooming and scrolling of the
// timeline controller and receives files dragged from outside. Made through the widget factory and
// owned by the timeline controller, which sets itself as the widget's controller. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <memory>

namespace VtEditor {

class DragDestination;
class FileDragHandler;
class TimelineControllerInterface;

class TimelineWidget : public virtual Widget {
public:
    TimelineWidget();
    ~TimelineWidget() override;

    // Not owned; also becomes the autoscroll observer (null clears both).
    void setTimelineController(TimelineControllerInterface* controller);
    TimelineControllerInterface* timelineController() const { return m_controller; }
    // Where dropped files go, through the widget's file drag handler.
    void setDragDestination(DragDestination* destination);
    FileDragHandler* fileDragHandler() const { return m_fileDragHandler.get(); }

    // Command zooms by deltaY, anything else scrolls by deltaX × −4 pixels. Always taken, so the
    // wheel never passes on from the timeline, even without a controller.
    bool mouseWheel(MouseWheelEvent* event) override;
    // Only one file at a time is taken.
    bool fileDragEntered(std::vector<std::string> const& paths, Point const& point) override;
    bool fileDragUpdated(Point const& point) override;
    void fileDragExited(Point const& point) override;
    bool fileDragDropped(Point const& point) override;

private:
    TimelineControllerInterface* m_controller = nullptr;
    DragDestination* m_dragDestination = nullptr;
    std::unique_ptr<FileDragHandler> m_fileDragHandler;
};

} // namespace VtEditor

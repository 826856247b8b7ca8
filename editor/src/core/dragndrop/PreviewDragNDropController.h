// The canvas as a drag destination: clips and sources dragged in from the asset bin (or files from
// the file manager) are put on the canvas at the playhead when the drag enters and follow the mouse
// through the canvas controller's own dragging; effects, clip speed and captions are applied live to
// the topmost visual clip under the mouse at the playhead time; automatic zoom and pan dropped on a
// recording runs the applier. Every command joins the drag's undo step, which the timeline's drop
// controller opens and closes. The project window makes one and owns it. Main thread only.
#pragma once

#include "editor/core/dragndrop/DraggedEffectApplier.h"
#include "editor/core/dragndrop/TimelineDragNDropControllerInterface.h"
#include "medialib/datatypes/Observer.h"

#include <list>
#include <memory>

namespace VtMediaLib {
class Command;
class Media;
class Source;
} // namespace VtMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class MediaFilter;
class MediaModifyingDragObject;
class PreviewController;
class PreviewWidget;
class TimelineControllerInterface;
class ZuSelectedObjects;

// Each kind of drag object has its own overload of the same handler names. Declaring them here
// hides the refusing base's versions, so the using lines bring those back for the two kinds it
// covers. Clips and sources share private helpers; effects, clip speed and captions forward to the
// MediaModifyingDragObject overloads.
class PreviewDragNDropController
    : public DragDestination,
      public VtMediaLib::Observer,
      public RefusingDragObjectHandlers<EdgeTransitionDragObject, AutoframeActionDragObject> {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using Refused = RefusingDragObjectHandlers<EdgeTransitionDragObject, AutoframeActionDragObject>;
    using Refused::acceptsDragObject;
    using Refused::dragObjectDropped;
    using Refused::dragObjectEntered;
    using Refused::dragObjectExited;
    using Refused::setDestinationHighlightForDragObject;
    using Refused::updateDragObject;

    // The project, playhead and selection are shared. The widget and the two controllers are plain
    // pointers that are not deleted here and have to stay valid while this object is in use.
    PreviewDragNDropController(DragController* dragController, std::shared_ptr<ZuMediaLib::ZuProject> project,
                               std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                               std::shared_ptr<ZuSelectedObjects> selection, PreviewWidget* previewWidget,
                               PreviewController* previewController, TimelineControllerInterface* timeline);
    ~PreviewDragNDropController() override;

    // --- DragDestination --------------------------------------------------------------------------------
    bool dragExited(DragObject*, DragSource*) override { return true; }
    // Pairs with dragEnded: without that later call the preview would go on ignoring updates.
    void initializeDrag() override;
    void dragEnded(bool dropped) override;
    // `point` is in global coordinates, as in the update and drop handlers that use one.
    bool containsPoint(Point const& point) const override;
    std::shared_ptr<VtMediaLib::Project const> project() const override;
    // An observed clip changed: the effect highlight is drawn again.
    void observerUpdate() override;

    // --- clips and sources, put on the canvas at the playhead --------------------------------------------
    bool dragObjectEntered(MediaDragObject* object, DragSource* source) override;
    // Returns true also when the entry had put nothing on the canvas.
    bool dragObjectExited(MediaDragObject* object, DragSource* source) override;
    bool updateDragObject(MediaDragObject* object, Point const& point, long modifiers) override;
    // True if the drag had put a clip on the canvas, false if there was none to drop.
    bool dragObjectDropped(MediaDragObject* object, Point const& point) override;
    bool acceptsDragObject(MediaDragObject* object) override;
    void setDestinationHighlightForDragObject(MediaDragObject* object, DragSource* source,
                                              bool highlight) override;
    bool dragObjectEntered(SourceDragObject* object, DragSource* source) override;
    bool dragObjectExited(SourceDragObject* object, DragSource* source) override;
    bool updateDragObject(SourceDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(SourceDragObject* object, Point const& point) override;
    bool acceptsDragObject(SourceDragObject* object) override;
    void setDestinationHighlightForDragObject(SourceDragObject* object, DragSource* source,
                                              bool highlight) override;

    // --- effects and clip speed, applied to the topmost visual clip (captions join when their drag
    // object is built) -------------------------------------------------------------------------------
    virtual bool dragObjectEntered(MediaModifyingDragObject* object, DragSource* source);
    virtual bool dragObjectExited(MediaModifyingDragObject* object, DragSource* source);
    // The result is the applier's state after the move, not whether this move changed something.
    virtual bool updateDragObject(MediaModifyingDragObject* object, Point const& point, long modifiers);
    // False when no clip carries the modifier; the selection is then left alone.
    virtual bool dragObjectDropped(MediaModifyingDragObject* object, Point const& point);
    bool dragObjectEntered(EffectDragObject* object, DragSource* source) override;
    bool dragObjectExited(EffectDragObject* object, DragSource* source) override;
    bool updateDragObject(EffectDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(EffectDragObject* object, Point const& point) override;
    // Says yes to any effect; which clip can take it is settled as the mouse moves.
    bool acceptsDragObject(EffectDragObject*) override { return true; }
    // Also attaches this object as an observer to the clips it highlights, which the other
    // highlight setters do not.
    void setDestinationHighlightForDragObject(EffectDragObject* object, DragSource* source,
                                              bool highlight) override;
    bool dragObjectEntered(ClipSpeedDragObject* object, DragSource* source) override;
    bool dragObjectExited(ClipSpeedDragObject* object, DragSource* source) override;
    bool updateDragObject(ClipSpeedDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(ClipSpeedDragObject* object, Point const& point) override;
    bool acceptsDragObject(ClipSpeedDragObject*) override { return true; }
    void setDestinationHighlightForDragObject(ClipSpeedDragObject* object, DragSource* source,
                                              bool highlight) override;
    bool dragObjectEntered(CaptionDragObject* object, DragSource* source) override;
    bool dragObjectExited(CaptionDragObject* object, DragSource* source) override;
    bool updateDragObject(CaptionDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(CaptionDragObject* object, Point const& point) override;
    bool acceptsDragObject(CaptionDragObject*) override { return true; }
    void setDestinationHighlightForDragObject(CaptionDragObject* object, DragSource* source,
                                              bool highlight) override;
    // --- automatic zoom and pan on a whole clip -----------------------------------------------------------
    bool dragObjectEntered(AutoframeDragObject*, DragSource*) override { return true; }
    bool dragObjectExited(AutoframeDragObject*, DragSource*) override { return true; }
    bool updateDragObject(AutoframeDragObject* object, Point const& point, long modifiers) override;
    bool dragObjectDropped(AutoframeDragObject* object, Point const& point) override;
    bool acceptsDragObject(AutoframeDragObject*) override { return false; }
    void setDestinationHighlightForDragObject(AutoframeDragObject* object, DragSource* source,
                                              bool highlight) override;

    // --- refused kinds
    // ---------------------------------------------------------------------------------------
    bool dragObjectEntered(TransitionDragObject* object, DragSource* source) override;
    // The entry has already answered false, so the handlers from here on have no state to update
    // or take back.
    bool dragObjectExited(TransitionDragObject*, DragSource*) override { return false; }
    bool updateDragObject(TransitionDragObject*, Point const&, long) override { return false; }
    bool dragObjectDropped(TransitionDragObject*, Point const&) override { return false; }
    bool acceptsDragObject(TransitionDragObject*) override { return false; }
    void setDestinationHighlightForDragObject(TransitionDragObject*, DragSource*, bool) override {}
    bool dragObjectEntered(ActionDragObject* object, DragSource* source) override;
    bool dragObjectExited(ActionDragObject*, DragSource*) override { return false; }
    bool updateDragObject(ActionDragObject*, Point const&, long) override { return false; }
    bool dragObjectDropped(ActionDragObject*, Point const&) override { return false; }
    bool acceptsDragObject(ActionDragObject*) override { return false; }
    void setDestinationHighlightForDragObject(ActionDragObject*, DragSource*, bool) override {}

    // A reference to the live list: it fills on entry and is empty after a drop or an exit, so
    // copy it to keep the clips.
    std::list<MediaPtr> const& addedMedia() const { return m_addedMedia; }
    // Live as well: a drop and the next effect entry clear it.
    DraggedEffectApplier const& effectApplier() const { return m_effectApplier; }

private:
    bool updateDraggedMedia(Point const& point, long modifiers);
    // Returns whether there were clips to drop, and leaves m_addedMedia empty either way.
    bool dropDraggedMedia();
    // Copes with an entry that added nothing: it then sends no event and runs no command.
    bool draggedMediaExited();
    bool dropClips(Point const& point);
    bool isOwnProject(DragObject* object) const;
    // The drag controller's mouse in the canvas's own coordinates, as its mouse events give them.
    Point widgetPointOfMouse() const;
    // Takes a point in widget coordinates, such as widgetPointOfMouse returns, not a global one.
    VtMediaLib::Point canvasPoint(Point const& widgetPoint) const;
    // Here the point is global. Test the result for null before using the clip.
    MediaPtr topMostVisualMediaAt(Point const& screenPoint) const;
    long long playheadTime() const;
    // Does not tell the caller whether the command ran.
    void executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> const& command);
    void showEffectAppliedAnimation(std::string const& name);
    // Has to run before m_observedMedia is refilled, as that list is the only record here of what
    // this object is attached to.
    void stopObserving();

    // Compared by address with a drag object's project to tell the project's own drags from
    // foreign ones.
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<ZuSelectedObjects> m_selectedObjects;
    PreviewWidget* m_previewWidget;
    PreviewController* m_previewController;
    // The clips this drag put into the project. A clip on this list is removed by an exit, so a
    // drop has to empty the list without removing anything.
    std::list<MediaPtr> m_addedMedia;
    // The clips being observed. The shared pointers keep them alive until stopObserving has
    // detached from them.
    std::list<MediaPtr> m_observedMedia;
    // Set to true when a clip is accepted at entry, and for a source according to whether it has
    // video. Mouse moves go on to the canvas controller only while it is true.
    bool m_mediaOnCanvas = false;
    TimelineControllerInterface* m_timelineController;
    // Keep this below m_project and m_selectedObjects: members are initialised in declaration
    // order, and this one is built from both.
    DraggedEffectApplier m_effectApplier;
    // Kept beyond the highlight call because observerUpdate needs it later. It is null until an
    // effect drag of this project has first set a highlight.
    std::shared_ptr<MediaFilter const> m_highlightFilter;
};

} // namespace VtEditor

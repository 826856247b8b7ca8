// Automatic zoom and pan dragged over the timeline: dropped on a whole clip it runs the engine over
// the recording; as one action, a placeholder follows the mouse and the drop computes it.
#include "actionlib/Action.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AutoframeActionCmds.h"
#include "autoframe/AutoframeException.h"
#include "autoframe/AutoframeWorker.h"
#include "editor/core/dragndrop/AutoframeApplier.h"
#include "editor/core/dragndrop/AutoframeDragObject.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/DraggedActionApplier.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/mediafilters/AllMediaFilter.h"
#include "editor/core/mediafilters/AutoframeFilter.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/MediaWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtEditor {

namespace {

// Reads the size from the timeline's attributes at the time of the call, so a drop uses the canvas
// dimensions in force at that moment.
Size canvasOf(ZuMediaLib::ZuProject const& project) {
    auto const timeline = project.timeline();
    return Size(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
}

} // namespace

// --- the whole clip
// --------------------------------------------------------------------------------------------

bool TimelineDragNDropController::dragObjectEntered(AutoframeDragObject*, DragSource*) {
    // A whole-clip drag places nothing while it hovers, so entering and leaving have no applier
    // state to set up or take away.
    return false;
}

bool TimelineDragNDropController::dragObjectExited(AutoframeDragObject*, DragSource*) {
    return false;
}

// Only answers whether the clip under the mouse would qualify; the timeline is left untouched
// until the drop. The null check has to stay ahead of the filter call.
bool TimelineDragNDropController::updateDragObject(AutoframeDragObject*, Point const& point, long) {
    MediaPtr const clip = mediaUnderMouse(point);
    return clip && AutoframeFilter().acceptsMedia(clip);
}

// Nothing is remembered from the hover, so the clip is looked up afresh from the drop point and
// the time at its x position.
bool TimelineDragNDropController::dragObjectDropped(AutoframeDragObject* object, Point const& point) {
    long long const time = m_timelineController->timeForGlobalPosition(point.x());
    MediaPtr const clip = mediaUnderMouseAtTime(point, time);
    DragController* const drags = dragController();
    // A missing drag controller gives a null factory, so the single check below covers both cases
    // and the drop is refused before the factory is dereferenced.
    AbstractEditorObjectFactory* const factory = drags ? drags->objectFactory() : nullptr;
    if (!clip || !factory)
        return false;
    // The plan joins the drag's own undo step: one drop, one step.
    return AutoframeApplier::applyAutoframe(*factory, m_project, clip, object->transitionDuration(),
                                            canvasOf(*m_project), true);
}

bool TimelineDragNDropController::acceptsDragObject(AutoframeDragObject*) {
    return true;
}

// Clearing uses the all-media filter instead of AutoframeFilter, so a highlight goes away even if
// its clip would no longer match.
void TimelineDragNDropController::setDestinationHighlightForDragObject(AutoframeDragObject*, DragSource*,
                                                                       bool highlight) {
    if (highlight)
        setHighlightForMediaWidgets(m_timelineController, AutoframeFilter(), &MediaWidget::highlight,
                                    nullptr);
    else
        setHighlightForMediaWidgets(m_timelineController, AllMediaFilter(), &MediaWidget::unhighlight,
                                    nullptr);
}

// --- one action
// ------------------------------------------------------------------------------------------------

bool TimelineDragNDropController::dragObjectEntered(AutoframeActionDragObject* object, DragSource* source) {
    // The applier is shared with the ordinary action drag, so whatever either kind of drag left in
    // it is dropped before this one begins.
    m_actionApplier.reset();
    dragEntered(object, source);
    return true;
}

bool TimelineDragNDropController::dragObjectExited(AutoframeActionDragObject* object, DragSource* source) {
    return actionDragExited(object, source);
}

// A clip has to pass two filters: AutoframeFilter here, then ScreenRecordingFilter inside
// updateDraggedAction(), which also gives that second filter to the applier as its test for other
// clips.
bool TimelineDragNDropController::updateDragObject(AutoframeActionDragObject* object, Point const& point,
                                                   long modifiers) {
    MediaPtr const clip = mediaUnderMouse(point);
    if (!clip || !AutoframeFilter().acceptsMedia(clip))
        return false;
    // The empty description makes the placed action a mere placeholder with the drag object's
    // duration. The real animation is computed only on the drop, which keeps the engine out of
    // mouse moves.
    return updateDraggedAction(ZuMediaLib::ActionDescription(), object->duration(), m_project->actionBin(),
                               DraggedActionApplier::actionMouseOffset, point, modifiers,
                               ScreenRecordingFilter());
}

// Works from the placeholder the applier holds, not from the drop point. Without a placeholder no
// command runs and the answer is false.
bool TimelineDragNDropController::dragObjectDropped(AutoframeActionDragObject*, Point const&) {
    MediaPtr const clip = m_actionApplier.mediaWithAction();
    bool answer = static_cast<bool>(clip);
    if (clip) {
        // The fade is switched off before the command runs, so the thumbnail returns to normal
        // whether the computation succeeds or fails.
        if (MediaWidget* const widget = m_timelineController->mediaWidgetForMedia(clip))
            widget->disableThumbnailFadeFlag(DraggedActionApplier::actionDragFadeFlag);
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
        auto const engine = std::make_shared<AutoframeNS::AutoframeWorker>();
        auto const timeline = m_project->timeline();
        auto const width = static_cast<std::int32_t>(timeline->attributeWidth()->value());
        auto const height = static_cast<std::int32_t>(timeline->attributeHeight()->value());
        // Fetched before the reset at the end, because both the command and the playhead move need
        // the placeholder.
        auto const action = m_actionApplier.appliedAction();
        // Creating the command and running it both happen inside the try, so an AutoframeException
        // from either one turns into a refused drop with a message.
        try {
            // The command is combined with the step the drag has already made, so placing the
            // placeholder and replacing it undo as one.
            executeAndCombineZuCommand(ZuMediaLib::ReplaceActionWithAutoframeAtTimeCmd::create(
                action, visual, engine, m_project->actionBin(), width, height));
            // Runs only after the command has succeeded; an exception skips it and leaves the
            // playhead alone. The range counts from the clip's start: a clip at 200 with an action
            // starting at 40 and lasting 60 puts the playhead on 300.
            auto const playhead = m_timelineController->playheadData();
            if (playhead && action) {
                auto const range = action->parametricTimeRange();
                playhead->setPlayheadTime(VtMediaLib::RationalUtil::toVtTime(
                    VtMediaLib::SafeRational(clip->trackRange().start()) + range.start() + range.duration()));
            }
        } catch (AutoframeNS::AutoframeException const&) {
            // Nothing of the drag is kept, the animation it merged with least of all: the drop counts
            // as none and the drag's step is taken back.
            answer = false;
            // Each link from controller to factory to widget factory to dialog may be null. A gap
            // anywhere means that no message is shown, but the drop is still refused because the
            // answer was set beforehand.
            AbstractEditorObjectFactory* const factory =
                dragController() ? dragController()->objectFactory() : nullptr;
            AbstractWidgetFactory* const widgets = factory ? factory->widgetFactory() : nullptr;
            // The dialog is owned here and destroyed when the handler ends, after show() has
            // returned.
            std::unique_ptr<ErrorDialog> const dialog(widgets ? widgets->createErrorDialog() : nullptr);
            if (dialog)
                dialog->show(
                    Localizer::localizeString("Unable to generate a Autoframe animation", "Autoframe Error"),
                    Localizer::localizeString("To generate Autoframe animations, the recording dimensions "
                                              "must be greater than the canvas dimensions.",
                                              "Unable to create a autoframe action at this time."),
                    "autoframe");
        }
    }
    // Reached after a success, after a caught failure and when nothing was placed, so the next
    // drag finds the applier empty in each of these cases.
    m_actionApplier.reset();
    return answer;
}

// Accepts the drag as such; whether a particular clip can take the action is decided on each move
// in updateDragObject().
bool TimelineDragNDropController::acceptsDragObject(AutoframeActionDragObject*) {
    return true;
}

// Uses the same filter that updateDragObject() checks first, so a clip that is not highlighted is
// also turned down while hovering.
void TimelineDragNDropController::setDestinationHighlightForDragObject(AutoframeActionDragObject*,
                                                                       DragSource*, bool highlight) {
    if (highlight)
        setHighlightForMediaWidgets(m_timelineController, AutoframeFilter(), &MediaWidget::highlight,
                                    nullptr);
    else
        setHighlightForMediaWidgets(m_timelineController, AllMediaFilter(), &MediaWidget::unhighlight,
                                    nullptr);
}

} // namespace VtEditor

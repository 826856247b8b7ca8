/*
 * Keeps a transition widget at either edge of a clip in step with the edge transition bin, and
 * turns mouse gestures on it into selection, trimming or a drag of the clip underneath. Layout
 * runs through clipWidgetResized, which adds, removes and then places the widgets held per clip in
 * m_transitionWidgets. In a gesture the press chooses between trimming and forwarding and records
 * the targets, durations and press point that drags and the release rely on. The first trimming
 * drag opens an undo step and the later ones combine with it. A small visitor at the end tells
 * whether a transition clip touches its neighbours.
 */
#include "editor/core/timeline/TransitionController.h"

#include "actionlib/EdgeTransition.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/operations/SelectedEffectRemover.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "editor/core/widgets/HighlightablePointWidget.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>

namespace VtEditor {

using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;

namespace {

constexpr double kTrimZone = 4.0;
constexpr double kInset = 8.0;
// A left trim enables this flag on the clip widget and the release disables it, so both must pass
// the same value.
constexpr int kThumbnailFadeFlag = 4;

// Only the modifiers carry over from the original event. The position must already be in the
// receiver's coordinates.
MouseEvent forwardedEvent(Point const& position, MouseEvent const& event) {
    return MouseEvent(position, event.modifiers(), 0.0, 1, 1);
}

// Offers the press to the widget's ancestors in turn; the one that takes it, or none.
Widget* passOnPress(Widget* widget, MouseEvent const& event) {
    Widget* parent = widget->parent();
    if (!parent)
        return nullptr;
    // Each level maps the position one step up, so the event handed to the next call is already in
    // that parent's coordinates.
    MouseEvent forwarded = forwardedEvent(widget->mapToParent(event.pos()), event);
    if (parent->mouseDown(&forwarded))
        return parent;
    return passOnPress(parent, forwarded);
}

// The inner end of a left transition: a clip that starts at 1000 with a transition of 30 gives
// 1030.
long long leftPlayheadPosition(TransitionController::EdgeTransitionPtr const& transition,
                               ZuMediaLib::EdgeTransitionBin const& bin) {
    auto const clip = transition->media();
    return clip->trackRange().start() + toVtTime(bin.leftEdgeModificationLength(clip));
}

// The inner end of a right transition: a clip that ends at 1200 with a transition of 40 gives
// 1160. The subtraction is done on rationals and converted once.
long long rightPlayheadPosition(TransitionController::EdgeTransitionPtr const& transition,
                                ZuMediaLib::EdgeTransitionBin const& bin) {
    auto const clip = transition->media();
    return toVtTime(SafeRational(clip->trackRange().end()) - bin.rightEdgeModificationLength(clip));
}

// Null when the parent is not a clip widget; the callers test for it.
MediaWidget* parentClipWidget(Widget* widget) {
    return dynamic_cast<MediaWidget*>(widget->parent());
}

} // namespace

// --- the widget sets
// ------------------------------------------------------------------------------------------

TransitionController::EdgeTransitionWidgetSet::EdgeTransitionWidgetSet(EdgeTransitionWidget* transition,
                                                                       HighlightablePointWidget* point)
    : transitionWidget(transition), pointWidget(point) {
    // Either widget may be missing; makeWidget passes no point widget.
    if (pointWidget) {
        pointWidget->lower();
        pointWidget->show();
    }
    if (transitionWidget) {
        transitionWidget->lower();
        transitionWidget->show();
    }
}

// The pointers are cleared because a null transitionWidget is how the rest of the class recognises
// an edge without a widget.
void TransitionController::EdgeTransitionWidgetSet::deleteWidgets() {
    Widget::deleteWidget(pointWidget);
    pointWidget = nullptr;
    Widget::deleteWidget(transitionWidget);
    transitionWidget = nullptr;
}

// --- construction
// ----------------------------------------------------------------------------------------------

TransitionController::TransitionController(MediaControllerInterface* mediaController,
                                           TimelineControllerInterface* timelineController,
                                           std::shared_ptr<ZuMediaLib::EdgeTransitionBin> bin,
                                           std::shared_ptr<SharedProjectViewState> viewState)
    : m_edgeTransitionBin(std::move(bin)), m_mediaController(mediaController),
      m_timelineController(timelineController), m_viewState(std::move(viewState)) {}

TransitionController::~TransitionController() {
    // The widgets belong to the widget tree; they must not call a gone controller.
    for (auto& [media, sets] : m_transitionWidgets) {
        for (EdgeTransitionWidgetSet* set : {&sets.first, &sets.second})
            if (set->transitionWidget)
                set->transitionWidget->setTransitionController(nullptr);
    }
}

// --- the widgets
// -------------------------------------------------------------------------------------------------

void TransitionController::updateTransitionWidgets(MediaWidget* clipWidget) {
    if (!clipWidget)
        return;
    // The bin is brought up to date first, since the layout below reads its counts and lengths.
    if (m_edgeTransitionBin)
        m_edgeTransitionBin->updateEdgeTransitionsForMedia(clipWidget->media());
    clipWidgetResized(clipWidget);
}

void TransitionController::clipWidgetResized(MediaWidget* clipWidget) {
    if (!clipWidget || !m_edgeTransitionBin)
        return;
    // A clip without transitions and without transition widgets has nothing to add, remove or place.
    if (!m_edgeTransitionBin->hasEdgeTransitionsForMedia(clipWidget->media()) &&
        m_transitionWidgets.find(clipWidget->media()) == m_transitionWidgets.end())
        return;
    // Placing comes last: a new widget is made at x 0 with no height and gets its real place only
    // in resizeTransitionWidgets.
    addNewTransitionWidgets(clipWidget);
    removeOldTransitionWidgets(clipWidget);
    resizeTransitionWidgets(clipWidget);
}

void TransitionController::updateTransitionWidgets() {
    // The clips are copied out first because updating one can erase its entry from the map, which
    // would break a loop running over the map itself. A clip without a widget yields null, which
    // the update ignores.
    std::list<MediaPtr> clips;
    for (auto const& [media, sets] : m_transitionWidgets)
        clips.push_back(media);
    for (MediaPtr const& media : clips)
        updateTransitionWidgets(m_mediaController->mediaWidgetForMedia(media));
}

void TransitionController::makeWidget(MediaWidget* clipWidget, bool left) {
    MediaPtr const media = clipWidget->media();
    auto const& bin = *m_edgeTransitionBin;
    // The bin's own lookups first: counting the clip's modifications is the dear test, and most
    // clips, resized on every zoom, have no transition at all.
    auto const found = m_transitionWidgets.find(media);
    // An edge that has its widget keeps it, so this can run on every resize without making a
    // second one.
    if (found != m_transitionWidgets.end() &&
        (left ? found->second.first : found->second.second).transitionWidget)
        return;
    EdgeTransitionPtr const transition = left ? EdgeTransitionPtr(bin.leftEdgeTransitionForMedia(media))
                                              : EdgeTransitionPtr(bin.rightEdgeTransitionForMedia(media));
    AbstractWidgetFactory* const factory = m_timelineController->widgetFactory();
    if (!transition || !factory)
        return;
    // The same count decides removal in removeOldTransitionWidgets. Making a widget at a count of
    // 0 would have it deleted again in the same pass.
    int const count = left ? bin.numLeftEdgeModifications(media) : bin.numRightEdgeModifications(media);
    if (count == 0)
        return;
    SafeRational const length =
        left ? bin.leftEdgeModificationLength(media) : bin.rightEdgeModificationLength(media);
    // Only the width means something here; position and height are set by resizeTransitionWidgets.
    Rect const geometry(0, 0, m_timelineController->lengthForDuration(toVtTime(length), 0), 0);
    EdgeTransitionWidget* const widget =
        left ? factory->createLeftEdgeTransitionWidget(geometry, clipWidget, transition)
             : factory->createRightEdgeTransitionWidget(geometry, clipWidget, transition);
    if (!widget)
        return;
    widget->setTransitionController(this);
    // The menu action holds its own copy of the transition pointer, so it does not depend on the
    // local one.
    widget->addMenuItem(
        Localizer::localizeString("Delete Transition", "Delete Transition"),
        [this, transition] { deleteEdgeTransition(transition); }, [this] { return menuEnabled(); });
    // This creates the clip's entry if it has none; the other edge's set is left as it was.
    WidgetSets& sets = m_transitionWidgets[media];
    (left ? sets.first : sets.second) = EdgeTransitionWidgetSet(widget, nullptr);
}

void TransitionController::addNewTransitionWidgets(MediaWidget* clipWidget) {
    if (!clipWidget || !m_edgeTransitionBin)
        return;
    makeWidget(clipWidget, true);
    makeWidget(clipWidget, false);
}

void TransitionController::removeOldTransitionWidgets(MediaWidget* clipWidget) {
    if (!clipWidget || !m_edgeTransitionBin)
        return;
    MediaPtr const media = clipWidget->media();
    auto const found = m_transitionWidgets.find(media);
    if (found == m_transitionWidgets.end())
        return;
    WidgetSets& sets = found->second;
    if (m_edgeTransitionBin->numLeftEdgeModifications(media) == 0 && sets.first.transitionWidget) {
        sets.first.deleteWidgets();
        // An entry goes as soon as neither edge has a widget. clipWidgetResized relies on that to
        // skip clips that have nothing to lay out.
        if (!sets.second.transitionWidget) {
            m_transitionWidgets.erase(found);
            // The erase has destroyed what `sets` refers to, so the right edge must not be looked
            // at after it.
            return;
        }
    }
    if (m_edgeTransitionBin->numRightEdgeModifications(media) == 0 && sets.second.transitionWidget) {
        sets.second.deleteWidgets();
        if (!sets.first.transitionWidget)
            m_transitionWidgets.erase(found);
    }
}

void TransitionController::resizeTransitionWidgets(MediaWidget* clipWidget) {
    if (!clipWidget || !m_edgeTransitionBin)
        return;
    MediaPtr const media = clipWidget->media();
    auto const found = m_transitionWidgets.find(media);
    if (found == m_transitionWidgets.end())
        return;
    Rect const content = clipWidget->contentRect();
    // The inset is taken off above and below: a content height of 60 leaves 44, starting 8 below
    // its top.
    double const top = content.top() + kInset;
    double const height = content.height() - 2 * kInset;
    if (EdgeTransitionWidget* const left = found->second.first.transitionWidget) {
        double const width = m_timelineController->lengthForDuration(
            toVtTime(m_edgeTransitionBin->leftEdgeModificationLength(media)), 0);
        left->setGeometry(Rect(0, top, width, height));
    }
    if (EdgeTransitionWidget* const right = found->second.second.transitionWidget) {
        double const width = m_timelineController->lengthForDuration(
            toVtTime(m_edgeTransitionBin->rightEdgeModificationLength(media)), 0);
        // The widget sits flush with the clip's right edge: in a clip widget 300 wide, a
        // transition 40 wide starts at 260.
        right->setGeometry(Rect(clipWidget->width() - width, top, width, height));
    }
}

// Only the map entry goes; the widgets are not deleted here. The count is tested first so that
// media() is asked only of a widget that has a clip.
void TransitionController::updateWidgetMapsAfterDeletion(MediaWidget* clipWidget) {
    if (clipWidget && clipWidget->numMedia() >= 1)
        m_transitionWidgets.erase(clipWidget->media());
}

// Null both for a clip without an entry and for one whose only transition widget is at the other
// edge.
EdgeTransitionWidget* TransitionController::leftEdgeTransitionWidgetForMedia(MediaPtr const& media) const {
    auto const found = m_transitionWidgets.find(media);
    return found == m_transitionWidgets.end() ? nullptr : found->second.first.transitionWidget;
}

EdgeTransitionWidget* TransitionController::rightEdgeTransitionWidgetForMedia(MediaPtr const& media) const {
    auto const found = m_transitionWidgets.find(media);
    return found == m_transitionWidgets.end() ? nullptr : found->second.second.transitionWidget;
}

// --- the mouse
// ---------------------------------------------------------------------------------------------------

bool TransitionController::mousePressEvent(LeftEdgeTransitionWidget* widget, MouseEvent* event) {
    double const x = event->pos().x();
    // In a widget 40 wide the trimming zone starts at x 36. In one 6 wide it starts at 4, since x
    // has to pass both tests.
    double const width = widget->width();
    // The trimming zone is the 4 pixels at the widget's inner end, never its first 4.
    m_trimmingLeft = x >= kTrimZone && x >= width - kTrimZone;
    // Measured from the inner end, the one a trim moves; the release compares against it to tell a
    // click from a drag.
    m_pressOffset = width - x;
    MediaWidget* const clipWidget = parentClipWidget(widget);
    // A press on the clip's own trimming handle, at the outer end, goes to the ancestors and
    // leaves the transition selection alone here. The press counts as handled even if none of them
    // takes it.
    if (!m_trimmingLeft && clipWidget && x <= clipWidget->trimmingHandleWidth()) {
        m_pressTargets[widget] = passOnPress(widget, *event);
        return true;
    }
    handleEdgeTransitionMousePressEvent(widget, event, m_trimmingLeft, &leftPlayheadPosition);
    return true;
}

bool TransitionController::mousePressEvent(RightEdgeTransitionWidget* widget, MouseEvent* event) {
    double const x = event->pos().x();
    double const width = widget->width();
    // Mirrored, because the inner end is on the left: in a widget 40 wide the zone is x 0 to 4, in
    // one 6 wide it ends at 2.
    m_trimmingRight = x <= kTrimZone && x <= width - kTrimZone;
    m_pressOffset = x;
    MediaWidget* const clipWidget = parentClipWidget(widget);
    if (!m_trimmingRight && clipWidget && width - x <= clipWidget->trimmingHandleWidth()) {
        m_pressTargets[widget] = passOnPress(widget, *event);
        return true;
    }
    handleEdgeTransitionMousePressEvent(widget, event, m_trimmingRight, &rightPlayheadPosition);
    return true;
}

bool TransitionController::handleEdgeTransitionMousePressEvent(EdgeTransitionWidget* widget,
                                                               MouseEvent* event, bool trimming,
                                                               PlayheadPosition const& playheadPosition) {
    auto const selection = m_timelineController->selectedObjects();
    EdgeTransitionPtr const transition = widget->edgeTransition();
    long const modifiers = event->modifiers();
    bool const selected = selection->isObjectSelected(SelectedObject(transition));
    // Kept in the parent's coordinates because trimming resizes the widget, and at the right edge
    // moves it, under the pointer.
    m_pressPoint = widget->mapToParent(event->pos());

    // A plain press on an unselected transition chooses it alone, while Shift or Command adds it
    // to those selected. On a selected one the selection stays as it is, except that Command takes
    // this one out.
    std::list<EdgeTransitionPtr> chosen;
    if ((modifiers & ShiftModifier) || selected || (modifiers & CommandModifier))
        chosen = selection->selectedEdgeTransitionList();
    if (!selected)
        chosen.push_back(transition);
    else if (modifiers & CommandModifier)
        chosen.remove(transition);
    selection->deselectAllOfDifferentType(SelectedObject(transition));

    bool const kept = std::find(chosen.begin(), chosen.end(), transition) != chosen.end();
    // A press on the body of a selected transition drags the clip under it.
    m_pressTargets[widget] = !trimming && kept ? passOnPress(widget, *event) : nullptr;

    // The forwarded press may have changed the selection, so it is rebuilt from the list that was
    // put together before.
    selection->deselectAll();
    for (EdgeTransitionPtr const& each : chosen) {
        selection->selectObject(SelectedObject(each));
        // Trims start from the duration at the press and not from the current one, so the offsets
        // of successive drags do not add up.
        m_pressDurations[each] = toVtTime(each->duration());
    }
    // A double click stops playback before it moves the playhead to the transition's inner end.
    if (event->clickCount() >= 2) {
        if (auto const playState = m_timelineController->playState())
            playState->stopIfPlaying();
        if (auto const playhead = m_timelineController->playheadData())
            playhead->setPlayheadTime(playheadPosition(transition, *m_edgeTransitionBin));
    }
    // These belong to one gesture: the next trimming drag has to open an undo step of its own, and
    // an earlier failure must not block it.
    m_gestureStarted = false;
    m_gestureFailed = false;
    m_rollback.reset();
    return true;
}

void TransitionController::forwardDrag(EdgeTransitionWidget* widget, MouseEvent* event) {
    auto const target = m_pressTargets.find(widget);
    if (target == m_pressTargets.end() || !target->second)
        return;
    Widget* const ancestor = target->second.get();
    // The ancestor may be several levels up, so the position goes through global coordinates and
    // not through a single mapToParent.
    MouseEvent forwarded = forwardedEvent(ancestor->mapFromGlobal(widget->mapToGlobal(event->pos())), *event);
    ancestor->mouseDragged(&forwarded);
}

void TransitionController::trim(EdgeTransitionWidget* widget, MouseEvent* event, bool left) {
    // After a failure the remaining drags of the gesture do nothing; the next press that reaches
    // the common handler clears the flag.
    if (m_gestureFailed)
        return;
    EdgeTransitionPtr const transition = widget->edgeTransition();
    MediaPtr const media = transition->media();
    auto const range = media->trackRange();
    double const x = widget->mapToParent(event->pos()).x();
    long long const pressDuration = m_pressDurations[transition];
    long long delta = 0;
    long long edge = 0;
    if (left) {
        if (MediaWidget* const clipWidget = m_mediaController->mediaWidgetForMedia(media))
            clipWidget->enableThumbnailFadeFlag(kThumbnailFadeFlag);
        // With a clip start of 1000, a press duration of 30 and a move worth 12 ticks, the edge is
        // at 1042. If it snaps to 1040, the delta becomes 10 and the transition 40 long.
        delta = m_timelineController->durationForLength(x - m_pressPoint.x());
        edge = range.start() + pressDuration + delta;
    } else {
        // Moving the mouse to the left lengthens a transition at the clip's end.
        delta = m_timelineController->durationForLength(m_pressPoint.x() - x);
        // With a clip end of 1200, a press duration of 40 and a move to the left worth 12 ticks,
        // the edge is at 1148. A snap to 1150 makes the delta 10 here too, hence the opposite sign
        // in the correction below.
        edge = range.end() - (pressDuration + delta);
    }
    // The range has no length, so its start and end are the same point and just the moving edge is
    // snapped.
    long long const snapped = m_timelineController->snapRangeToGuides(
        VtMediaLib::Range<long long>(edge, 0), edge, event->modifiers(),
        m_timelineController->selectedObjects(), false, {});
    delta += left ? snapped - edge : edge - snapped;
    trimSelectedTransitions(delta);
}

void TransitionController::executeNullCommandIfNotMoving() {
    if (m_gestureStarted)
        return;
    // The rollback is set up before the null command so that it covers the whole gesture. The null
    // command gives the trims a step of their own to combine with, apart from whatever was done
    // before.
    m_rollback = std::make_unique<UndoStepRollback>(m_timelineController->project());
    m_timelineController->executeNullCommand();
    // Set last, so that if either call above throws, the next drag tries again.
    m_gestureStarted = true;
}

void TransitionController::trimSelectedTransitions(long long delta) {
    executeNullCommandIfNotMoving();
    try {
        for (EdgeTransitionPtr const& transition :
             m_timelineController->selectedObjects()->selectedEdgeTransitionList()) {
            auto const known = m_pressDurations.find(transition);
            // Every selected transition gets the same delta on top of its own press duration: 30
            // and 5 with a delta of -10 become 20 and 1. The upper limit is the whole clip, and
            // the lower limit of 1 is applied last, so it wins if the two conflict.
            long long d = (known == m_pressDurations.end() ? 0 : known->second) + delta;
            d = std::min(d, transition->media()->trackRange().duration());
            d = std::max(d, 1LL);
            m_timelineController->executeAndCombineCommand(transition->commandToSetDuration(d));
        }
    } catch (...) {
        // The whole gesture goes back; the failure is reported once, by whoever delivered the event.
        m_gestureFailed = true;
        if (m_rollback)
            m_rollback->rollBack();
        throw;
    }
}

void TransitionController::mouseDragEvent(LeftEdgeTransitionWidget* widget, MouseEvent* event) {
    // The choice made at the press holds for the whole gesture, wherever the pointer goes.
    if (m_trimmingLeft)
        trim(widget, event, true);
    else
        forwardDrag(widget, event);
}

void TransitionController::mouseDragEvent(RightEdgeTransitionWidget* widget, MouseEvent* event) {
    if (m_trimmingRight)
        trim(widget, event, false);
    else
        forwardDrag(widget, event);
}

void TransitionController::release(EdgeTransitionWidget* widget, MouseEvent* event, bool trimming,
                                   bool atPressPoint) {
    auto const target = m_pressTargets.find(widget);
    if (!trimming && target != m_pressTargets.end() && target->second) {
        Widget* const ancestor = target->second.get();
        MouseEvent forwarded =
            forwardedEvent(ancestor->mapFromGlobal(widget->mapToGlobal(event->pos())), *event);
        ancestor->mouseUp(&forwarded);
        // A click without movement ends with the transition selected. This comes after the
        // ancestor's mouseUp, which may change the selection itself; other selected transitions
        // stay selected.
        if (atPressPoint) {
            auto const selection = m_timelineController->selectedObjects();
            SelectedObject const transition(widget->edgeTransition());
            selection->deselectAllOfDifferentType(transition);
            selection->selectObject(transition);
        }
    }
    // From here on the clean-up runs for trims and forwarded gestures alike.
    if (MediaWidget* const clipWidget = parentClipWidget(widget))
        clipWidget->disableThumbnailFadeFlag(kThumbnailFadeFlag);
    m_timelineController->hideGuides();
    m_rollback.reset();
}

void TransitionController::mouseReleaseEvent(LeftEdgeTransitionWidget* widget, MouseEvent* event) {
    // Only the horizontal distance to the inner end is compared, and exactly; a purely vertical
    // move still counts as a click.
    release(widget, event, m_trimmingLeft, m_pressOffset == widget->width() - event->pos().x());
}

void TransitionController::mouseReleaseEvent(RightEdgeTransitionWidget* widget, MouseEvent* event) {
    release(widget, event, m_trimmingRight, m_pressOffset == event->pos().x());
}

// --- selection and menus
// ---------------------------------------------------------------------------------------

bool TransitionController::isEdgeTransitionSelected(EdgeTransitionPtr transition) const {
    return m_timelineController->selectedObjects()->isObjectSelected(SelectedObject(std::move(transition)));
}

Cursor* TransitionController::cursorWithName(std::string const& name) {
    AbstractWidgetFactory* const factory = m_timelineController->widgetFactory();
    return factory ? factory->cursorWithName(name) : nullptr;
}

void TransitionController::selectTransitionOnRightClick(EdgeTransitionPtr transition) {
    auto const selection = m_timelineController->selectedObjects();
    // A right click inside the selection keeps all of it; one on an unselected transition replaces
    // it.
    if (!selection->isObjectSelected(SelectedObject(transition)))
        selection->deselectAll();
    selection->selectObject(SelectedObject(std::move(transition)));
}

void TransitionController::deleteEdgeTransition(EdgeTransitionPtr const& transition) {
    auto const project = m_timelineController->project();
    auto const selection = m_timelineController->selectedObjects();
    takeBackOnFailure(project, [&] {
        // The first save opens a new undo step that holds the selection with the transition in it.
        // The transition is deselected before it is removed, so the second save, combined into the
        // same step, records for redo a selection without it.
        SaveSelectionCmd::saveStateWithoutCombine(project, selection, SaveSelectionCmd::RestoreOnUndo);
        selection->deselectObject(SelectedObject(transition));
        m_timelineController->executeAndCombineCommand(transition->removeCmd());
        SaveSelectionCmd::saveStateAndCombine(project, selection, SaveSelectionCmd::RestoreOnRedo);
    });
}

void TransitionController::removeAllTransitions(MediaWidget*) {
    TransitionRemover remover(m_edgeTransitionBin, m_edgeTransitionBin, m_timelineController->project());
    // What is removed follows from the selection; the clip widget passed in plays no part.
    m_timelineController->selectedObjects()->applyOperatorToSelectedObjects(remover);
}

bool TransitionController::mediaHasTransitions(MediaPtr const& media) const {
    // This asks the bin and not the widget map, so it also answers for clips that have no widget.
    // Without a bin the answer is false.
    return m_edgeTransitionBin && (m_edgeTransitionBin->numLeftEdgeModifications(media) > 0 ||
                                   m_edgeTransitionBin->numRightEdgeModifications(media) > 0);
}

// --- transition clips
// -----------------------------------------------------------------------------------------

void TransitionQueryVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) {
    // A later transition replaces an earlier one, so the query below is about the last one
    // dispatched.
    m_transition = std::move(media);
}

void TransitionQueryVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) {
    m_transition = std::move(media);
}

bool TransitionQueryVisitor::isIsolatedTransition(std::list<MediaPtr> const& clips) const {
    // If neither overload above has stored a transition, the answer is false and not true.
    if (!m_transition)
        return false;
    auto const track = m_transition->parentTrack().lock();
    auto const range = m_transition->trackRange();
    for (MediaPtr const& clip : clips) {
        auto const clipTrack = clip->parentTrack().lock();
        if (clipTrack != track)
            continue;
        auto const other = clip->trackRange();
        // Only exact contact counts: for a transition from 100 to 120, a clip that starts at 120
        // or ends at 100 makes it not isolated, while one that starts at 121 does not. The
        // transition may be in the list itself, since with a length above 0 it does not touch
        // itself.
        if (other.start() == range.start() + range.duration() ||
            other.start() + other.duration() == range.start())
            return false;
    }
    return true;
}

} // namespace VtEditor

/*
 * Keeps arrow widgets for one clip's visual and audio actions in step with the project's two
 * action bins, and marks the arrow whose end the playhead has passed while the clip is
 * highlighted. A bin change leads through observerUpdate to updateWidgets, which creates, removes
 * and places arrows and then recomputes the active end points. That computation also yields the
 * tick range in which its result holds, so playhead moves inside the range cost almost nothing.
 * Highlight, playhead and edit mode news comes from a shared dispatcher, or from the controller's
 * own observers when none is given. A press on an arrow selects its action and creates the gesture
 * state that drags use until release. A separate provider offers action starts and ends as snap
 * positions.
 */
#include "editor/core/timeline/ActionController.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ActionHighlightDispatcher.h"
#include "editor/core/timeline/MediaUEController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/timeline/TrimEffectState.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/ActionWidget.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <limits>

namespace VtEditor {

using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;

namespace {

constexpr int kMaximumRowHeight = 32;
// Used on both sides of the middle line, so two rows lie 4 apart, and subtracted twice from the
// height before it is halved.
constexpr int kRowGap = 2;

// Compares pointers, so a copy of an action with the same contents counts as a different one.
bool containsAction(ZuMediaLib::ActionBin::ActionList const& actions,
                    ActionController::ActionPtr const& action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// End tick of each action → (the action, the start tick of the next one), on the timeline.
ActionController::HighlightTimes highlightTimesOf(ZuMediaLib::ActionBin const& bin,
                                                  ActionController::MediaPtr const& media) {
    // If parametric times map to the timeline by adding 1000, A at 0 to 100 and B at 200 to 300
    // give 1100 with A and 1200, and 1300 with B and the largest tick. The next start is taken
    // from the following list entry, so this relies on the list being in time order.
    ActionController::HighlightTimes times;
    auto const actions = bin.mediasActions(media);
    for (auto action = actions->begin(); action != actions->end(); ++action) {
        auto const range = (*action)->parametricTimeRange();
        long long const end = toVtTime(media->fromParametricToGlobalTime(range.start() + range.duration()));
        auto const next = std::next(action);
        // The last action has no successor, so its end point stays a candidate however far the
        // playhead goes.
        long long const nextStart =
            next == actions->end()
                ? std::numeric_limits<long long>::max()
                : toVtTime(media->fromParametricToGlobalTime((*next)->parametricTimeRange().start()));
        // When two actions end on the same tick, the one later in the list replaces the earlier.
        times[end] = {*action, nextStart};
    }
    return times;
}

} // namespace

ActionController::ActionController(MediaPtr media, std::shared_ptr<ZuMediaLib::ZuProject> project,
                                   MediaControllerInterface* mediaController,
                                   SnapControllerInterface* snapController,
                                   std::shared_ptr<ZuSelectedObjects> selection, Flag propertiesVisible,
                                   Flag globalEditMode,
                                   std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                   ActionHighlightDispatcher* dispatcher)
    : m_media(std::move(media)), m_project(std::move(project)), m_mediaController(mediaController),
      m_snapController(snapController), m_selection(std::move(selection)),
      m_propertiesVisible(std::move(propertiesVisible)), m_globalEditMode(std::move(globalEditMode)),
      m_playhead(std::move(playhead)), m_dispatcher(dispatcher) {
    // With a dispatcher, selection, playhead and edit mode changes reach the controller through
    // it; observing them here as well would handle each one twice.
    if (!m_dispatcher) {
        if (m_selection)
            m_selectionObserver =
                std::make_unique<VtRenderLib::SubObserver<ActionController, ZuSelectedObjects>>(
                    this, &ActionController::selectionChanged, m_selection);
        if (m_playhead)
            m_playheadObserver =
                std::make_unique<VtRenderLib::SubObserver<ActionController, VtRenderLib::SharedPlayheadData>>(
                    this, &ActionController::playheadMoved, m_playhead);
        if (m_globalEditMode)
            m_editModeObserver =
                std::make_unique<VtRenderLib::SubObserver<ActionController, SharedValue<bool>>>(
                    this, &ActionController::editModeChanged, m_globalEditMode);
    }
    m_project->actionBin()->mediaAttach(this, m_media);
    m_project->audioActionBin()->mediaAttach(this, m_media);
    // The highlight must be known before updateWidgets works out end points. Without a dispatcher
    // it is read from the selection here; with one, reportArrows fetches it when the clip turns
    // out to have arrows.
    if (m_dispatcher)
        m_dispatcher->registerController(m_media, this);
    else if (m_selection)
        selectionChanged(m_selection);
    updateWidgets();
}

// Undoes each registration of the constructor and of attachToWidget, since the dispatcher, the
// bins and the clip widget hold plain pointers to this object.
ActionController::~ActionController() {
    if (m_dispatcher)
        m_dispatcher->unregisterController(m_media, this);
    m_project->actionBin()->mediaDetach(this, m_media);
    m_project->audioActionBin()->mediaDetach(this, m_media);
    // widgetDeleted sets this to null when the clip widget goes first, so a destroyed widget is
    // not called here.
    if (m_mediaWidget) {
        m_mediaWidget->removeResizeEventHandler(this);
        m_mediaWidget->removeObserver(this);
    }
    // The arrows may outlive this controller in the widget tree: they must not call it any more.
    for (WidgetMap* widgets : {&m_actionWidgets, &m_audioActionWidgets})
        for (auto const& [action, widget] : *widgets)
            if (widget)
                widget->setMouseHandler(nullptr);
}

// --- rows ------------------------------------------------------------------------------------------------

namespace {
double rowHeight(Rect const& content) {
    // A content height of 60 leaves 56 and gives rows of 28; 61 leaves 57 and also gives 28, as
    // the cast drops the half. From a height of 68 on, rows stay at 32.
    double const room = content.height() - 2 * kRowGap;
    return room < 2 * kMaximumRowHeight ? static_cast<double>(static_cast<long long>(room / 2))
                                        : kMaximumRowHeight;
}
} // namespace

// For content at y 0 with height 100 this row starts at 16 and ends at 48, and the lower row runs
// from 52 to 84. Only y and height are meaningful: x and width are 0 because rectForAction works
// out the horizontal place.
Rect ActionController::upperActionTrackForRect(Rect const& content) {
    double const c = rowHeight(content);
    return Rect(0, content.y() + content.height() / 2 - kRowGap - c, 0, c);
}

// The row for a clip with one kind of action: in a height of 100 it starts at 34.
Rect ActionController::middleActionTrackForRect(Rect const& content) {
    return Rect(0, content.y() + (content.height() - kMaximumRowHeight) / 2, 0, kMaximumRowHeight);
}

Rect ActionController::lowerActionTrackForRect(Rect const& content) {
    return Rect(0, content.y() + content.height() / 2 + kRowGap, 0, rowHeight(content));
}

bool ActionController::hasActions(std::shared_ptr<ZuMediaLib::ActionBin const> const& bin) const {
    return !bin->mediasActions(m_media)->empty();
}

// Asks about the audio bin, because the visual arrows leave the middle only when audio arrows need
// room below them.
ActionController::RowFunction ActionController::visualRow() const {
    return hasActions(m_project->audioActionBin()) ? &upperActionTrackForRect : &middleActionTrackForRect;
}

ActionController::RowFunction ActionController::audioRow() const {
    return hasActions(m_project->actionBin()) ? &lowerActionTrackForRect : &middleActionTrackForRect;
}

// --- the arrows --------------------------------------------------------------------------------------------

void ActionController::attachToWidget() {
    // The clip widget may not exist yet when the controller is made, so updateWidgets calls this
    // each time. Once found, the widget is kept until widgetDeleted clears it, which keeps the
    // handlers from being added twice.
    if (m_mediaWidget)
        return;
    MediaWidget* const widget = m_mediaController->mediaWidgetForMedia(m_media);
    if (!widget)
        return;
    m_mediaWidget = widget;
    // Converted to the base while the widget is alive, so that widgetDeleted need not convert a
    // pointer to an object already being destroyed.
    m_mediaWidgetBase = widget;
    m_mediaWidget->addResizeEventHandler(this);
    m_mediaWidget->addObserver(this);
}

void ActionController::updateWidgets(int /*rowHeight*/) {
    updateWidgets();
}

void ActionController::updateWidgets() {
    attachToWidget();
    // Each bin's list read once: the rows of one bin depend on whether the other has any.
    auto const visual = m_project->actionBin()->mediasActions(m_media);
    auto const audio = m_project->audioActionBin()->mediasActions(m_media);
    // Set before hasArrows is asked below, which counts on it being current.
    m_numActions = visual->size() + audio->size();
    updateActionWidgets(*visual, m_actionWidgets,
                        audio->empty() ? &middleActionTrackForRect : &upperActionTrackForRect,
                        VisualActionType);
    updateActionWidgets(*audio, m_audioActionWidgets,
                        visual->empty() ? &middleActionTrackForRect : &lowerActionTrackForRect,
                        AudioActionType);
    if (hasArrows())
        reportArrows(true);
    // Runs after the arrows are made, since only an action with a widget can become active, and
    // after reportArrows(true), which may refresh m_highlighted. Loss of the arrows is reported
    // afterwards, because this call empties the active sets that hasArrows looks at.
    updateActionEndPoints();
    if (!hasArrows())
        reportArrows(false);
}

// Actions still active count even when the bins are empty, so that the clip is not reported as
// bare before they have been switched off.
bool ActionController::hasArrows() const {
    return m_numActions != 0 || showsEndPoints() || !m_activeActions.empty() || !m_activeAudioActions.empty();
}

void ActionController::reportArrows(bool hasArrows) {
    // Only a change is passed on, so updateWidgets may report after each update without troubling
    // the dispatcher.
    if (!m_dispatcher || hasArrows == m_reportedArrows)
        return;
    m_reportedArrows = hasArrows;
    // Not told while it had none: what it knew of the selection may be old.
    if (hasArrows)
        m_highlighted = m_dispatcher->isHighlighted(m_media);
    m_dispatcher->setHasArrows(m_media, this, hasArrows);
}

bool ActionController::isHighlighted() const {
    // While the clip is reported without arrows, m_highlighted may be out of date, so the
    // dispatcher is asked directly.
    return m_dispatcher && !m_reportedArrows ? m_dispatcher->isHighlighted(m_media) : m_highlighted;
}

// Works in three passes: make arrows for actions that have none, drop arrows that are no longer
// wanted, then move the remaining ones into the row. An empty action list still goes through when
// widgets are left to remove.
void ActionController::updateActionWidgets(ZuMediaLib::ActionBin::ActionList const& actions,
                                           WidgetMap& widgets, RowFunction row, int kind) {
    // Most clips have no animation: nothing to make, prune or place.
    if (actions.empty() && widgets.empty())
        return;
    // The menu callbacks below capture these copies rather than this, since an arrow and its menu
    // can outlive the controller.
    auto const selection = m_selection;
    auto const project = m_project;
    auto const propertiesVisible = m_propertiesVisible;
    auto* const objects = EditorObjectFactory::instance();
    AbstractWidgetFactory* const factory = objects ? objects->widgetFactory() : nullptr;
    auto const type = static_cast<ActionType>(kind);

    for (ActionPtr const& action : actions) {
        // An entry can remain after its widget has gone; its null pointer then leads to a new
        // widget under the same key.
        auto const known = widgets.find(action);
        if (known != widgets.end() && known->second)
            continue;
        MediaWidget* const clipWidget = m_mediaController->mediaWidgetForMedia(m_media);
        // Neither the clip widget nor the factory depends on the action, so the loop ends here,
        // and a later updateWidgets call tries again.
        if (!clipWidget || !factory)
            break;
        Rect const band = row(clipWidget->contentRect());
        Rect const place = ActionWidget::rectForAction(action, m_mediaController, band.y(), band.height());
        ActionWidget* const widget =
            factory->createActionWidget(place, clipWidget, action, static_cast<ActionType>(kind));
        if (!widget)
            continue;
        // Assigning replaces an observer left over from an earlier widget of the same action, so
        // one change is not told twice.
        m_actionObservers[action] =
            std::make_shared<VtRenderLib::SubObserver<ActionController, ZuMediaLib::Action const>>(
                this, &ActionController::actionChanged, action);
        widgets[action] = widget;
        widget->setMouseHandler(this);
        widget->setScaler(m_mediaController);
        widget->setSelectionTester(m_selection.get());
        widget->addMenuItem(
            Localizer::localizeString("Delete Animation", "Delete Animation"),
            [selection, project] { MediaUEController::deleteSelectedObjects(selection, project); }, {});
        widget->addMenuSeparator();
        MenuItem* const properties = widget->addMenuItem(
            Localizer::localizeString("Show Properties", "Show Properties"),
            [propertiesVisible] { MediaUEController::toggleProperties(propertiesVisible); }, {});
        widget->setPropertiesMenuItem(properties);
        widget->setActionType(type);
    }

    // While the clip widget is dragged, arrows of removed actions stay until the drag ends.
    if (!m_mediaWidget || !m_mediaWidget->isBeingDragged()) {
        // An entry with a null widget needs only its bookkeeping removed, whereas an arrow whose
        // action has left the bin is deleted first. The observer goes before the map entry because
        // its key is read from that entry, and erase returns the iterator to continue with.
        for (auto entry = widgets.begin(); entry != widgets.end();) {
            if (!entry->second) {
                m_actionObservers.erase(entry->first);
                entry = widgets.erase(entry);
            } else if (!containsAction(actions, entry->first)) {
                Widget::deleteWidget(entry->second.get());
                m_actionObservers.erase(entry->first);
                entry = widgets.erase(entry);
            } else {
                ++entry;
            }
        }
    }

    if (!m_mediaWidget)
        return;
    // A row moves when the other bin gains its first action or loses its last. With a content
    // height of 100, the first audio action sends the visual arrows from y 34 up to 16.
    Rect const band = row(m_mediaWidget->contentRect());
    for (auto const& [action, widget] : widgets) {
        if (!widget)
            continue;
        // Only y and height change here; x and width are kept. Arrows already in the band, such as
        // those just created, are skipped and start no animation.
        Rect place = widget->geometry();
        if (place.y() == band.y() && place.height() == band.height())
            continue;
        place.moveTo(place.x(), band.y());
        place.setHeight(band.height());
        widget->setGeometryWithAnimation(place, nullptr);
    }
}

void ActionController::resizeEvent(Widget*, Size const&) {
    // Most clips carry no action: their resizes (every zoom) need not work out the bands.
    if (!m_mediaWidget || (m_actionWidgets.empty() && m_audioActionWidgets.empty()))
        return;
    Rect const content = m_mediaWidget->contentRect();
    // The row functions are chosen once for each resize, so the bins are not read again for each
    // arrow. Unlike the row move in updateActionWidgets, the full rectangle is recomputed, because
    // a zoom changes x and width too, and it is set without animation.
    for (auto [widgets, row] :
         {std::pair{&m_actionWidgets, visualRow()}, std::pair{&m_audioActionWidgets, audioRow()}}) {
        Rect const band = row(content);
        for (auto const& [action, widget] : *widgets)
            if (widget)
                widget->setGeometry(
                    ActionWidget::rectForAction(action, m_mediaController, band.y(), band.height()));
    }
}

// Told from the widget's base destructor: only the base pointer may be compared then.
void ActionController::widgetDeleted(Widget* widget) {
    // With both pointers cleared, the destructor leaves the widget alone and attachToWidget can
    // take up a new one. News of other widgets is ignored.
    if (widget == m_mediaWidgetBase) {
        m_mediaWidget = nullptr;
        m_mediaWidgetBase = nullptr;
    }
}

// --- end points
// ------------------------------------------------------------------------------------------------

void ActionController::setHighlighted(bool highlighted) {
    // Stored before the early return, so that the state is there if arrows appear later.
    m_highlighted = highlighted;
    // A clip without animations has no end point to show, selected or not.
    if (!hasArrows())
        return;
    // The times come first because updateActionEndPoints looks up the playhead in them.
    updateActionHighlightTimes();
    updateActionEndPoints();
}

void ActionController::updateActionHighlightTimes() {
    // The times are used only while the clip is highlighted, so their computation waits until
    // then.
    if (!m_highlighted)
        return;
    auto const history = m_project->commandHistory();
    std::optional<std::int32_t> const transaction =
        history ? std::optional<std::int32_t>(history->transactionNumber()) : std::nullopt;
    // The times are timeline ticks and are kept as long as the history's transaction number is the
    // one they were made at. Without a history, or after a reset of the stored number, they are
    // computed anew.
    if (!transaction || transaction != m_highlightTimesTransaction) {
        m_actionHighlightTimes = highlightTimesOf(*m_project->actionBin(), m_media);
        m_audioActionHighlightTimes = highlightTimesOf(*m_project->audioActionBin(), m_media);
        m_highlightTimesTransaction = transaction;
    }
}

bool ActionController::showsEndPoints() const {
    return m_highlighted && (!m_actionHighlightTimes.empty() || !m_audioActionHighlightTimes.empty());
}

// Tells the dispatcher whether playhead moves matter to this clip, and in which tick range they do
// not. Actions still active keep the clip following, so that they can be switched off.
void ActionController::updateFollowing() {
    if (m_dispatcher)
        m_dispatcher->setFollowsPlayhead(this, m_playheadEntry,
                                         showsEndPoints() || !m_activeActions.empty() ||
                                             !m_activeAudioActions.empty(),
                                         m_steadyFromTick, m_steadyToTick);
}

void ActionController::updateActionEndPoints() {
    // Starts from an unlimited range that each bin narrows, leaving the overlap: 1100 to 1200 from
    // one bin and 1150 to 1300 from the other give 1150 to 1200. Inside it, neither bin's result
    // changes.
    long long from = std::numeric_limits<long long>::min();
    long long to = std::numeric_limits<long long>::max();
    updateActionEndPointsInActionBin(m_project->actionBin(), m_actionHighlightTimes, m_activeActions,
                                     m_actionWidgets, from, to);
    updateActionEndPointsInActionBin(m_project->audioActionBin(), m_audioActionHighlightTimes,
                                     m_activeAudioActions, m_audioActionWidgets, from, to);
    m_steadyFromTick = from;
    m_steadyToTick = to;
    updateFollowing();
}

// Collects the actions that should be active now, switches on those that are not yet, and then
// switches off what was active before and is not in the new set. When the clip is not highlighted
// the new set stays empty, so everything goes off and the range is not narrowed.
void ActionController::updateActionEndPointsInActionBin(
    std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, HighlightTimes const& times,
    std::set<ActionPtr>& active, WidgetMap& widgets, long long& steadyFrom, long long& steadyTo) {
    std::set<ActionPtr> now;
    // An action without a live widget is left out of the set, so the set matches what is shown. It
    // gets its chance when updateWidgets runs again.
    auto const makeActive = [&now, &widgets](ActionPtr const& action) {
        auto const found = widgets.find(action);
        if (found == widgets.end() || !found->second)
            return;
        now.insert(action);
        if (!found->second->isPointActive())
            found->second->setIsPointActive(true);
    };
    if (m_highlighted) {
        // In global edit mode each action with a widget is active wherever the playhead is, so the
        // steady range is left alone.
        if (m_globalEditMode && m_globalEditMode->value) {
            auto const actions = bin->mediasActions(m_media);
            for (ActionPtr const& action : *actions)
                makeActive(action);
        } else {
            long long const time = m_playhead ? m_playhead->playheadTime() : 0;
            // Finds the first end after the playhead; the entry before it is the last end reached,
            // and an end exactly at the playhead counts as reached. With 1100 for A until 1200 and
            // 1300 for B, time 1150 makes A active and holds from 1100 to 1200. Time 1250 makes
            // none active and holds from 1200 to 1300, and time 1050 has no earlier end and holds
            // up to 1100.
            auto const after = times.upper_bound(time);
            // Until the next end tick the same action is the candidate; it is active before the
            // start of the one after it and not from there on.
            if (after != times.end())
                steadyTo = std::min(steadyTo, after->first);
            if (after != times.begin()) {
                auto const& [endTick, next] = *std::prev(after);
                auto const& [action, nextStart] = next;
                steadyFrom = std::max(steadyFrom, endTick);
                if (time < nextStart) {
                    steadyTo = std::min(steadyTo, nextStart);
                    makeActive(action);
                } else {
                    steadyFrom = std::max(steadyFrom, nextStart);
                }
            }
        }
    }
    // The widget is looked up again, because an arrow may have been deleted since its action
    // became active.
    for (ActionPtr const& action : active) {
        if (now.count(action))
            continue;
        auto const found = widgets.find(action);
        if (found != widgets.end() && found->second)
            found->second->setIsPointActive(false);
    }
    active = std::move(now);
}

// --- notifications
// ---------------------------------------------------------------------------------------------

void ActionController::observerUpdate() {
    // The clip's animations changed: one that had none was not told of the selection.
    if (m_dispatcher && !m_reportedArrows)
        m_highlighted = m_dispatcher->isHighlighted(m_media);
    // Forces the times to be computed again even when the transaction number has not moved. This
    // must precede updateWidgets, whose end points are read from them.
    m_highlightTimesTransaction.reset();
    updateActionHighlightTimes();
    updateWidgets();
}

void ActionController::selectionChanged(std::shared_ptr<ZuSelectedObjects> const& selection) {
    // Without a dispatcher: the clip's own state is found in the whole selection.
    bool highlighted = false;
    // The indirect list is used, so selecting one of the clip's actions highlights the clip as
    // much as selecting the clip itself.
    for (MediaPtr const& clip : selection->selectedMediaList(true))
        highlighted = highlighted || clip == m_media;
    setHighlighted(highlighted);
}

void ActionController::playheadMoved(std::shared_ptr<VtRenderLib::SharedPlayheadData> const&) {
    playheadChanged();
}

void ActionController::playheadChanged() {
    // Counts each call, including those that return early below.
    ++m_playheadStepsTold;
    // In global edit mode the active set does not depend on the playhead, so there is nothing to
    // recompute.
    if (!m_globalEditMode || m_globalEditMode->value)
        return;
    long long const time = m_playhead ? m_playhead->playheadTime() : 0;
    // The lower bound is included and the upper one is not, matching the lookup: at an end tick or
    // a next start the result may change, so that tick belongs to the following range.
    if (m_steadyFromTick <= time && time < m_steadyToTick)
        return;
    updateActionEndPoints();
}

void ActionController::editModeChanged(std::shared_ptr<SharedValue<bool>> const&) {
    globalEditModeChanged();
}

void ActionController::globalEditModeChanged() {
    // Needed although the playhead has not moved: for a highlighted clip, entering the mode
    // activates each action that has an arrow, and leaving it keeps at most one for each bin.
    updateActionEndPoints();
}

void ActionController::actionChanged(std::shared_ptr<ZuMediaLib::Action const> const&) {
    m_highlightTimesTransaction.reset();
    updateActionEndPoints();
}

// --- the mouse
// -----------------------------------------------------------------------------------------------------

bool ActionController::mousePressEvent(ActionWidget* widget, MouseEvent* event) {
    ActionPtr const action = widget->action();
    if (!action)
        return false;
    if (!m_mediaController->isEffectDrawerOpen(m_media))
        m_mediaController->closeDrawers();
    // The selection is updated before the gesture state is made, because the state is given the
    // selection and should find the pressed action in its new condition.
    MediaUEController::updateSelection(SelectedObject(action), event->modifiers(), *m_selection);
    // The edge zone is a twelfth of the arrow, kept between 1 and 8: a width of 60 gives 5, a
    // width of 10 gives 1, and a width of 200 gives 8.
    int const grabZone = static_cast<int>(std::clamp(widget->width() / 12.0, 1.0, 8.0));
    m_mouseState.reset(MediaUEController::createStateForMousePressEvent(
        widget, grabZone, event, m_media, m_project, m_selection, m_snapController, m_mediaController,
        m_playhead, false));
    // After the gesture has put the playhead on the grabbed edge: a double click means the end.
    if (event->clickCount() > 1 && m_playhead) {
        // The action's range counts from the clip's start, so that start is added: a clip at 1000
        // with an action at 200 lasting 100 puts the playhead on 1300.
        auto const range = action->parametricTimeRange();
        m_playhead->setPlayheadTime(
            toVtTime(SafeRational(m_media->trackRange().start()) + range.start() + range.duration()));
    }
    // A press that creates no gesture returns false, but its changes to the selection and the
    // playhead remain.
    return m_mouseState != nullptr;
}

void ActionController::mouseDragEvent(ActionWidget* widget, MouseEvent* event) {
    MediaUEController::handleMouseDragEvent(m_mouseState.get(), widget, event);
}

void ActionController::mouseReleaseEvent(ActionWidget*, MouseEvent*) {
    // Dropping the state ends the gesture; the next press makes a new one.
    m_mouseState.reset();
}

// --- snap locations
// -------------------------------------------------------------------------------------------

ActionSnapLocationProvider::ActionSnapLocationProvider(MediaPtr media, MediaPtr fallback,
                                                       std::shared_ptr<ZuMediaLib::ActionBin const> bin,
                                                       std::list<ActionPtr> const& leaveOut)
    : m_media(std::move(media)) {
    auto actions = bin->mediasActions(m_media);
    // The fallback clip lends its actions only when the clip itself has none in the bin. Their
    // positions are still counted from the start of m_media.
    if (actions->empty() && fallback)
        actions = bin->mediasActions(fallback);
    for (ActionPtr const& action : *actions)
        if (std::find(leaveOut.begin(), leaveOut.end(), action) == leaveOut.end())
            m_actions.push_back(action);
}

int ActionSnapLocationProvider::numberOfSnapLocations() const {
    // Each action gives two positions, its start and its end.
    return static_cast<int>(2 * m_actions.size());
}

// Even indexes are starts and odd ones ends: index 3 is the end of the second action. The index
// must be below numberOfSnapLocations, otherwise at() throws std::out_of_range.
long long ActionSnapLocationProvider::snapLocation(int index) const {
    auto const range = m_actions.at(static_cast<std::size_t>(index / 2))->parametricTimeRange();
    SafeRational const t = index % 2 == 0 ? range.start() : range.start() + range.duration();
    return toVtTime(t) + m_media->trackRange().start();
}

long long ActionSnapLocationProvider::snapActionRangeToGuides(
    VtMediaLib::Range<long long> const& range, long long value, double thresholdTicks, long modifiers,
    MediaPtr const& media, std::shared_ptr<ZuMediaLib::ZuProject> const& project,
    std::list<ActionPtr> const& leaveOut, TimelineControllerInterface* timelineController) {
    // The actions left out are kept away from both sources of guides: the provider drops them from
    // its list, and the controller gets them as objects to ignore. An action being moved would
    // otherwise snap to its own edges.
    SelectedObjectSet ignored;
    for (ActionPtr const& action : leaveOut)
        ignored.insert(SelectedObject(action));
    ActionSnapLocationProvider provider(media, nullptr, project->actionBin(), leaveOut);
    // The provider lives on this stack frame and is passed by pointer, so the controller may use
    // it only during the call. The cast cuts the threshold to whole ticks, so 7.9 becomes 7.
    return timelineController->snapRangeToGuides(range, value, static_cast<long long>(thresholdTicks),
                                                 modifiers, ignored, false,
                                                 SnapControllerInterface::Providers{&provider});
}

} // namespace VtEditor

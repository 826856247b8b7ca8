/*
 * Builds the timeline's row widgets and keeps them matched to the mixer across model changes,
 * resizes and scrolling. `configure` has to come first: until the scroll area exists
 * `updateWidgets` returns at once, so a mixer set earlier gets no rows yet. Model notifications,
 * `setMixer` and padding changes all end in `updateWidgets`, which drops and makes groups, stacks
 * them through a resizer and then settles the slider. `m_groups` holds the rows in mixer order and
 * `m_groupForTrack` finds them by track; both point at the same groups, which this class deletes,
 * so a removal must clear both.
 */
#include "editor/core/timeline/MixerController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/EditorColorManager.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerObserver.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/commands/SwapTrackOrderCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "rendering/core/SubObserver.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace VtEditor {

// --- the resizers ------------------------------------------------------------------------------------

double MixerController::TrackResizer::heightOfTrack(TrackWidgetGroup* group) const {
    auto const stored = m_heights.find(group);
    return stored != m_heights.end() ? stored->second : group->trackWidget()->height();
}

// The rail's share is taken off because `initialTrackHeight` adds it again: a row 69 pixels high
// with the rail shown is stored as 54 and comes back as 69, or as 54 once the rail is hidden.
void MixerController::TrackResizer::storeTrackHeight(TrackWidgetGroup* group, Rect const& rect) const {
    int const rail = m_markerRailVisible ? markerRailHeight : 0;
    updateTrackMetaData(group->track(), static_cast<int>(rect.height()) - rail);
}

// Placing a row also writes its height to the track, so every layout pass saves heights, even one
// that only moves rows.
void MixerController::ImmediateTrackResizer::resizeTrack(TrackWidgetGroup* group, Rect const& rect) const {
    group->setTrackGeometry(rect);
    storeTrackHeight(group, rect);
}

// The target height is stored at once, not when the animation ends, so the track's metadata is
// ahead of what the screen shows meanwhile.
void MixerController::AnimatingTrackResizer::resizeTrack(TrackWidgetGroup* group, Rect const& rect) const {
    group->setTrackGeometryWithAnimation(rect, {});
    storeTrackHeight(group, rect);
}

// --- life -----------------------------------------------------------------------------------------------

MixerController::MixerController(DecoratedWidget* parent, std::shared_ptr<ZuSelectedObjects> selection,
                                 std::shared_ptr<SharedValue<bool>> markerRailVisible,
                                 std::shared_ptr<EditorViewData const> viewData,
                                 TimelineControllerInterface* timeline,
                                 UniversalEffectCounter* /*effectCounter*/)
    : m_parent(parent), m_timeline(timeline), m_selection(std::move(selection)),
      m_viewData(std::move(viewData)) {
    // Without a shared flag there is nothing to observe, and rail changes are then not reported
    // here.
    if (markerRailVisible) {
        m_tocObserver = std::make_unique<VtRenderLib::SubObserver<MixerController, SharedValue<bool>>>(
            this, &MixerController::tocStateChanged, std::move(markerRailVisible));
    }
    if (m_parent) {
        m_parentAlive = m_parent;
        m_parent->addResizeEventHandler(this);
    }
}

// Takes this object out of everything that could still call it, then gives up the widgets. The
// weak widget pointers tell which widgets a closing window has already destroyed; those are left
// alone.
MixerController::~MixerController() {
    if (m_mixer) {
        m_mixer->detach(this);
        for (auto it = m_mixer->trackBegin(); it != m_mixer->trackEnd(); ++it)
            (*it)->detach(this);
    }
    // Reaches the tracks that have left the mixer since they were attached, which the loop above
    // cannot see. A track that no longer exists fails to lock and is skipped.
    for (auto const& weak : m_attachedTracks) {
        if (auto const track = weak.lock())
            track->detach(this);
    }
    // The groups go while the side bar and the scroll area are still there; the side bar follows,
    // and the scroll area that holds it through the content widget comes last.
    deleteAllGroups();
    if (Widget* sideBar = m_sideBarAlive.get()) {
        m_sideBarAlive = nullptr;
        sideBar->release();
    }
    if (m_scrollAreaAlive) {
        m_scrollAreaAlive = nullptr;
        m_scrollArea->removeScrollAreaObserver(this);
        m_scrollArea->release();
    }
    // The parent outlives the controller in a closing window: it must not call back into it.
    if (Widget* parent = m_parentAlive.get())
        parent->removeResizeEventHandler(this);
    m_tocObserver.reset();
}

// The factory is kept because `updateWidgets` makes a group through it whenever a track appears,
// long after this call. It must outlive that use, and the controller needs a parent by now.
void MixerController::configure(AbstractWidgetFactory* factory) {
    m_factory = factory;
    createSubWidgets();
}

// Nests the widgets: the scroll area in the parent, the content in the scroll area, the side bar
// and the track region next to each other in the content. `m_scrollArea` is what the other methods
// test to learn whether this has run.
void MixerController::createSubWidgets() {
    Rect const p = m_parent->rect();
    m_scrollArea = m_factory->createScrollAreaWidget(p, m_parent);
    m_scrollAreaAlive = m_scrollArea;
    m_content = m_factory->createDecoratedWidget(p, m_scrollArea);
    VtMediaLib::Color const headerColor = EditorColorManager::trackHeaderBottomColor();
    // Both ends of the gradient have the same colour, so it paints a flat fill.
    m_content->addDecoration(m_factory->createGradientDecoration(headerColor, headerColor, 90.0,
                                                                 Rect(0, 0, sideBarColumnWidth, 0)));
    m_scrollArea->addScrollAreaObserver(this);
    // Handlers given before the content widget existed waited in this list; from now on
    // `addResizeEventHandler` goes straight to the widget.
    for (ResizeEventHandler* handler : m_pendingResizeHandlers)
        m_content->addResizeEventHandler(handler);
    m_pendingResizeHandlers.clear();

    Rect sideBar = p;
    sideBar.setWidth(sideBarColumnWidth);
    m_sideBar = m_factory->createDecoratedWidget(sideBar, m_content);
    m_sideBarAlive = m_sideBar;
    Rect region = p;
    region.setX(sideBarColumnWidth);
    m_trackRegion = m_factory->createDecoratedWidget(region, m_content);
    VtMediaLib::Color const background = EditorColorManager::timelineBackgroundColor();
    m_trackRegion->addDecoration(m_factory->createGradientDecoration(background, background, 90.0, Rect()));

    m_scrollArea->setWidget(m_content);
    m_content->show();
    m_scrollArea->setAutoscrollObserver(timelineAutoscrollObserver());
    m_scrollArea->setLeftAutoscrollMargin(sideBarColumnWidth);
}

// Orientation and view data are set before `updateWidgets`, since the layout depends on the
// orientation. A null mixer is allowed: the old rows go and none are made.
void MixerController::setMixer(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                               std::shared_ptr<EditorViewData const> viewData, Orientation orientation) {
    // Lets the next `resizeEvent` scroll a bottom-up mixer to its first track, once.
    m_firstResize = true;
    m_viewData = std::move(viewData);
    m_orientation = orientation;
    deleteAllGroups();
    if (m_mixer)
        m_mixer->detach(this);
    m_mixer = std::move(mixer);
    // The old anchor belongs to the former mixer; cleared, it is chosen again from the new one.
    m_anchorTrack.reset();
    if (m_mixer)
        m_mixer->attach(this);
    updateWidgets();
    // These are null before `configure`, or when the controller has no parent.
    for (Widget* widget : {static_cast<Widget*>(m_trackRegion), static_cast<Widget*>(m_sideBar),
                           static_cast<Widget*>(m_parent)}) {
        if (widget)
            widget->update();
    }
}

// Both containers are emptied before the first delete, so code that runs while a group is
// destroyed finds no groups rather than pointers to deleted ones.
void MixerController::deleteAllGroups() {
    std::vector<TrackWidgetGroup*> const groups = std::move(m_groups);
    m_groups.clear();
    m_groupForTrack.clear();
    for (TrackWidgetGroup* group : groups)
        delete group;
}

// --- model synchronisation ------------------------------------------------------------------------------

void MixerController::observerUpdate() {
    if (m_ignoreUpdates)
        return;
    // Read before the rebuild, which may delete the first group.
    bool const hadGroups = !m_groups.empty();
    double const oldTop = hadGroups ? m_groups.front()->trackWidget()->geometry().top() : 0.0;
    // Stops re-entry: a notification that arrives while the rows are rebuilt, for instance because
    // a resizer writes a track's height, returns at the top.
    m_ignoreUpdates = true;
    updateWidgets();
    if (m_parent)
        m_parent->update();
    m_ignoreUpdates = false;
    if (!hadGroups || m_groups.empty() || !m_scrollArea)
        return;
    int const newTop = static_cast<int>(m_groups.front()->trackWidget()->geometry().top());
    if (newTop > static_cast<int>(oldTop)) {
        m_scrollArea->setVerticalSliderPosition(static_cast<int>(oldTop) +
                                                m_scrollArea->verticalSliderPosition() - newTop);
    }
}

// The flag is no counter. With two nested holders, the first to clear it ends the ignoring for
// both and rebuilds.
void MixerController::setIgnoreUpdates(bool ignore) {
    m_ignoreUpdates = ignore;
    if (!ignore)
        observerUpdate();
}

void MixerController::updateWidgets() {
    if (!m_mixer || !m_scrollArea)
        return;
    // The anchor is the track that stood first when the last pass ended. Its index in the mixer
    // now tells what happened at the front: 0 means it still leads, a negative index that it was
    // removed, a positive one that tracks were put before it.
    if (!m_anchorTrack && m_mixer->numTracks() > 0)
        m_anchorTrack = m_mixer->trackAtIndex(0U);
    // Taken before any row moves, for comparison after the layout.
    Rect const anchorBefore = trackGlobalGeometry(m_anchorTrack);
    double const contentHeightBefore = m_content->height();

    // Groups of tracks that left the mixer go first.
    bool removed = true;
    // An erase ends the iterator the scan stands on, so each removal leaves the inner loop and
    // starts over; the outer loop stops after a scan that removes nothing.
    while (removed) {
        removed = false;
        for (auto entry = m_groupForTrack.begin(); entry != m_groupForTrack.end(); ++entry) {
            if (trackNotOnMixer(entry->first)) {
                // Copied out because the entry is gone after the next call. The map and the row
                // list both forget the group before it is deleted.
                TrackWidgetGroup* const group = entry->second;
                removeTrackFromTrackWidgetGroupForTrack(entry);
                m_groups.erase(std::remove(m_groups.begin(), m_groups.end(), group), m_groups.end());
                delete group;
                removed = true;
                break;
            }
        }
    }

    // Known tracks keep their group, so a reordering of the mixer only reorders the list and
    // rebuilds no widget. A track for which the factory made no group is left out, and the list is
    // then shorter than the mixer.
    std::vector<TrackWidgetGroup*> ordered;
    for (auto it = m_mixer->trackBegin(); it != m_mixer->trackEnd(); ++it) {
        TrackPtr const track = *it;
        auto const found = m_groupForTrack.find(track);
        TrackWidgetGroup* group =
            found != m_groupForTrack.end() ? found->second : createNewTrackWidgetGroup(track);
        if (group)
            ordered.push_back(group);
    }
    m_groups = std::move(ordered);

    repositionTrackWidgets();
    // Updates stay off until `enableUpdates` below; a return added between the two would leave
    // them off.
    m_scrollArea->disableUpdates();
    adjustScrollArea(m_scrollArea->verticalValue());

    int const anchorIndex = m_mixer->indexForTrack(m_anchorTrack);
    // The former first track still leads or is gone: the slider follows the distance its row moved
    // on screen. A top that went from 200 to 254 adds 54.
    if (anchorIndex <= 0) {
        Rect const anchorAfter = trackGlobalGeometry(m_anchorTrack);
        if (anchorAfter.top() != anchorBefore.top())
            moveSlider(static_cast<int>(anchorAfter.top() - anchorBefore.top()));
        if (m_orientation == BottomUp && m_content->height() > static_cast<int>(contentHeightBefore))
            moveSlider(static_cast<int>(m_content->height() - static_cast<int>(contentHeightBefore)));
    } else {
        // Tracks were put before the anchor. Their heights are summed from the row list, whose
        // size also bounds the loop because it can be shorter than the mixer.
        int above = 0;
        for (int i = 0; i < m_mixer->indexForTrack(m_anchorTrack) && i < numberOfTrackGroups(); ++i)
            above += m_groups[static_cast<std::size_t>(i)]->height();
        // Read before the relayout and set again after it, so the slider is asked back to where it
        // stood.
        int const value = m_scrollArea->verticalValue();
        if (above > value) {
            setContentHeight(static_cast<int>(m_scrollArea->height() + m_padding));
            repositionTrackWidgets();
        }
        m_scrollArea->setVerticalSliderPosition(value);
    }

    // Clip widgets are updated after the rows have their new places.
    updateTimelineMediaWidgets();
    m_scrollArea->enableUpdates();
    for (Widget* widget : {static_cast<Widget*>(m_trackRegion), static_cast<Widget*>(m_sideBar),
                           static_cast<Widget*>(m_parent)}) {
        if (widget)
            widget->update();
    }
    // Remembers the front for the next pass. An empty mixer leaves no anchor, and the next pass
    // with tracks picks one.
    m_anchorTrack = m_mixer->numTracks() > 0 ? m_mixer->trackAtIndex(0U) : TrackPtr();
}

// Enters the new group in the map only; `updateWidgets` puts it in the row list. When the factory
// returns null nothing is entered, so the next pass tries the track again.
TrackWidgetGroup* MixerController::createNewTrackWidgetGroup(TrackPtr const& track) {
    TrackWidgetGroup* group = m_factory->createTrackWidgetGroup(
        std::const_pointer_cast<VtMediaLib::Track>(track), this, timelineMediaController(), m_selection);
    if (!group)
        return nullptr;
    group->setIsTentative(m_newTracksTentative);
    // A row made while the timeline is scrolled starts at the same offset as its neighbours.
    group->scroll(m_horizontalScroll);
    group->setHeight(initialTrackHeight(isTOCVisible(), track));
    updateTrackWidgetGroupForTrack(track, group);
    return group;
}

// Replaces an entry without deleting the group it held; `updateWidgets` gets here only for tracks
// it did not find.
void MixerController::updateTrackWidgetGroupForTrack(TrackPtr const& track, TrackWidgetGroup* group) {
    m_groupForTrack[track] = group;
}

// Ends the iterator and leaves the group alive: deleting it is the caller's part.
void MixerController::removeTrackFromTrackWidgetGroupForTrack(GroupMap::iterator entry) {
    m_groupForTrack.erase(entry);
}

void MixerController::removeTrackWidgetGroupFromTrackWidgetGroupForTrack(TrackWidgetGroup* group) {
    for (auto entry = m_groupForTrack.begin(); entry != m_groupForTrack.end();) {
        if (entry->second == group)
            entry = m_groupForTrack.erase(entry);
        else
            ++entry;
    }
}

// With no mixer, every track counts as gone.
bool MixerController::trackNotOnMixer(TrackPtr const& track) const {
    return !m_mixer || m_mixer->indexForTrack(track) < 0;
}

// Keeps a weak pointer, so the record lets the destructor detach without holding the track alive.
void MixerController::attachTrack(TrackPtr const& track) {
    track->attach(this);
    m_attachedTracks.push_back(track);
}

// Gives a new track widget the current resize handler; `setTrackResizeEventHandler` serves the
// rows that already exist.
void MixerController::setTrack(TrackWidget* widget, TrackPtr const& track) {
    widget->setTrack(track);
    if (m_trackResizeHandler)
        widget->addResizeEventHandler(m_trackResizeHandler);
}

// --- layout ------------------------------------------------------------------------------------------------

void MixerController::setContentHeight(int height) {
    if (!m_content)
        return;
    m_content->setGeometry(Rect(0, 0, m_content->width(), height));
    m_trackRegion->setGeometry(Rect(sideBarColumnWidth, 0, m_trackRegion->width(), height));
    m_sideBar->setGeometry(Rect(0, 0, sideBarColumnWidth, height));
}

// No height is stored in this resizer, so each row keeps the height it has and only its position
// changes.
void MixerController::repositionTrackWidgets() {
    ImmediateTrackResizer const keepHeights(isTOCVisible());
    repositionTrackWidgets(keepHeights);
}

// Stacks the rows from the first track's end. With no padding, a view of 300 and rows of 54 and
// 69, top-down puts them at 0 and 54; bottom-up starts at 300 and puts them at 246 and 177.
void MixerController::repositionTrackWidgets(TrackResizer const& resizer) {
    if (!m_scrollArea)
        return;
    // Summed from the resizer's heights, not the widgets' present ones, so the content already
    // fits the rows an animation is heading for. It is never less than the view's height.
    int all = totalTrackHeight(resizer);
    if (m_scrollArea->height() > all)
        all = static_cast<int>(m_scrollArea->height());
    setContentHeight(static_cast<int>(m_padding + all));
    double y = m_orientation == TopDown ? m_padding : m_padding + all;
    for (TrackWidgetGroup* group : m_groups) {
        int const h = static_cast<int>(resizer.heightOfTrack(group));
        // Going up, the row's own height comes off first, because the rectangle is placed by its
        // top.
        if (m_orientation != TopDown)
            y -= h;
        Rect geometry = group->trackGeometry();
        geometry.moveTopTo(y);
        geometry.setHeight(h);
        resizer.resizeTrack(group, geometry);
        if (m_orientation == TopDown)
            y += h;
    }
    if (m_parent)
        m_parent->update();
}

// Lays the last group on top and the first at the bottom, and pushes a short stack down to the
// view's lower edge: rows of 54 and 69 in a view of 300 start at 177. Geometry is set directly,
// without a resizer, so no height is written to the tracks.
int MixerController::adjustedTotalHeight() {
    int const total = totalTrackHeight();
    int const view = static_cast<int>(m_scrollArea->height());
    int top = total >= view ? 0 : view - total;
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it) {
        Rect geometry = (*it)->trackGeometry();
        geometry.moveTopTo(top);
        (*it)->setGeometry(geometry);
        top += (*it)->height();
    }
    return std::max(total, view);
}

// Works from the parent's rectangle, not from the arguments. Before `configure` there is nothing
// to size.
void MixerController::resizeEvent(Widget* /*widget*/, Size const& /*newSize*/) {
    if (!m_scrollArea)
        return;
    Rect const p = m_parent->rect();
    m_scrollArea->setGeometry(Rect(0, 0, p.width(), p.height()));
    int const h = adjustedTotalHeight();
    m_content->resize(p.width(), h);
    m_trackRegion->resize(p.width() - sideBarColumnWidth, h);
    for (TrackWidgetGroup* group : m_groups)
        group->resizeWidth(p.width(), sideBarColumnWidth);
    m_sideBar->resize(sideBarColumnWidth, h);
    // Runs after the content has its new height, on which the maximum rests. The first track of a
    // bottom-up mixer lies at that end. Later resizes leave the slider alone.
    if (m_firstResize && m_orientation == BottomUp) {
        m_scrollArea->setVerticalSliderPosition(m_scrollArea->verticalMaximum());
        m_firstResize = false;
    }
    m_scrollArea->setSideBarWidth(static_cast<int>(m_sideBar->width()));
}

void MixerController::adjustScrollArea() {
    if (m_scrollArea)
        adjustScrollArea(m_scrollArea->verticalValue());
}

// Takes spare height out of the content, but only while the slider rests at the first track's end:
// 0 top-down, the maximum bottom-up. Needs the scroll area, which the overload without arguments
// checks.
void MixerController::adjustScrollArea(int position) {
    bool const atFirstTrack =
        m_orientation == TopDown ? position == 0 : position == m_scrollArea->verticalMaximum();
    if (!atFirstTrack)
        return;
    int const total = totalTrackHeight();
    int const view = static_cast<int>(m_scrollArea->height());
    int const contentHeight = static_cast<int>(m_content->height());
    // Nothing to trim when the rows and the padding overfill the view, or when the content is no
    // higher than the rows.
    if (total + m_padding > view || contentHeight <= total)
        return;
    if (m_orientation == BottomUp) {
        setContentHeight(view);
        // Bottom-up rows hang from the lower edge, so they move with it: content cut from 400 to a
        // view of 300 shifts them by -100.
        offsetTrackWidgets(view - contentHeight, 0);
    } else {
        setContentHeight(static_cast<int>(view + m_padding));
    }
}

void MixerController::addToPadding(int pixels) {
    bool const hadGroups = !m_groups.empty();
    // `firstTrackGlobalTop` gives 0 without groups, so the tops are compared only when there were
    // rows both before and after the update.
    double const oldTop = firstTrackGlobalTop();
    m_padding += pixels;
    updateWidgets();
    if (hadGroups && !m_groups.empty())
        moveSlider(static_cast<int>(oldTop - firstTrackGlobalTop()));
}

// The front group is the mixer's first track, which is the lowest row when the orientation is
// bottom-up.
double MixerController::firstTrackGlobalTop() const {
    if (m_groups.empty())
        return 0.0;
    return m_groups.front()->trackWidget()->mapToGlobal(Point(0, 0)).y();
}

void MixerController::moveSlider(int delta) {
    if (m_scrollArea && delta != 0)
        m_scrollArea->setVerticalSliderPosition(m_scrollArea->verticalSliderPosition() + delta);
}

// --- observers, handlers and scrolling -----------------------------------------------------------------

void MixerController::setMouseHandler(MouseHandler<DecoratedWidget>* handler) {
    m_parent->setAcceptsForwardedMouseEvents(true);
    m_parent->setMouseHandler(handler);
}

// Null only ends the handing out to new track widgets; rows that have a handler keep it.
void MixerController::setTrackResizeEventHandler(ResizeEventHandler* handler) {
    m_trackResizeHandler = handler;
    if (!handler)
        return;
    for (TrackWidgetGroup* group : m_groups)
        group->trackWidget()->addResizeEventHandler(handler);
}

void MixerController::addResizeEventHandler(ResizeEventHandler* handler) {
    if (m_content)
        m_content->addResizeEventHandler(handler);
    else
        m_pendingResizeHandlers.push_back(handler);
}

// Unlike resize handlers, an observer given before `configure` is not kept for later.
void MixerController::addScrollObserver(ScrollAreaObserver* observer) {
    if (m_scrollArea)
        m_scrollArea->addScrollAreaObserver(observer);
}

// Adds to the observers; it does not replace an earlier one.
void MixerController::setScrollAreaObserver(ScrollAreaObserver* observer) {
    addScrollObserver(observer);
}

void MixerController::setScrollBarBottomPadding(int padding) {
    if (m_scrollArea)
        m_scrollArea->setScrollBarBottomPadding(padding);
}

// Nothing to do here: the layout reads the slider's value from the scroll area when it needs it.
// The controller observes the area for the scroll bar's coming and going.
void MixerController::scrollAreaVerticalChanged(double /*value*/) {}

void MixerController::scrollAreaScrollBarShown(bool) {
    if (m_timeline)
        m_timeline->updateScrollBar();
}

void MixerController::scroll(int offset) {
    // Kept for the groups made later, which take it over when they are created.
    m_horizontalScroll = offset;
    for (TrackWidgetGroup* group : m_groups)
        group->scroll(offset);
}

void MixerController::scrollVertically(double delta) {
    if (m_scrollArea)
        m_scrollArea->setVerticalSliderPosition(
            static_cast<int>(m_scrollArea->verticalSliderPosition() + delta));
}

void MixerController::scrollVerticallyToShowMedia(MediaPtr const& clip) {
    if (!clip || !m_scrollArea)
        return;
    TrackPtr const track = clip->parentTrack().lock();
    TrackWidget* const widget = track ? trackWidget(track) : nullptr;
    if (!widget)
        return;
    Rect const geometry = widget->geometry();
    // Asks for both edges of the row. When the row is higher than the view, the bottom edge, asked
    // for last, decides.
    m_scrollArea->ensureVisible(0, static_cast<int>(geometry.top()), 0, 0);
    m_scrollArea->ensureVisible(0, static_cast<int>(geometry.bottom()), 0, 0);
}

void MixerController::scrollToMakeLastTrackVisible() {
    if (m_groups.empty() || !m_scrollArea)
        return;
    Rect const last = m_groups.back()->trackGeometry();
    // The edge farthest from the first track: the row's top when the stack grows upwards, its
    // bottom otherwise.
    int const y = static_cast<int>(m_orientation != TopDown ? last.top() : last.bottom());
    m_scrollArea->ensureVisible(0, y, 0, 0);
}

// --- what the controller asks of the timeline controller -----------------------------------------------
// A controller made without a timeline (as the track widgets' own tests make it) shows and resizes
// tracks but runs no command.

AutoscrollObserver* MixerController::timelineAutoscrollObserver() const {
    return m_timeline;
}

// Null without a timeline, and passed on as such to the factory when a group is made.
MediaControllerInterface* MixerController::timelineMediaController() const {
    return m_timeline ? m_timeline->mediaController() : nullptr;
}

void MixerController::updateTimelineMediaWidgets() const {
    if (m_timeline)
        m_timeline->updateMediaWidgets();
}

void MixerController::executeCommand(std::shared_ptr<VtMediaLib::Command> const& command) const {
    requireTimeline().executeCommand(command);
}

void MixerController::executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> const& command) const {
    requireTimeline().executeAndCombineCommand(command);
}

std::shared_ptr<VtMediaLib::Project> MixerController::timelineProject() const {
    return requireTimeline().project();
}

// The single gate for commands, the project and the time conversions, which have no sensible
// result without a timeline. The helpers that only refresh or look up go round it and do nothing
// or return null.
TimelineControllerInterface& MixerController::requireTimeline() const {
    if (!m_timeline)
        throw std::logic_error("MixerController: a track operation needs the timeline controller");
    return *m_timeline;
}

double MixerController::lengthForDuration(long long durationTicks, int minimumLength) const {
    return requireTimeline().lengthForDuration(durationTicks, minimumLength);
}

long long MixerController::timeForPosition(double x) const {
    return requireTimeline().timeForPosition(x);
}

long long MixerController::durationForLength(double length) const {
    return requireTimeline().durationForLength(length);
}

// The clips whose effect drawer is open stand out of their track rows, above them.
void MixerController::appendClipsInOpenEffectDrawers(Rect const& globalRect, MediaList& clips) const {
    MediaController* const media = m_timeline ? m_timeline->mediaController() : nullptr;
    if (!media)
        return;
    for (auto const& clip : media->mediasWithOpenEffectDrawer()) {
        MediaWidget* const widget = media->mediaWidgetForMedia(clip);
        if (widget && widget->globalRect().intersects(globalRect))
            clips.push_back(clip);
    }
}

} // namespace VtEditor

// The live rearrangement of dragged clips: the per-move update, the records of the dragged clips, the
// target track (an existing one, one new track, or none), the time of the block with its guides, and
// the commands that put the clips where they are shown.
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/RestoreDisplacedMediaCmd.h"
#include "editor/core/commands/RestoreShiftedMediaCmd.h"
#include "editor/core/commands/SimpleMoveDraggedMediaCmd.h"
#include "editor/core/dragndrop/DragException.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/selection/SelectedObject.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace VtEditor {

namespace {

using MediaPtr = TimelineDragNDropController::MediaPtr;
using TrackPtr = TimelineDragNDropController::TrackPtr;

} // namespace

TimelineDragNDropController::TrackPtr TimelineDragNDropController::trackOf(MediaPtr const& clip) {
    // An empty pointer means that the clip is null or on no track, and the callers use it as that
    // test. Locking the weak parent also keeps the track alive while the caller works with it.
    return clip ? clip->parentTrack().lock() : TrackPtr();
}

int TimelineDragNDropController::indexForTrack(TrackPtr const& track) const {
    auto const unified = Veltrano::unifiedMixer(m_project);
    // The value -1 stands for no mixer or no track. As it matches no real track index, comparisons
    // with a target treat a clip off the timeline as one that lies on another track.
    return unified && track ? unified->indexForTrack(track) : -1;
}

TimelineDragNDropController::MediaPtr TimelineDragNDropController::anchor() const {
    // The first record is the one from which the others' track and time offsets are measured, so
    // the order in which records are added matters. With no records the result is empty, and
    // callers must check before they use it.
    return m_draggedWidgets.empty() ? MediaPtr() : m_draggedWidgets.front()->mediaData->media;
}

long long TimelineDragNDropController::tolerance() const {
    // The pixel distance is turned into ticks on each call, because its length in time depends on
    // the current scale of the timeline.
    return m_timelineController->durationForLength(tolerancePixels);
}

// --- the per-move update
// ------------------------------------------------------------------------------------

bool TimelineDragNDropController::updateDraggedMedia(DragObject* drag, Point const& mouse, long modifiers,
                                                     bool allowNewTrack, SwapTester& swapTester) {
    // The modifiers are remembered even if the update is then given up because another one is
    // running.
    m_lastModifiers = modifiers;
    // An update that finds the mutex taken returns false instead of waiting. The lock object frees
    // the mutex on all ways out, the exception below included.
    std::unique_lock<std::mutex> lock(m_updateMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    if (drag != m_currentDragObject)
        throw DragException();
    // The vertical step has to come first: the choice of track further down asks whether the
    // widget now lies on a track.
    updateWidgetVerticalLocation(drag, mouse);
    updateAutomaticVerticalScrolling(drag);
    updateAutomaticHorizontalScrolling(drag, mouse);
    // With no records the drag widget has followed the mouse and there is nothing to place. From
    // here on anchor() is known to give a clip.
    if (m_draggedWidgets.empty())
        return true;

    MediaPtr const first = anchor();
    // Counts the tracks the block needs from the first clip's track upwards. Initial offsets of 0,
    // 1 and 3 give 4, while negative ones do not lower the result below 1.
    int span = 1;
    for (auto const& record : m_draggedWidgets)
        span = std::max(span, record->mediaData->initialTrackOffset + 1);
    TrackWidget* target =
        findOrCreateTrackWidgetForMediaAtLocation(first, mouse, TickRange(), allowNewTrack, span);
    TrackPtr const anchorTrack = trackOf(first);
    MixerController* const mixer = m_timelineController->mixerController();
    // While the widget floats, or has no track under it, a clip of this timeline stays on the
    // track it is on. It changes tracks once the widget has snapped.
    if ((!target || !dragObjectOnTrack(drag, target)) && anchorTrack && m_dragFromOwnTimeline)
        target = mixer->trackWidget(anchorTrack);
    // The target must be settled before this call, since collisions are looked for on that track.
    long long const time = updateWidgetHorizontalLocation(drag, target, mouse, modifiers);
    if (anchorTrack) {
        if (target) {
            if (target->index() != indexForTrack(anchorTrack) &&
                (dragObjectOnTrack(drag, target) || !m_dragFromOwnTimeline)) {
                // A change of track starts from the widget's plain position, not from the time
                // found above, and stops at tick 0.
                long long t = m_timelineController->timeForGlobalPosition(drag->widgetGeometry().left() +
                                                                          m_horizontalGrabOffset);
                if (t <= 0)
                    t = 0;
                handleMediaOnDifferentTrack(target, t, modifiers, swapTester);
            } else if (trackOf(first)) {
                // The move is given as a difference from where the clip is now; a time equal to
                // its start gives 0, which moveDraggedMedia ignores.
                moveDraggedMedia(time - first->trackRange().start(), target);
            }
        }
    } else if (target) {
        handleOffTrackMedia(target, time);
    }
    drag->updateWidget();
    // The zones are drawn from the clips' ranges in the model, so they come after the moves. The
    // widgets follow last, once the drag widget has its final place.
    updateDropZones();
    updateWidgetPositions(drag);
    auto const unified = Veltrano::unifiedMixer(m_project);
    // Displaced and shifted clips are handled after the dragged ones have moved, so that the
    // commands meet the new arrangement. They are combined with the moves and undone together with
    // them.
    if (!m_displacedMedia.empty())
        executeAndCombineCommand(RestoreDisplacedMediaCmd::create(unified, m_displacedMedia));
    if (!m_shiftedMedia.empty())
        executeAndCombineCommand(RestoreShiftedMediaCmd::create(unified, m_shiftedMedia));
    return true;
}

// --- records when a clip drag enters -----------------------------------------------------------------------

void TimelineDragNDropController::updateDraggedWidgetDataFromDragObject(MediaDragObject* drag) {
    // Several clips may be shown by one widget. The set remembers which widgets are taken, so that
    // none is lifted out of its track twice.
    std::set<MediaWidget*> used;
    int anchorIndex = 0;
    long long anchorStart = 0;
    for (int i = 0; i < drag->numberOfMedia(); ++i) {
        MediaPtr const clip = drag->media(i)->media;
        MixerController* const mc = m_timelineController->mixerControllerForMedia(clip);
        TrackPtr const track = trackOf(clip);
        if (!track) {
            // Clips that are on no track get their position in the list as track offset: the third
            // one is meant for two tracks above the first. All of them begin at the same time.
            addDraggedMediaDataWithoutWidget(clip, drag->widgetGeometry(), mc, i, 0, true);
            continue;
        }
        int const index = mc->indexForTrack(track);
        long long const start = clip->trackRange().start();
        MediaWidget* const widget = m_timelineController->mediaWidgetForMedia(clip);
        if (widget)
            widget->setReceivesUpdates(false);
        // The first clip gets a record without a widget, because the drag object's own widget
        // stands for it. Its widget still counts as taken.
        if (i == 0) {
            anchorIndex = index;
            anchorStart = start;
            addDraggedMediaDataWithoutWidget(clip, drag->widgetGeometry(), mc, 0, 0, true);
            used.insert(widget);
        } else if (widget && !used.count(widget)) {
            used.insert(widget);
            // Offsets are relative to the first clip. If that one is on track 1 at tick 1000 and
            // this one on track 3 at tick 1500, they are 2 and 500.
            addDraggedMediaDataWithWidget(widget, clip, mc, drag->widgetGeometry().topLeft(),
                                          index - anchorIndex, start - anchorStart);
        } else {
            // Without a widget of its own the clip gets a rect computed from its track and time.
            // The drop zone is shown if it has no widget at all, not if it shares one that is
            // already taken.
            Rect r = mc->trackGlobalGeometry(track);
            r.setX(m_timelineController->globalPositionForTime(start));
            r.setWidth(m_timelineController->lengthForDuration(clip->trackRange().duration(), 0));
            addDraggedMediaDataWithoutWidget(clip, r, mc, index - anchorIndex, start - anchorStart, !widget);
        }
    }
}

void TimelineDragNDropController::updateDraggedWidgetDataFromDraggedMediaData(MediaDragObject* drag) {
    // A copy of the list is walked, so changes to the member during the loop cannot disturb it.
    // The records themselves are shared.
    Records const saved = m_savedDraggedMedia;
    MediaWidget* firstWidget = nullptr;
    long long firstStart = 0;
    if (!saved.empty()) {
        firstWidget = m_timelineController->mediaWidgetForMedia(saved.front()->media);
        firstStart = saved.front()->media->trackRange().start();
    }
    for (auto const& record : saved) {
        MediaWidget* const widget = m_timelineController->mediaWidgetForMedia(record->media);
        MixerController* const mc = m_timelineController->mixerControllerForMedia(record->media);
        if (widget) {
            widget->show();
            // The saved record is used again rather than rebuilt, so the track and time offsets it
            // holds carry over into this drag.
            auto data = std::make_shared<DraggedWidgetData>(record, widget->geometry());
            data->widget = widget;
            // Vertical offsets are measured from the first clip's widget. If there is none, the
            // clip is measured against itself and the offset is 0.
            double const firstY = firstWidget ? firstWidget->geometry().y() : widget->geometry().y();
            data->relativeLocation = Point(
                m_timelineController->lengthForDuration(record->media->trackRange().start() - firstStart, 0),
                widget->geometry().y() - firstY);
            m_draggedWidgets.push_back(data);
            m_draggedMediaByMixer[mc].push_back(record);
        } else {
            addDraggedMediaDataWithoutWidget(record->media, drag->widgetGeometry(), mc, 0, 0, true);
        }
    }
}

void TimelineDragNDropController::addDraggedMediaDataWithoutWidget(MediaPtr const& media, Rect const& rect,
                                                                   MixerController* mixer, int trackOffset,
                                                                   long long timeOffset, bool showDropZone) {
    // One record goes into both the widget list and the list of its mixer, so an offset changed
    // through one is seen through the other.
    auto const record = std::make_shared<AdjustableDraggedMediaData>(media, trackOffset, timeOffset);
    auto data = std::make_shared<DraggedWidgetData>(record, rect);
    data->showDropZone = showDropZone;
    m_draggedWidgets.push_back(std::move(data));
    m_draggedMediaByMixer[mixer].push_back(record);
}

void TimelineDragNDropController::addDraggedMediaDataWithWidget(MediaWidget* widget, MediaPtr const& media,
                                                                MixerController* mixer,
                                                                Point const& anchorTopLeft, int trackOffset,
                                                                long long timeOffset) {
    auto const record = std::make_shared<AdjustableDraggedMediaData>(media, trackOffset, timeOffset);
    // The global rect is read before the widget changes parents, as its local coordinates mean
    // something else afterwards.
    Rect const global = widget->globalRect();
    // The clip's widget is lifted out of its track, so that it can float over all of them.
    MixerController* const timelineMixer = m_timelineController->mixerController();
    // If there is no track widget, or it has no parent, the clip's widget stays where it is and is
    // still recorded.
    if (TrackWidget* const firstTrack = timelineMixer->trackWidget(0)) {
        if (Widget* const parent = firstTrack->parent())
            widget->moveToParent(parent);
    }
    // With the widget at (340, 200) and the drag widget's corner at (300, 150), the stored offset
    // is (40, 50).
    Point const relative(global.x() - anchorTopLeft.x(), global.y() - anchorTopLeft.y());
    m_draggedWidgets.push_back(std::make_shared<DraggedWidgetData>(record, widget, global, relative, widget));
    m_draggedMediaByMixer[mixer].push_back(record);
}

// --- the target track
// ----------------------------------------------------------------------------------------

TrackWidget* TimelineDragNDropController::findOrCreateTrackWidgetForMediaAtLocation(MediaPtr const& media,
                                                                                    Point const& mouse,
                                                                                    TickRange const& range,
                                                                                    bool, int span) {
    MixerController* const mc = m_timelineController->mixerControllerForMedia(media);
    TrackWidget* const found = findTrackWidgetForMediaAtLocation(media, mouse);
    TrackWidget* result = nullptr;
    if (!found) {
        if (TrackWidget* const created = handleTrackCreation(mouse, mc)) {
            // All dragged clips leave their tracks before any is added again. Otherwise one could
            // find its place taken by another that has yet to move.
            removeDraggedMediaFromTracks();
            addDraggedMediaToTracks(created->track(), range.start());
            result = created;
        }
    } else {
        int const index = found->index();
        bool fallsBelowZero = false;
        for (std::size_t i = 1; i < m_draggedWidgets.size(); ++i) {
            // A track that would put another clip below index 0 is refused: with the mouse on
            // track 1 and an offset of -2, that clip would need track -1.
            if (index + m_draggedWidgets[i]->mediaData->trackOffset < 0)
                fallsBelowZero = true;
        }
        if (index > m_trackCountAtEntry[mc])
            m_trackCreated = true;
        else if (!fallsBelowZero)
            result = found;
    }
    // A clip already on a track gets a fallback that leaves room for the whole block. With 5
    // tracks and a span of 2 it is track 3, so that an offset of 1 still lands on track 4. A clip
    // on no track gets null and waits for a later move.
    if (!result && trackOf(media)) {
        MixerController* const timelineMixer = m_timelineController->mixerController();
        return timelineMixer->trackWidget(timelineMixer->numberOfTrackGroups() - span);
    }
    return result;
}

TrackWidget* TimelineDragNDropController::findTrackWidgetForMediaAtLocation(MediaPtr const& media,
                                                                            Point const& mouse) {
    return findTrackWidgetOnMixerWidgetAtLocation(m_timelineController->mixerControllerForMedia(media),
                                                  mouse);
}

TrackWidget* TimelineDragNDropController::findTrackWidgetAtLocation(Point const& mouse) {
    // Searches the timeline's own mixer, whichever mixer a clip belongs to; mediaUnderMouseAtTime
    // relies on this since it has no clip yet.
    return findTrackWidgetOnMixerWidgetAtLocation(m_timelineController->mixerController(), mouse);
}

TrackWidget* TimelineDragNDropController::findTrackWidgetOnMixerWidgetAtLocation(MixerController* mc,
                                                                                 Point const& mouse) {
    // A missing mixer is a broken precondition and throws, while a mouse outside the tracks is an
    // ordinary case and gives null.
    if (!mc)
        throw std::runtime_error("Attempt to find track on NULL Mixer.");
    // The point must lie both in the visible mixer area and in this mixer, so tracks that are
    // scrolled out of view are not hit.
    if (!m_timelineController->globalMixerRect().contains(mouse) || !mc->globalRect().contains(mouse))
        return nullptr;
    for (int i = 0; i < mc->numberOfTrackGroups(); ++i) {
        Rect const r = mc->trackGlobalGeometry(i);
        // A track of no height cannot be hit, and it would divide by zero in the next step.
        if (r.top() == r.bottom())
            continue;
        // The fraction runs from 0 at the bottom to 1 at the top: with top 100, bottom 160 and the
        // mouse at 145 it is 0.25. Both ends count, so on a shared border the track with the lower
        // index wins.
        double const f = (mouse.y() - r.bottom()) / (r.top() - r.bottom());
        if (f >= 0 && f <= 1) {
            TrackWidget* const widget = mc->trackWidget(i);
            return widget && widget->mixerController() == mc ? widget : nullptr;
        }
    }
    return nullptr;
}

TrackWidget* TimelineDragNDropController::handleTrackCreation(Point const& mouse, MixerController* mc) {
    // Once a track has been created the flag blocks another, or each further move beyond the last
    // track would add one more.
    if (m_trackCreated || !mc)
        return nullptr;
    Rect const last = mc->lastTrackGlobalGeometry();
    double const h = last.height();
    // The mouse must be within one track height beyond the last track. Bottom up, with its top at
    // 100 and a height of 40, that is strictly between 60 and 100; farther out no track is made.
    bool const above = mc->orientation() == MixerController::BottomUp && last.top() - h < mouse.y() &&
                       mouse.y() < last.top();
    bool const below = mc->orientation() == MixerController::TopDown && last.bottom() < mouse.y() &&
                       mouse.y() < last.bottom() + h;
    if (!above && !below)
        return nullptr;
    m_trackCreated = true;
    return mc->createNewTrack();
}

// --- the time of the block
// ---------------------------------------------------------------------------------------

long long TimelineDragNDropController::updateWidgetHorizontalLocation(DragObject* drag, TrackWidget* target,
                                                                      Point const&, long modifiers) {
    long long const t =
        m_timelineController->timeForGlobalPosition(drag->widgetGeometry().left() + m_horizontalGrabOffset);
    long long const t0 = t > 0 ? t : 0;
    auto const moveWidgetTo = [&](long long time) {
        Rect g = drag->widgetGeometry();
        g.moveTo(m_timelineController->globalPositionForTime(time), g.y());
        drag->setWidgetGeometry(g);
    };
    // As at tick 0, the block stops where its last clip ends at the last tick a project saves.
    auto const withinLastTick = [&](long long time) {
        // The corrected time is carried from record to record, so the clip that sticks out
        // farthest decides. With a limit of 1000, a time of 900, an offset of 50 and a duration of
        // 100, the end is 1050 and the block is held at 850.
        long long held = time;
        for (auto const& record : m_draggedWidgets) {
            long long const end =
                held + record->mediaData->timeOffset + record->mediaData->media->trackRange().duration();
            if (end > VtMediaLib::DocumentRanges::lastTick)
                held -= end - VtMediaLib::DocumentRanges::lastTick;
        }
        // A block longer than a project holds fits nowhere; it stays at tick 0 rather than before it.
        held = std::max(held, 0LL);
        if (held != time)
            moveWidgetTo(held);
        return held;
    };
    MediaPtr const first = anchor();
    TrackPtr const anchorTrack = trackOf(first);
    // On another track neither guides nor collisions are looked at here. A first clip on no track
    // has index -1 and also leaves this way when there is a target.
    if (target && target->index() != indexForTrack(anchorTrack))
        return withinLastTick(t0);
    long long const anchorStart = anchorTrack ? first->trackRange().start() : 0;
    // For a drag from elsewhere the snapped time is returned, but the widget stays at the mouse
    // unless the last tick holds it back.
    if (!m_dragFromOwnTimeline)
        return withinLastTick(snapToGuides(t0, anchorStart, modifiers));
    bool changed = false;
    long long s = 0;
    if (target) {
        bool blocked = false;
        long long const w = handleCollisions(drag, target->track(), t0, modifiers, blocked);
        changed = w != t0;
        // A blocked block is not snapped, because a guide could pull it into the clips that stop
        // it. Its guides are hidden so that none points to a place it does not take.
        if (blocked) {
            m_timelineController->hideGuides();
            s = w;
        } else {
            s = snapToGuides(w, anchorStart, modifiers);
        }
    } else {
        s = snapToGuides(t0, anchorStart, modifiers);
    }
    // If handleCollisions changed the time, the widget stays where that call left it; otherwise it
    // is put at the snapped time.
    if (!changed)
        moveWidgetTo(s);
    for (auto const& record : m_draggedWidgets) {
        long long const offset = record->mediaData->timeOffset;
        // No clip may begin before tick 0. With a time of 100 and an offset of -300 the block is
        // moved to 300, where that clip starts at 0. A record with a still lower offset moves it
        // further.
        if (s + offset < 0) {
            moveWidgetTo(-offset);
            s = -offset;
        }
    }
    for (auto const& record : m_draggedWidgets) {
        long long const offset = record->mediaData->timeOffset;
        // The same bound is then checked on the widget's own left edge, read back from its pixel
        // position.
        if (m_timelineController->timeForGlobalPosition(drag->widgetGeometry().left()) < -offset)
            moveWidgetTo(-offset);
    }
    return withinLastTick(s);
}

long long TimelineDragNDropController::snapToGuides(long long time, long long anchorStart, long modifiers) {
    SelectedObjectSet excluded;
    // The dragged clips are left out of the guides, or the block would snap to its own edges.
    for (MediaPtr const& clip : m_draggedMediaList)
        excluded.insert(SelectedObject(clip));
    long long const snapTolerance = tolerance();
    long long const leftward = time < anchorStart ? 1 : 0;
    // The whole touching block is snapped, not just the first clip. With a time of 1000 and a
    // start offset of -200 the range begins at 800; if it snaps to 820, taking the offset off
    // again gives 1020 for the first clip.
    long long const snapped =
        m_timelineController->snapRangeToGuides(TickRange(time + m_blockStartOffset, m_blockDuration),
                                                leftward, snapTolerance, modifiers, excluded, false, {});
    return snapped - m_blockStartOffset;
}

// --- the model
// -----------------------------------------------------------------------------------------------

void TimelineDragNDropController::moveDraggedMedia(long long delta, TrackWidget* target) {
    // A delta of 0 runs no command, so mouse moves within the same tick add nothing to the undo
    // step. The target must not be null, which the caller has checked.
    if (m_draggedWidgets.empty() || delta == 0)
        return;
    executeAndCombineCommand(std::make_shared<SimpleMoveDraggedMediaCmd>(
        delta, m_draggedMediaByMixer[m_timelineController->mixerController()], target->index(),
        m_project->timeline(), m_displacedMedia));
}

void TimelineDragNDropController::handleOffTrackMedia(TrackWidget* target, long long time) {
    long long start = 0;
    // The question is asked for the start of the whole block, and the found start is turned back
    // into the first clip's time. If the track has no room, the clips stay off it and the next
    // move tries again.
    if (target->validDropLocation(time + m_blockStartOffset, m_blockDuration,
                                  m_timelineController->durationForLength(tolerancePixels), start))
        addDraggedMediaToTracks(target->track(), start - m_blockStartOffset);
}

void TimelineDragNDropController::removeDraggedMediaFromTracks() {
    for (auto const& record : m_draggedWidgets) {
        MediaPtr const& clip = record->mediaData->media;
        // Clips that are on no track are passed over, so this can be called at any point of a
        // drag.
        if (TrackPtr const track = trackOf(clip))
            executeAndCombineCommand(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track, clip));
    }
}

void TimelineDragNDropController::addDraggedMediaToTracks(TrackPtr const& track, long long time) {
    if (m_draggedWidgets.empty())
        return;
    MixerController* const mc = m_timelineController->mixerControllerForMedia(anchor());
    int const base = mc->indexForTrack(track);
    long long start = time;
    // The start is raised until no clip begins before 0: for a time of 100 and an offset of -300
    // it becomes 300. Raising it once for the whole block keeps the distances between the clips.
    for (auto const& record : m_draggedWidgets)
        start = std::max(start, -record->mediaData->timeOffset);
    for (auto const& record : m_draggedWidgets) {
        AdjustableDraggedMediaData const& data = *record->mediaData;
        // The tracks are taken from the initial offsets, so the block is laid out as it was when
        // its records were made.
        int k = base + data.initialTrackOffset;
        MixerController* const other = m_timelineController->mixerControllerForMedia(data.media);
        // In another mixer the wanted index is capped at its last track. With an index of 5 and 4
        // tracks the search begins at 3.
        if (other != mc)
            k = std::min(k, other->numberOfTrackGroups() - 1);
        addMediaToTrackAtIndex(data.media, start + data.timeOffset, k);
    }
}

bool TimelineDragNDropController::addMediaToTrackAtIndex(MediaPtr const& media, long long time,
                                                         int trackIndex) {
    if (time <= 0)
        time = 0;
    MixerController* const mc = m_timelineController->mixerControllerForMedia(media);
    // The search begins at track 0 if the index is negative and climbs until a track has room.
    // With tracks 1 and 2 occupied at that time, a clip meant for track 1 lands on track 3.
    int k = std::max(trackIndex, 0);
    for (;;) {
        // Past the last track a new one is made. If the mixer still has no such track, the
        // exception ends a search that could otherwise go on forever.
        if (k >= mc->numberOfTrackGroups())
            mc->createNewTrack();
        auto const unified = Veltrano::unifiedMixer(m_project);
        if (k >= unified->numTracks())
            throw std::runtime_error("No track to place a dragged clip on.");
        if (addMediaToTrack(media, time, unified->trackAtIndex(static_cast<unsigned>(k))))
            return true;
        ++k;
    }
}

bool TimelineDragNDropController::addMediaToTrack(MediaPtr const& media, long long time,
                                                  TrackPtr const& track) {
    TickRange const range(time, media->trackRange().duration());
    // The place is checked before the clip is taken from its present track, so a refusal here
    // leaves the clip where it was.
    if (!track->mediasIntersectingRange(range, media)->empty())
        return false;
    if (TrackPtr const parent = trackOf(media))
        executeAndCombineCommand(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(parent, media));
    if (time < 0)
        return false;
    executeAndCombineCommand(VtMediaLib::AddMediaCmd::create(track, media, time));
    return true;
}

// --- the contiguous block
// -------------------------------------------------------------------------------------

void TimelineDragNDropController::calculateContiguousBlock() {
    // At least one record is needed, since the first clip is used without a check.
    MediaPtr const first = anchor();
    m_blockStartOffset = 0;
    m_blockDuration = first->trackRange().duration();
    TrackPtr const anchorTrack = trackOf(first);
    long long const anchorStart = anchorTrack ? first->trackRange().start() : 0;
    // The block grows from the first clip to both sides. With that clip at 100 to 200 and others
    // at 200 to 250 and 50 to 100, the start offset ends at -50 and the duration at 200.
    bool extended = true;
    while (extended) {
        extended = false;
        for (MediaPtr const& clip : m_draggedMediaList) {
            // Clips on other tracks do not count as touching, even if their times meet.
            if (clip == first || trackOf(clip) != anchorTrack)
                continue;
            TickRange const range = clip->trackRange();
            // Clips of no length would extend the block forever.
            if (range.duration() <= 0)
                continue;
            long long const blockStart = anchorStart + m_blockStartOffset;
            long long const start = anchorTrack ? range.start() : 0;
            // After a clip is joined the list is searched from the beginning, because one passed
            // over before may touch the longer block. A joined clip lies inside the block and
            // meets neither end again, so the search comes to an end.
            if (start == blockStart + m_blockDuration) {
                m_blockDuration += range.duration();
                extended = true;
                break;
            }
            if (start + range.duration() == blockStart) {
                m_blockStartOffset -= range.duration();
                m_blockDuration += range.duration();
                extended = true;
                break;
            }
        }
    }
}

bool TimelineDragNDropController::areAllDraggedMediaInContiguousRange() const {
    MediaPtr const first = anchor();
    // Relies on calculateContiguousBlock having run for the current clips. The test goes by time
    // alone: with a block from 100 to 200, a clip from 300 to 400 gives false, while one inside it
    // on another track passes.
    long long const blockStart = first->trackRange().start() + m_blockStartOffset;
    long long const blockEnd = blockStart + m_blockDuration;
    for (MediaPtr const& clip : m_draggedMediaList) {
        TickRange const range = clip->trackRange();
        if (range.start() < blockStart || range.end() > blockEnd)
            return false;
    }
    return true;
}

TimelineDragNDropController::MediaPtr TimelineDragNDropController::mediaUnderMouse(Point const& point) {
    // The time comes from the same point, so track and time are judged at one place.
    return mediaUnderMouseAtTime(point, m_timelineController->timeForGlobalPosition(point.x()));
}

// A clip with an open effect drawer stands over the tracks above its own: where its widget is, it is
// the clip under the mouse, whatever track lies beneath.
TimelineDragNDropController::MediaPtr TimelineDragNDropController::mediaUnderMouseAtTime(Point const& point,
                                                                                         long long time) {
    // Without a clip controller the open drawers are left out, and the track under the mouse
    // decides alone.
    if (MediaController* const clips = m_timelineController->mediaController()) {
        for (MediaPtr const& clip : clips->mediasWithOpenEffectDrawer()) {
            MediaWidget* const widget = clips->mediaWidgetForMedia(clip);
            if (widget && widget->globalRect().contains(point))
                return clip;
        }
    }
    TrackWidget* const track = findTrackWidgetAtLocation(point);
    if (!track || !track->track())
        return {};
    // A range of one tick asks for whatever covers this very time. Over a gap the list is empty,
    // and so is the pointer returned.
    auto const clips = track->track()->mediasIntersectingRange(TickRange(time, 1), MediaPtr());
    return clips->empty() ? MediaPtr() : clips->front();
}

} // namespace VtEditor

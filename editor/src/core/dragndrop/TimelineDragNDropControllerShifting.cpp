// What the drop controller does when clips are in the way of a dragged block: on the block's own
// track it sticks against them, jumps over them or, after a pause, shifts them aside; over another
// track where it does not fit it swaps there after a pause.
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/MoveDraggedMediaToNewTrackCmd.h"
#include "editor/core/commands/ShiftMediaLeftOnTrackCmd.h"
#include "editor/core/commands/ShiftMediaRightOnTrackCmd.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/dragndrop/SwapTester.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <exception>

namespace VtEditor {

namespace {

using MediaPtr = TimelineDragNDropController::MediaPtr;
using MediaList = TimelineDragNDropController::MediaList;
using TrackPtr = TimelineDragNDropController::TrackPtr;
using TickRange = TimelineDragNDropController::TickRange;

// Integer division rounds an odd duration's half down, so a range starting at 10 with duration 5
// has its midpoint at 12.
long long midpoint(TickRange const& range) {
    return range.start() + range.duration() / 2;
}

// The run of clips around the blocker whose gaps are all too short for the block.
TickRange extendedBlockingRange(MediaPtr const& blocker, TrackPtr const& track, MediaList const& excluded,
                                long long blockDuration, MediaList& clips) {
    // Each pass looks one block length past an edge of the range and takes in whatever it finds
    // there. With a block of 10 and a blocker at 100 to 120, a clip at 85 to 95 leaves a gap of 5,
    // so the range becomes 85 to 120 and the next pass looks at 75 to 85. Clips in excluded are
    // passed over, so the dragged block does not count as its own obstacle.
    TickRange range = blocker->trackRange();
    clips = {blocker};
    for (;;) {
        auto const before =
            track->mediasIntersectingRange(TickRange(range.start() - blockDuration, blockDuration), excluded);
        if (before->empty())
            break;
        long long const start = before->front()->trackRange().start();
        // The range must grow on each pass. Without this break, a clip that reaches into the
        // window but does not start earlier would be found again and again and the loop would not
        // end.
        if (start >= range.start())
            break;
        range = TickRange(start, range.end() - start);
        // Earlier clips go in at the front and later ones at the back, so the list stays in time
        // order. updateShiftingTimer relies on this when it looks for gaps between neighbours.
        clips.insert(clips.begin(), before->begin(), before->end());
    }
    for (;;) {
        auto const after = track->mediasIntersectingRange(TickRange(range.end(), blockDuration), excluded);
        if (after->empty())
            break;
        long long const end = after->back()->trackRange().end();
        if (end <= range.end())
            break;
        range = TickRange(range.start(), end - range.start());
        clips.insert(clips.end(), after->begin(), after->end());
    }
    return range;
}

// Returns null when there is no controller or no object factory. Callers put the result straight
// into their timer member and must test it before starting it; with null, the pause simply never
// happens.
Timer* newPause(DragController* controller, Timer::Callback callback,
                std::shared_ptr<Timer::TimerData> data) {
    AbstractEditorObjectFactory* const factory = controller ? controller->objectFactory() : nullptr;
    if (!factory)
        return nullptr;
    return factory->createTimer(TimelineDragNDropController::pauseSeconds, std::move(callback),
                                std::move(data));
}

} // namespace

// --- collisions on the anchor's track
// -------------------------------------------------------------------------

long long TimelineDragNDropController::handleCollisions(DragObject* drag, TrackPtr const& track, long long t,
                                                        long modifiers, bool& blocked) {
    MediaPtr const first = anchor();
    if (!track || !first)
        return t;
    // Times passed in and returned are those of the anchor's start, while collisions are tested
    // for the whole block. m_blockStartOffset converts between them: anchor start plus offset is
    // the block's start, and so each stop below subtracts it again.
    long long const b0 = first->trackRange().start() + m_blockStartOffset;
    TickRange const proposed(t + m_blockStartOffset, m_blockDuration);
    auto const hits = track->mediasIntersectingRange(proposed, m_draggedMediaList);
    // Nothing in the way; or the block has not moved while something meets it, where no side can be
    // told and the block stays where it is.
    if (hits->empty())
        return t;
    if (proposed.start() == b0)
        return first->trackRange().start();
    MediaList blockingClips;
    MediaPtr blocker;
    TickRange blockingRange;
    long long stop = 0;
    long long widgetStop = 0;
    long long overlap = 0;
    // The direction decides which edge of the run counts. Moving right with a block of 10, offset
    // 0 and a run starting at 100, the stop is 90; a proposal of 93 to 103 overlaps by 3. Moving
    // left against a run ending at 120, the stop is 120, and a proposal starting at 115 overlaps
    // by 5.
    if (proposed.start() > b0) {
        blocker = hits->front();
        blockingRange =
            extendedBlockingRange(blocker, track, m_draggedMediaList, m_blockDuration, blockingClips);
        stop = blockingRange.start() - m_blockDuration - m_blockStartOffset;
        widgetStop = stop;
        overlap = proposed.end() - blockingRange.start();
    } else {
        blocker = hits->back();
        blockingRange =
            extendedBlockingRange(blocker, track, m_draggedMediaList, m_blockDuration, blockingClips);
        stop = blockingRange.end() - m_blockStartOffset;
        widgetStop = blocker->trackRange().end() - m_blockStartOffset;
        overlap = blockingRange.end() - proposed.start();
    }
    // The overlap needed to break free starts at 40 and is halved while it exceeds half the
    // blocker's length, but not below 5. A blocker 30 long has a half of 15, so 40 goes to 20 and
    // then 10. Short clips could otherwise be passed over before the block ever came loose.
    // Lengths come from lengthForDuration, not from ticks, so the feel follows what that call
    // returns for the timeline.
    double threshold = 40.0;
    double const halfBlocker =
        m_timelineController->lengthForDuration(blocker->trackRange().duration(), 0) * 0.5;
    while (threshold > 5.0 && threshold > halfBlocker)
        threshold /= 2.0;
    blocked = m_timelineController->lengthForDuration(overlap, 0) >= threshold;
    if (!blocked) {
        // While the block sticks, the widget is moved too, so that it stays at the edge instead of
        // following the pointer over the clip. Only x changes; the y position is kept.
        Rect g = drag->widgetGeometry();
        g.moveTo(m_timelineController->globalPositionForTime(widgetStop), g.y());
        drag->setWidgetGeometry(g);
        return snapToGuides(stop, proposed.start(), modifiers);
    }
    return handleDetachedMedia(first, proposed, stop, track, blockingClips, blockingRange, modifiers);
}

// Reached once the overlap has passed the threshold. The result is the far side of the run if the
// block has gone far enough to jump, otherwise stopTime, the near side.
long long TimelineDragNDropController::handleDetachedMedia(MediaPtr const& first, TickRange const& proposed,
                                                           long long stopTime, TrackPtr const&,
                                                           MediaList const& clips, TickRange const& range,
                                                           long modifiers) {
    long long result = stopTime;
    long long const b0 = first->trackRange().start() + m_blockStartOffset;
    long long const tol = tolerance();
    bool decided = false;
    // A block shorter than the run must come out past its far edge by more than the tolerance; a
    // block at least as long only has to cross midpoints. Moving left over 100 to 130 with
    // tolerance 2, a block of 10 jumps once its start is below 98 and lands at 90, while a block
    // of 40 jumps once its start is below 95.
    if (proposed.start() < b0) {
        bool const jump = m_blockDuration < range.duration() ? proposed.start() < range.start() - tol
                                                             : midpoint(proposed) < midpoint(range);
        if (jump) {
            decided = true;
            result = range.start() - m_blockDuration - m_blockStartOffset;
            // A jump to the left must not put the block's start before zero. With a run starting
            // at 5 and a block of 10 it would land at -5, so the anchor keeps its present start,
            // which also lets the shift pause begin below.
            if (result < -m_blockStartOffset)
                result = first->trackRange().start();
        }
    }
    if (!decided && proposed.start() > b0) {
        bool const jump = m_blockDuration < range.duration() ? proposed.end() > range.end() + tol
                                                             : midpoint(proposed) >= midpoint(range);
        if (jump)
            result = range.end() - m_blockStartOffset;
    }
    // Only a block that stays where it is may begin a pause. If it sticks to a new place or jumps,
    // the drag has made progress and nothing needs shifting yet.
    if (result == first->trackRange().start())
        updateShiftingTimer(first, proposed, clips, modifiers);
    return result;
}

// --- the shift pause
// --------------------------------------------------------------------------------------------

void TimelineDragNDropController::startShiftPause(std::shared_ptr<ShiftingTimerData> data) {
    m_shiftingTimer.reset(newPause(
        dragController(), [this](Timer* timer) { shiftBlockingMedia(timer); }, std::move(data)));
    if (m_shiftingTimer)
        m_shiftingTimer->start();
}

// Picks what a shift would act on, in order of preference: the timeline's start, a gap between two
// clips, then a clip whose edge lines up with the block. The timer data holds either a clip, with
// its time unused, or a null clip and a time. If nothing matches, no pause starts.
void TimelineDragNDropController::updateShiftingTimer(MediaPtr const&, TickRange const& proposed,
                                                      MediaList const& clips, long modifiers) {
    // A pause already running is left alone, so repeated moves neither restart it nor change its
    // target. shiftBlockingMedia checks the position again when it fires.
    if (m_shiftingTimer)
        return;
    long long const tol = tolerance();
    if (proposed.start() < tol) {
        startShiftPause(std::make_shared<ShiftingTimerData>(MediaPtr(), 0, 0));
        return;
    }
    // Clips with the same start are treated as one group, and v is compared with the first clip of
    // the next group. For clips at 0 to 50 and 70 to 90 with tolerance 5, a block starting between
    // 45 and 55, both exclusive, gets a pause for time 50. If the second clip began at 50 there
    // would be no gap, and the clip edges below decide instead.
    for (auto v = clips.begin(); v != clips.end();) {
        long long const vStart = (*v)->trackRange().start();
        auto w = std::next(v);
        while (w != clips.end() && (*w)->trackRange().start() == vStart)
            ++w;
        if (w == clips.end())
            break;
        long long const vEnd = (*v)->trackRange().end();
        if ((*w)->trackRange().start() != vEnd && vEnd - tol < proposed.start() &&
            proposed.start() < vEnd + tol) {
            startShiftPause(std::make_shared<ShiftingTimerData>(MediaPtr(), vEnd, modifiers));
            return;
        }
        v = w;
    }
    for (MediaPtr const& c : clips) {
        TickRange const r = c->trackRange();
        if ((r.start() - tol < proposed.start() && proposed.start() < r.start() + tol) ||
            (r.end() - tol < proposed.end() && proposed.end() < r.end() + tol)) {
            startShiftPause(std::make_shared<ShiftingTimerData>(c, 0, modifiers));
            return;
        }
    }
}

// The data is taken before the member is reset, since the reset gives up the timer and it must not
// be used afterwards. Clearing the member also allows a later move to begin a new pause. The shift
// itself is done only for a contiguous block that is still being dragged.
void TimelineDragNDropController::shiftBlockingMedia(Timer* timer) {
    auto const data = std::dynamic_pointer_cast<ShiftingTimerData>(timer->timerData());
    timer->stop();
    if (timer == m_shiftingTimer.get())
        m_shiftingTimer.reset();
    if (!data || !m_allDraggedContiguous || m_draggedWidgets.empty() || !m_currentDragObject)
        return;
    runTimerStep([&] {
        MediaPtr const first = anchor();
        long long const tol = tolerance();
        // The block's position is read from the widget now, not from when the pause began, because
        // the drag may have gone on. If it has left the target by more than the tolerance, nothing
        // is shifted.
        long long const s =
            m_timelineController->timeForGlobalPosition(m_currentDragObject->widgetGeometry().left()) +
            m_blockStartOffset;
        long long const e = s + m_blockDuration;
        MixerController* const mc = m_timelineController->mixerControllerForMedia(first);
        int const k = mc->indexForTrack(trackOf(first));
        auto const mixer = mc->mixer();
        auto const within = [tol](long long value, long long target) {
            return target - tol <= value && value <= target + tol;
        };
        if (MediaPtr const m = data->media) {
            MixerController* const mMixer = m_timelineController->mixerControllerForMedia(m);
            // The block may have changed track during the pause; a clip that is no longer on the
            // anchor's track index is not shifted.
            if (mMixer->indexForTrack(trackOf(m)) != k)
                return;
            TickRange const r = m->trackRange();
            // Coming from the left with the ends aligned, the block takes the place where the clip
            // ends: for a clip ending at 140 and a block of 30, the range is 110 to 140 and the
            // clips there go left. Otherwise, with the starts aligned, the block takes the clip's
            // start and the clips go right.
            if (first->trackRange().start() < r.start() && within(e, r.end()) &&
                validShiftPoint(r.end(), k, mixer)) {
                shiftToLeft(TickRange(r.end() - m_blockDuration, m_blockDuration), k);
            } else if (within(s, r.start()) && validShiftPoint(r.start(), k, mixer)) {
                shiftToRight(TickRange(r.start(), m_blockDuration), k);
                updateDropZones();
            }
        } else if (within(s, data->time)) {
            shiftToRight(TickRange(data->time, m_blockDuration), k);
            updateDropZones();
        }
    });
}

void TimelineDragNDropController::shiftToLeft(TickRange const& range, int trackIndex) {
    shiftBlock(range, trackIndex, true);
}

void TimelineDragNDropController::shiftToRight(TickRange const& range, int trackIndex) {
    shiftBlock(range, trackIndex, false);
}

// The range is that of the whole block, not of the anchor. Both directions share the same
// sequence: take the dragged clips off, shift the others, put the dragged clips back.
void TimelineDragNDropController::shiftBlock(TickRange const& range, int trackIndex, bool left) {
    MediaPtr const first = anchor();
    TrackPtr const track = trackOf(first);
    // A shift that cannot be made changes nothing: the clips in the way would have to go before the
    // timeline's start, so the block stays where it is, on its track.
    if (!track || range.start() < 0)
        return;
    // The anchor's start and its track are read before the clips are removed, because they are
    // needed to put the block back where it was if the shift fails.
    long long const before = first->trackRange().start();
    // The tracks the block covers, each once however many dragged clips lie on it.
    std::set<int> tracks;
    for (auto const& record : m_draggedWidgets)
        tracks.insert(trackIndex + record->mediaData->initialTrackOffset);
    // The dragged clips must be off their tracks before the command runs, or they would be among
    // the clips in its way.
    removeDraggedMediaFromTracks();
    auto const unified = Veltrano::unifiedMixer(m_project);
    bool shifted = false;
    try {
        if (left)
            shifted = executeAndCombineCommand(
                ShiftMediaLeftOnTrackCmd::create(range, trackIndex, tracks, unified, m_shiftedMedia));
        else
            shifted = executeAndCombineCommand(
                ShiftMediaRightOnTrackCmd::create(range, trackIndex, tracks, unified, m_shiftedMedia));
    } catch (std::exception const&) {
        shifted = false;
    }
    // Runs whether the shift succeeded, returned false or threw, so the dragged clips are not left
    // without a track. A block placed at 200 with an offset of -20 puts the anchor at 220.
    addDraggedMediaToTracks(track, shifted ? range.start() - m_blockStartOffset : before);
}

// Checks the other tracks the block covers; the anchor's own offset of 0 is skipped, as are
// indexes outside the mixer. The point is refused if a clip there is under way at that time: at
// 100, a clip starting at 90 and still running refuses it, while one starting exactly at 100 does
// not.
bool TimelineDragNDropController::validShiftPoint(
    long long time, int trackIndex, std::shared_ptr<VtMediaLib::Mixer const> const& mixer) const {
    for (auto const& record : m_draggedWidgets) {
        int const d = record->mediaData->initialTrackOffset;
        if (d == 0)
            continue;
        int const index = trackIndex + d;
        if (index < 0 || index >= mixer->numTracks())
            continue;
        auto const clips = mixer->trackAtIndex(static_cast<unsigned>(index))
                               ->mediasIntersectingRange(TickRange(time, 1), MediaPtr());
        if (!clips->empty() && clips->front()->trackRange().start() != time)
            return false;
    }
    return true;
}

// --- changing track
// -------------------------------------------------------------------------------------------

void TimelineDragNDropController::handleMediaOnDifferentTrack(TrackWidget* target, long long t,
                                                              long modifiers, SwapTester& tester) {
    int const k = target->index();
    auto const unified = Veltrano::unifiedMixer(m_project);
    bool allFit = true;
    for (auto const& record : m_draggedWidgets) {
        AdjustableDraggedMediaData const& data = *record->mediaData;
        int const j = k + data.initialTrackOffset;
        // An index equal to numTracks, one past the last track, is still accepted; it has no clips
        // to test. Anything beyond that or below 0 means the block does not fit.
        if (j > unified->numTracks() || j < 0) {
            allFit = false;
            break;
        }
        if (j < unified->numTracks()) {
            // Each dragged clip is tested at its own offset from t and on its own track, so gaps
            // inside the block do not count as collisions.
            TickRange const range(t + data.timeOffset, data.media->trackRange().duration());
            if (!unified->trackAtIndex(static_cast<unsigned>(j))
                     ->mediasIntersectingRange(range, m_draggedMediaList)
                     ->empty()) {
                allFit = false;
                break;
            }
        }
    }
    if (allFit) {
        removeDraggedMediaFromTracks();
        addDraggedMediaToTracks(target->track(), t);
        return;
    }
    // One swap pause at a time: while it runs, further moves over occupied tracks keep its
    // original target track.
    if (m_swappingTimer)
        return;
    tester.setLocation(m_currentDragObject);
    // The timer data holds a plain pointer to tester, which swapMedia uses when the pause ends, so
    // tester must outlive the pause.
    m_swappingTimer.reset(newPause(
        dragController(), [this](Timer* timer) { swapMedia(timer); },
        std::make_shared<SwappingTimerData>(k, &tester, modifiers)));
    if (m_swappingTimer)
        m_swappingTimer->start();
}

void TimelineDragNDropController::swapMedia(Timer* timer) {
    auto const data = std::dynamic_pointer_cast<SwappingTimerData>(timer->timerData());
    timer->stop();
    if (timer == m_swappingTimer.get())
        m_swappingTimer.reset();
    // The tester was given the drag object's location when the pause began and now decides, from
    // the object as it is at the end, whether the swap still applies.
    if (!data || !m_currentDragObject ||
        !data->swapTester->testForSwap(m_currentDragObject, m_timelineController, data->trackIndex))
        return;
    runTimerStep([&] {
        try {
            executeAndCombineCommand(MoveDraggedMediaToNewTrackCmd::create(
                data->trackIndex, m_draggedMediaByMixer[m_timelineController->mixerController()],
                Veltrano::unifiedMixer(m_project), m_displacedMedia));
        } catch (std::exception const&) {
            // The block stays where it is.
        }
        // Also runs when the move threw, after the exception has been swallowed.
        updateDropZones();
    });
}

// --- offered to the rest of the editor
// -------------------------------------------------------------------------

bool TimelineDragNDropController::shiftableMediaNearTimeOnTrack(long long& time, long long& length,
                                                                int trackIndex, long long tol) {
    auto const unified = Veltrano::unifiedMixer(m_project);
    if (!unified || trackIndex < 0 || trackIndex >= unified->numTracks())
        return false;
    auto const track = unified->trackAtIndex(static_cast<unsigned>(trackIndex));
    auto const near = track->mediasIntersectingRange(TickRange(time - tol, 2 * tol), MediaPtr());
    for (MediaPtr const& clip : *near) {
        long long const start = clip->trackRange().start();
        // The query also returns clips that merely run through the window, so the start itself is
        // tested, strictly inside the tolerance on both sides. The first match wins, not the
        // nearest.
        if (time - tol < start && start < time + tol) {
            time = start;
            return true;
        }
    }
    if (time < 0 || time >= tol)
        return false;
    time = 0;
    auto const clips = track->mediasIntersectingRange(TickRange(0, length), MediaPtr());
    // What remains is how far the first clip reaches into the wanted space: with length 10 and a
    // first clip at 4, length becomes 6. With no clip in that space it is 0.
    length = clips->empty() ? 0 : length - clips->front()->trackRange().start();
    return true;
}

} // namespace VtEditor

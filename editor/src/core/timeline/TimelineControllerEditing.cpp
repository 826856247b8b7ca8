// The timeline controller's edit and selection operations: splits at the playhead, adding a source's
// clips, pasting, deleting and selecting, the edit menu's tests, region selection from the keyboard
// and the ruler, and the tracks a drag makes on the fly.
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/commands/PasteClippingCmd.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/RegionSelectionController.h"
#include "editor/core/timeline/TimelineController.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <map>

namespace VtEditor {

// ---- splits
// -------------------------------------------------------------------------------------------------

// The clip controller opens the undo step and splits.
void TimelineController::splitListedMediaAtPlayhead(MediaList const& clips) {
    if (m_mediaController)
        m_mediaController->splitListedMediaAtTime(clips, playheadTime());
}

void TimelineController::splitSelectedMediaAtPlayhead() {
    if (m_selection)
        splitListedMediaAtPlayhead(m_selection->selectedMediaList(false));
}

void TimelineController::splitAllMediaAtPlayhead() {
    if (m_mixerController)
        splitListedMediaAtPlayhead(*m_mixerController->splittableMediaAtTime(playheadTime(), {}));
}

int TimelineController::numSplittableMediaAtPlayhead() const {
    if (!m_mixerController)
        return 0;
    return static_cast<int>(m_mixerController->splittableMediaAtTime(playheadTime(), {})->size());
}

int TimelineController::numSplittableSelectedMediaAtPlayhead() const {
    if (!m_mixerController || !m_selection)
        return 0;
    auto const selected = [this](MediaPtr const& clip) { return m_selection->isMediaSelected(clip); };
    return static_cast<int>(m_mixerController->splittableMediaAtTime(playheadTime(), selected)->size());
}

// ---- adding and pasting
// ---------------------------------------------------------------------------------------

std::shared_ptr<TimelineController::MediaList>
TimelineController::addSourceAtTime(std::shared_ptr<VtMediaLib::Source const> source, long long ticks,
                                    long long stillLengthTicks, bool combine, int startTrackIndex,
                                    bool select) {
    auto const timeline = m_project->timeline();
    Size const canvas(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
    auto const command =
        AddUnifiedMediasFromSourceCmd::create(std::move(source), ticks, Veltrano::unifiedMixer(m_project),
                                              startTrackIndex, stillLengthTicks, canvas);
    if (combine)
        executeAndCombineCommand(command);
    else
        executeCommand(command);
    auto added = std::make_shared<MediaList>(command->addedMedia().begin(), command->addedMedia().end());
    SaveSelectionCmd::saveStateAndCombine(m_project, m_selection, SaveSelectionCmd::RestoreOnUndo);
    m_selection->deselectAll();
    for (auto const& clip : *added) {
        if (select)
            m_selection->selectMedia(clip);
        scrollVerticallyToShowMedia(clip);
    }
    SaveSelectionCmd::saveStateAndCombine(m_project, m_selection, SaveSelectionCmd::RestoreOnRedo);
    return added;
}

void TimelineController::pasteClipping(std::shared_ptr<VtMediaLib::Clipping> clipping, bool moveToEnd) {
    long long end = playheadTime();
    // Half a paste is no undo step: when a command throws, what ran is taken back, the selection
    // with it, and the exception passes on.
    takeBackOnFailure(m_project, [&] {
        SaveSelectionCmd::saveStateWithoutCombine(m_project, m_selection, SaveSelectionCmd::RestoreOnUndo);
        auto const timeline = m_project->timeline();
        // The sources of every pasted clip, those inside groups too, that the project lacks.
        std::shared_ptr<VtMediaLib::Timeline const> const pasted = clipping->timeline();
        auto const sources = pasted->allSources();
        for (auto const& source : *sources) {
            if (!m_project->sourceBin()->containsSource(source)) {
                m_project->execute(VtMediaLib::LoadSourceCmd::create(source));
                m_project->combineLastCommands();
            }
        }
        auto const paste = PasteClippingCmd::create(clipping, timeline, playheadTime());
        m_project->execute(paste);
        m_project->combineLastCommands();
        m_selection->deselectAll();
        bool first = true;
        for (auto const& clone : *paste->clones()) {
            auto const range = clone->trackRange();
            end = std::max(end, range.start() + range.duration());
            m_selection->selectObject(MediaPtr(clone));
            if (first) {
                scrollVerticallyToShowMedia(clone);
                scrollHorizontallyToShowMedia(clone);
                first = false;
            }
        }
        SaveSelectionCmd::saveStateAndCombine(m_project, m_selection, SaveSelectionCmd::RestoreOnRedo);
    });
    if (moveToEnd && m_playheadData)
        m_playheadData->setPlayheadTime(end);
}

void TimelineController::deleteSelectedObjects(bool ripple) {
    SelectedObjectDeletor deletor(m_project, m_selection, ripple);
    m_selection->applyOperatorToSelectedObjects(deletor);
}

// ---- selecting
// ----------------------------------------------------------------------------------------------

void TimelineController::selectAllAfterTime(long long ticks) {
    auto const timeline = m_project->timeline();
    std::vector<MediaPtr> clips;
    for (auto const& name : timeline->mixerNames()) {
        auto const mixer = timeline->mixer(name);
        for (int index = 0; index < mixer->numTracks(); ++index) {
            // Read in place under one hold of the lock, without a copy of the track's clips; the
            // track keeps its clips by start tick, so those from `ticks` on are the map's tail.
            auto const track = mixer->trackAtIndex(static_cast<unsigned>(index));
            VtMediaLib::ReadWriteMutex::ScopedReadLock lock(track->mutex());
            auto const& byStart = track->medias();
            for (auto clip = byStart.lower_bound(ticks); clip != byStart.end(); ++clip)
                clips.push_back(clip->second);
        }
    }
    // One change of the selection, so its observers (every clip widget's highlight) update once.
    m_selection->selectMedias(clips);
}

void TimelineController::selectAll() {
    selectAllAfterTime(0);
}

void TimelineController::selectAllAfterPlayhead() {
    selectAllAfterTime(playheadTime());
}

namespace {

// Whether some selected clip has an unselected clip on its track that starts before it (or after it).
// That holds exactly when an unselected clip starts before the latest selected start on its track (or
// after the earliest), so each track with a selection is walked once, however many clips are selected:
// the menus ask this each time they open.
bool selectableNeighbour(ZuSelectedObjects const& selection, bool before) {
    std::map<VtMediaLib::Track const*, std::pair<std::shared_ptr<VtMediaLib::Track const>, long long>> bounds;
    for (auto const& selected : selection.selectedMediaList(false)) {
        std::shared_ptr<VtMediaLib::Track const> const track = selected->parentTrack().lock();
        if (!track)
            continue;
        long long const start = selected->trackRange().start();
        auto const [entry, added] = bounds.try_emplace(track.get(), track, start);
        if (!added)
            entry->second.second =
                before ? std::max(entry->second.second, start) : std::min(entry->second.second, start);
    }
    for (auto const& [key, bound] : bounds) {
        auto const& [track, limit] = bound;
        for (auto const& clip : track->allMedias()) {
            long long const start = clip->trackRange().start();
            if ((before ? start < limit : start > limit) && !selection.isMediaSelected(clip))
                return true;
        }
    }
    return false;
}

} // namespace

bool TimelineController::selectablePrecedingMedia() const {
    return m_selection && selectableNeighbour(*m_selection, true);
}

bool TimelineController::selectableSucceedingMedia() const {
    return m_selection && selectableNeighbour(*m_selection, false);
}

// ---- regions
// -------------------------------------------------------------------------------------------------

// The region never reaches beyond the timeline's start or end.
void TimelineController::adjustRegionSelection(long long from, long long to, long long step) {
    long long const end = timelineEndTime();
    if (to > end) {
        to = end;
        step = end - from;
    } else if (to < 0) {
        to = 0;
        step = from;
    }
    if (m_regionController)
        m_regionController->adjustRegionSelection(from, to, step);
}

void TimelineController::selectRegionOnTrackRange(long long start, long long end,
                                                  VtMediaLib::Range<int> const& tracks) {
    if (m_regionController)
        m_regionController->selectRegionOnTrackRange(start, end, tracks);
}

// The ruler's events go on to the playhead controller, which moves the playhead to the pointer, and
// with Shift to the region controller.
bool TimelineController::mousePressEvent(PlayheadTrackWidget* widget, MouseEvent* event) {
    long long const before = playheadTime();
    if (m_playheadController)
        m_playheadController->mousePressEvent(widget, event);
    if (!(event->modifiers() & ShiftModifier) || !m_regionController)
        return true;
    m_regionDragFromPlayheadTrack = true;
    long long const now = playheadTime();
    if (m_regionController->isRegionSelected())
        m_regionController->updateRegionToTime(now);
    else
        m_regionController->selectTimes(before, now);
    return true;
}

void TimelineController::mouseDragEvent(PlayheadTrackWidget* widget, MouseEvent* event) {
    if (!(event->modifiers() & ShiftModifier) || !m_regionController) {
        if (m_playheadController)
            m_playheadController->mouseDragEvent(widget, event);
        return;
    }
    if (!m_regionDragFromPlayheadTrack) {
        m_regionDragFromPlayheadTrack = true;
        m_regionController->mousePressEvent(widget, event);
    }
    m_regionController->mouseDragEvent(widget, event);
    if (m_playheadData)
        m_playheadData->setPlayheadTime(m_regionController->leadingEdgeTime(playheadTime()));
}

void TimelineController::mouseReleaseEvent(PlayheadTrackWidget* widget, MouseEvent* event) {
    if (m_regionDragFromPlayheadTrack && m_regionController)
        m_regionController->mouseReleaseEvent(widget, event);
    if (m_playheadController)
        m_playheadController->mouseReleaseEvent(widget, event);
    m_regionDragFromPlayheadTrack = false;
}

// ---- tentative tracks
// --------------------------------------------------------------------------------------

void TimelineController::setAreNewTracksTentative(bool tentative) {
    if (!m_mixerController)
        return;
    m_mixerController->setAreNewTracksTentative(tentative);
    if (tentative)
        return;
    for (int index = m_mixerController->numberOfTrackGroups() - 1; index >= 0; --index)
        m_mixerController->setTrackIsTentative(index, false);
}

void TimelineController::removeEmptyTentativeTracks() {
    if (!m_mixerController)
        return;
    while (m_mixerController->numberOfTrackGroups() > 0 &&
           m_mixerController->trackIsTentative(m_mixerController->numberOfTrackGroups() - 1) &&
           !m_mixerController->isLastTrackOccupied())
        m_mixerController->removeTrackAtIndex(m_mixerController->numberOfTrackGroups() - 1);
}

} // namespace VtEditor

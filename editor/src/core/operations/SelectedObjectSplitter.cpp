/*
 * Cuts or trims clips at one time on the timeline. The splitter works in three stages: init saves
 * the selection, the visits only collect clips, and finalize splits them, so the selection is not
 * changed while it is still being visited. Each split then updates the selection of the two parts
 * and of their actions, and the final selection is saved for redo. The trimmers need no such
 * stages and run their command during the visit.
 */
#include "editor/core/operations/SelectedObjectSplitter.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/factories/Preferences.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/datatypes/Pair.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

namespace {

// The time lies strictly inside the clip's span on its track.
bool cutsInside(VtMediaLib::Media const& clip, long long time) {
    // Both ends are excluded, so neither part of a cut is empty. A clip with start 100 and
    // duration 50 can be cut from 101 to 149, but not at 100 or 150.
    VtMediaLib::Range<long long> const range = clip.trackRange();
    return range.start() < time && time < range.start() + range.duration();
}

// The right part takes the actions that start where a selected action of the left part starts.
void selectActions(std::shared_ptr<VtMediaLib::Media const> const& left,
                   std::shared_ptr<VtMediaLib::Media const> const& right,
                   std::shared_ptr<ZuMediaLib::ActionBin const> const& bin, ZuSelectedObjects& selection) {
    // A project may lack this bin, and a part may have no actions in it; either way there is
    // nothing to carry over.
    if (!bin)
        return;
    auto const leftActions = bin->mediasActions(left);
    auto const rightActions = bin->mediasActions(right);
    if (!leftActions || !rightActions)
        return;
    for (auto const& action : *leftActions) {
        if (!selection.isObjectSelected(SelectedObject(std::shared_ptr<ZuMediaLib::Action const>(action))))
            continue;
        for (auto const& candidate : *rightActions) {
            // Matched by start alone, without stopping at the first hit. A selected left action
            // starting at 0 selects each right action starting at 0, but not one starting at 12.
            if (candidate->parameterTimeRange().start() == action->parameterTimeRange().start())
                selection.selectObject(std::shared_ptr<ZuMediaLib::Action const>(candidate));
        }
    }
}

// These values are compared with the stored preference. Any other number, such as 1, matches no
// case and leaves the clip selection as it is after the split.
enum SelectionAfterSplit : int { NeitherPart = 0, RightPart = 2, BothParts = 3 };

} // namespace

SelectedObjectSplitter::SelectedObjectSplitter(std::shared_ptr<ZuMediaLib::ZuProject> project, long long time,
                                               std::shared_ptr<ZuSelectedObjects> selection)
    : ClipResolving<SelectedObjectOperator>(std::move(project)), m_time(time),
      m_selection(std::move(selection)) {}

void SelectedObjectSplitter::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (cutsInside(*clip, m_time))
        m_clipsToSplit.push_back(std::move(clip));
}

// Saved without combining, so that it begins a step of its own, which the splits then join. It has
// to run before them, or undo would bring back a selection already changed.
void SelectedObjectSplitter::init() {
    SaveSelectionCmd::saveStateWithoutCombine(project(), m_selection, SaveSelectionCmd::RestoreOnUndo);
}

void SelectedObjectSplitter::finalize() {
    splitListedMediaAtTime(m_clipsToSplit, m_time, project(), m_selection);
}

void SelectedObjectSplitter::splitListedMediaAtTime(MediaList const& clips, long long time,
                                                    std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                                    std::shared_ptr<ZuSelectedObjects> const& selection) {
    for (auto const& clip : clips) {
        // Read afresh for each clip, because an earlier split in this loop may have changed the
        // track.
        VtMediaLib::Range<long long> const range = clip->trackRange();
        if (time < range.start() || time >= range.start() + range.duration())
            continue;
        auto const track = clip->parentTrack().lock();
        if (!track)
            continue;
        auto const around = track->mediaAtTime(time);
        // Both sides are the same clip only when the time falls within one. At a seam they differ
        // and there is nothing to cut, which also stops a clip listed twice from being split
        // again.
        if (around.first != around.second)
            continue;
        project->execute(VtMediaLib::SplitCmd::create(track, time));
        project->combineLastCommands();

        // Asked again after the split, when the time is a seam: first is the left part, second the
        // new right part.
        auto const parts = track->mediaAtTime(time);
        int const preference =
            EditorObjectFactory::instance()->preferences()->selectionTypeSelectedAfterSplit();
        switch (preference) {
        case NeitherPart:
            selection->deselectMedia(clip);
            break;
        case RightPart:
            // The right part inherits the selection from the clip, so this test must come before
            // the clip is deselected.
            if (selection->isMediaSelected(clip))
                selection->selectMedia(parts.second);
            selection->deselectMedia(clip);
            break;
        case BothParts:
            if (selection->isMediaSelected(clip))
                selection->selectMedia(parts.second);
            break;
        default:
            break;
        }
        selectActions(parts.first, parts.second, project->actionBin(), *selection);
        selectActions(parts.first, parts.second, project->audioActionBin(), *selection);
    }
    // Taken once the selection has followed the splits, so that redo ends as the split did.
    if (!clips.empty())
        SaveSelectionCmd::saveStateAndCombine(project, selection, SaveSelectionCmd::RestoreOnRedo);
}

void SelectedObjectSplitableTester::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    // A clip that fails leaves the verdict alone, so it cannot take back the yes of an earlier
    // clip.
    if (clip->parentTrack().lock() && cutsInside(*clip, m_time))
        setIsValid(true);
}

void SelectedObjectStartTrimmer::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (!cutsInside(*clip, m_time))
        return;
    // The command takes the length to remove, not the new start. With a start of 100 and a time of
    // 130 the offset is 30.
    long long const offset = m_time - clip->trackRange().start();
    project()->execute(VtMediaLib::TrimStartCmd::create(clip->parentTrack().lock(), clip, offset));
    project()->combineLastCommands();
}

void SelectedObjectEndTrimmer::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (!cutsInside(*clip, m_time))
        return;
    VtMediaLib::Range<long long> const range = clip->trackRange();
    // Measured back from the clip's end: start 100, duration 50 and time 130 give 150 - 130 = 20
    // to remove.
    long long const offset = range.start() + range.duration() - m_time;
    project()->execute(VtMediaLib::TrimEndCmd::create(clip->parentTrack().lock(), clip, offset));
    project()->combineLastCommands();
}

} // namespace VtEditor

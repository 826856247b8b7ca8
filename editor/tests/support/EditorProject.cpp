/*
 * Drives a real project for the tests: the helpers turn a test's wishes into commands on `zu`, and
 * the readers give back what the model then holds as text, ticks or counts. A test sets up its
 * clips, takes a snapshot, makes its edit and hands the snapshot to one of the expect methods.
 * These compare written documents, selections and history lengths, so set-up commands belong
 * before the snapshot. The helpers for unified tracks need addUnifiedMixer to have run first.
 */
#include "support/EditorProject.h"

#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/commands/AddActionCmd.h"
#include "editor/core/application/Veltrano.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <vector>

namespace VtEditorTest {

namespace {

// A written project as two writes of the same project compare: an action bin writes its clips in the
// order of their addresses' hash buckets, where a clip whose actions were taken out and put back goes
// to the front of its bucket, so each bin's clips are sorted here. The ids of the clips' actions are
// numbered in that order as they are written: they are left out (the clips' ids stay, as do the bins').
std::string withActionBinsInOneOrder(std::string const& written) {
    // Only what follows the project's closing tag is reordered; the part before it is copied
    // untouched, so a change of order there still counts as a difference.
    std::size_t const layer = written.find("</Project>");
    if (layer == std::string::npos)
        return written;
    // The leading space is part of the pattern: ` id="12"` becomes ` id=""`, while an attribute
    // whose name merely ends in id keeps its number.
    std::regex const id(" id=\"[0-9]+\"");
    std::string ordered = written.substr(0, layer);
    std::vector<std::string> clips;
    std::string clip;
    bool inClip = false;
    std::istringstream lines(written.substr(layer));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<MediasActions ") != std::string::npos) {
            inClip = true;
            clip.clear();
        }
        if (inClip) {
            clip += std::regex_replace(line, id, " id=\"\"") + "\n";
            // Tested in the same pass as the opening tag, so a block written on a single line is
            // closed too.
            if (line.find("</MediasActions>") != std::string::npos) {
                clips.push_back(clip);
                inClip = false;
            }
            continue;
        }
        // A line outside a block ends the run of blocks before it. Sorting the run here keeps the
        // clips of separate bins apart: blocks B, A and then a closing line come out as A, B and
        // that line.
        std::sort(clips.begin(), clips.end());
        for (std::string const& each : clips)
            ordered += each;
        clips.clear();
        ordered += line + "\n";
    }
    // Writes out a run of blocks that reaches the end of the text, with no line after it to
    // trigger the sort.
    std::sort(clips.begin(), clips.end());
    for (std::string const& each : clips)
        ordered += each;
    // A block left unclosed is appended as it stands, so cut-off text does not pass for complete
    // text.
    return inClip ? ordered + clip : ordered;
}

} // namespace

// Relies on the members' order of declaration: `kinds` exists before `zu` is made from its
// project, and `zu` before its mutex is lent to the selection. On destruction the selection's
// pointer is released first.
EditorProject::EditorProject()
    : zu(ZuMediaLib::InternalZuProject::create(kinds.project)),
      selection(std::make_shared<VtEditor::ZuSelectedObjects>(&zu->mutex())) {}

std::shared_ptr<VtMediaLib::Effect const>
EditorProject::addEffect(std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name) {
    // The effect gets the project as a weak pointer, so this link does not keep the project alive.
    auto effect =
        std::make_shared<VtMediaLib::GenericEffect>(name, std::weak_ptr<VtMediaLib::ThreadSafe const>(zu));
    // Gives null for a clip that is not Effectable, so the clip must be of a kind that takes
    // effects.
    auto effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    zu->execute(VtMediaLib::AddEffectCmd::create(effectable, effect));
    return effect;
}

std::shared_ptr<ZuMediaLib::Action const>
EditorProject::addAction(std::shared_ptr<VtMediaLib::Media const> const& clip, long long start,
                         long long duration, std::string const& parameter) {
    ZuMediaLib::ActionDescription description;
    description.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription(parameter, ZuMediaLib::OrigToModified(), "0.25"));
    auto command = ZuMediaLib::AddActionCmd::create(clip, zu->actionBin(), description,
                                                    VtMediaLib::SafeRational(start, 1),
                                                    VtMediaLib::SafeRational(duration, 1));
    zu->zuExecute(command);
    // Read after the command has run, since running it is what adds the action.
    return command->createdAction();
}

// Executes one command for the mixer and one for each track, so three tracks take four commands.
// The mixer is fetched after its own command because the track commands need it.
std::shared_ptr<VtMediaLib::Mixer const> EditorProject::addUnifiedMixer(int tracks) {
    auto const make = VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName());
    zu->execute(make);
    auto const mixer = make->createdMixer();
    for (int i = 0; i < tracks; ++i)
        zu->execute(VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1));
    return mixer;
}

std::shared_ptr<VtMediaLib::Mixer const> EditorProject::unifiedMixer() const {
    return VtEditor::Veltrano::unifiedMixer(zu);
}

std::shared_ptr<VtMediaLib::Track const> EditorProject::unifiedTrack(int index) const {
    // The index must not be negative: the cast would turn -1 into a huge unsigned number.
    return unifiedMixer()->trackAtIndex(static_cast<unsigned>(index));
}

std::shared_ptr<VtMediaLib::Media> EditorProject::placeOnUnified(VtTest::ClipKind kind, int index,
                                                                 long long start, long long duration) {
    // The duration is fixed when the loose clip is made; the start is given only by the command
    // that puts it on the track.
    auto const clip = kinds.detached(kind, duration);
    zu->execute(VtMediaLib::AddMediaCmd::create(unifiedTrack(index), clip, start));
    return clip;
}

void EditorProject::link(std::shared_ptr<VtMediaLib::Media const> const& a,
                         std::shared_ptr<VtMediaLib::Media const> const& b) {
    zu->execute(VtMediaLib::LinkCmd::create(a, b));
}

std::string EditorProject::unifiedLayout() const {
    return VtTest::layoutOf(*unifiedMixer());
}

void EditorProject::addMarker(long long tick, std::string const& text) {
    auto const timeline = zu->timeline();
    // A marker is a text key frame of the timeline's toc() parameter, which markerTicks reads
    // back.
    zu->execute(VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>::create(
        timeline, timeline->toc(), VtMediaLib::SafeRational(tick, 1), text, 0));
}

std::vector<long long> EditorProject::markerTicks() const {
    auto const timeline = zu->timeline();
    auto const markers = timeline->toc();
    std::vector<long long> ticks;
    VtMediaLib::RationalTime t = markers->firstKeyFrameTime();
    // Runs by count, so the time asked for after the last key frame is never used, nor is the
    // first time when there are no markers.
    for (int i = 0; i < markers->numKeyFrames(); ++i) {
        ticks.push_back(VtMediaLib::RationalUtil::toVtTime(timeline->fromParameterTime(markers, t)));
        t = markers->nextKeyFrameTime(t);
    }
    return ticks;
}

void EditorProject::removeFromItsTrack(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    // The track is held weakly by the clip and locks to null when there is none, so the clip must
    // lie on a track.
    zu->execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(clip->parentTrack().lock(), clip));
}

std::string EditorProject::document() const {
    std::ostringstream out;
    zu->toXML(out);
    return out.str();
}

EditorProject::Snapshot EditorProject::snapshot() const {
    return {document(), selection->selectedSet(), undoEntries()};
}

void EditorProject::expectOneUndoStep(Snapshot const& before) {
    // Taken before the undo, as the redo at the end is compared with it.
    Snapshot const after = snapshot();
    EXPECT_EQ(after.undoEntries, before.undoEntries + 1);
    zu->undo();
    EXPECT_EQ(withActionBinsInOneOrder(document()), withActionBinsInOneOrder(before.document));
    EXPECT_TRUE(VtEditor::sameSelection(selection->selectedSet(), before.selection));
    zu->redo();
    EXPECT_EQ(withActionBinsInOneOrder(document()), withActionBinsInOneOrder(after.document));
    EXPECT_TRUE(VtEditor::sameSelection(selection->selectedSet(), after.selection));
}

// Works twice with one snapshot because each pass ends redone: from 4 entries before the edit,
// both passes start at 5, go to 4 and return to 5. The second pass shows whether undo still works
// after a redo.
void EditorProject::expectReplays(Snapshot const& before) {
    expectOneUndoStep(before);
    expectOneUndoStep(before);
}

void EditorProject::expectUnchanged(Snapshot const& before) {
    EXPECT_EQ(withActionBinsInOneOrder(document()), withActionBinsInOneOrder(before.document));
    EXPECT_TRUE(VtEditor::sameSelection(selection->selectedSet(), before.selection));
    EXPECT_EQ(undoEntries(), before.undoEntries);
    // Compared with 0 and not with the snapshot, so call this only when nothing was waiting for
    // redo before the edit. An edit that backed out through undo can match everything above and
    // still be caught here.
    EXPECT_EQ(redoEntries(), 0);
}

int EditorProject::undoEntries() const {
    return static_cast<int>(zu->commandHistory()->numUndoCommands());
}

int EditorProject::redoEntries() const {
    return static_cast<int>(zu->commandHistory()->numRedoCommands());
}

// Keeps only a reference, so the observable must outlive the counter, whose destructor detaches
// from it.
NotificationCount::NotificationCount(VtMediaLib::Observable const& observable) : m_observable(observable) {
    m_observable.attach(this);
}

NotificationCount::~NotificationCount() {
    m_observable.detach(this);
}

} // namespace VtEditorTest

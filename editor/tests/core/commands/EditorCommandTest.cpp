// What every editor command shares: it runs its changes as recorded steps, so a failing step leaves
// the model and the history as they were, undo and redo replay the very objects of the first run,
// and it writes itself into XML as an empty element of its class name.
#include "editor/core/commands/EditorCommand.h"

#include "actionlib/ActionBin.h"
#include "editor/core/commands/AddMediaAtTimeCmd.h"
#include "editor/core/commands/AddMediaOnTopAtTimeAndPointCmd.h"
#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceAtPointCmd.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/commands/CloneMediaFromProjectCmd.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/commands/PasteClippingCmd.h"
#include "editor/core/commands/ScaleMediaToFitCanvasCmd.h"
#include "editor/core/commands/VeltranoCloneAddMediasCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

// Adds a track on top, then lays two clips on it at the given ticks: three steps.
class TwoClipsOnANewTrackCmd : public VtEditor::EditorMultiCommand {
public:
    // Only stores its arguments and touches no model object, so a command that is never executed
    // may be built with null clips, as the XML test does.
    TwoClipsOnANewTrackCmd(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Media const> first,
                           long long firstTime, std::shared_ptr<Media const> second, long long secondTime)
        : EditorMultiCommand("TwoClipsOnANewTrackCmd"), m_mixer(std::move(mixer)), m_first(std::move(first)),
          m_second(std::move(second)), m_firstTime(firstTime), m_secondTime(secondTime) {}

    // The caller owns the returned object. The copy is shallow: it shares the mixer, clips and
    // track with the original and takes over the current count of decisions.
    TwoClipsOnANewTrackCmd* clone() const override { return new TwoClipsOnANewTrackCmd(*this); }

    // Null until a run has got past its first step. Undo doesn't reset it, so a test can compare
    // it with the track that redo puts back.
    std::shared_ptr<Track const> track() const { return m_track; }
    int decisions() const { return m_decisions; }

protected:
    // Each change goes through the base's execute() so that it is recorded as a step of this
    // command. An exception from a step isn't caught here: it ends the run at once, and the steps
    // after it never start.
    void executeCommands(CommandHandler const*) override {
        // Counted before the first step, so a run that fails halfway counts too.
        ++m_decisions;
        // The index -1 appends the track: in a mixer with one track the new one gets index 1.
        auto const add = NewTrackCmd<Mixer, Track>::create(m_mixer, -1);
        execute(add);
        // The track can be asked for only after the step has run, and both clip steps below need
        // it as their target.
        m_track = add->createdTrack();
        execute(AddMediaCmd::create(m_track, m_first, m_firstTime));
        // The step that fails when the clips overlap. By then the track and the first clip are
        // already in the model, so there are two finished steps to take back.
        execute(AddMediaCmd::create(m_track, m_second, m_secondTime));
    }

private:
    std::shared_ptr<Mixer const> m_mixer;
    std::shared_ptr<Media const> m_first, m_second;
    long long m_firstTime, m_secondTime;
    // Shared ownership keeps the track alive while it is undone, so an equal pointer after redo
    // means the same object and not a new one at a reused address.
    std::shared_ptr<Track const> m_track;
    // Goes up once per call of executeCommands(). A redo that replays the recorded steps leaves it
    // alone, while one that decided afresh would raise it.
    int m_decisions = 0;
};

// Makes the mixer "UnifiedMixer" and one track in it: two steps.
class MixerWithATrackCmd : public VtEditor::EditorMultiCommand {
public:
    MixerWithATrackCmd() : EditorMultiCommand("MixerWithATrackCmd") {}
    MixerWithATrackCmd* clone() const override { return new MixerWithATrackCmd(*this); }

protected:
    void executeCommands(CommandHandler const*) override {
        // The test looks the mixer up by this same name after the undo, so the two strings must
        // stay equal.
        auto const mixer = NewMixerCmd::create("UnifiedMixer");
        execute(mixer);
        // createdMixer() is read here, after the mixer's own step has run, because the track needs
        // an existing mixer to go into.
        execute(NewTrackCmd<Mixer, Track>::create(mixer->createdMixer(), -1));
    }
};

// Takes the XMLable base and not a command type, so that the table of mixed commands below can use
// it as well as single commands on the stack.
std::string xmlOf(XMLable const& command) {
    std::ostringstream out;
    XMLOptions options(out);
    command.toXML(options, 0, std::string());
    return out.str();
}

} // namespace

TEST(EditorCommandTest, AFailingThirdStepLeavesModelAndHistoryAsBefore) {
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(2);
    // This clip covers 0..60 like the first new one, but on track 0. It can't cause the collision,
    // since the command lays its clips on a track of its own.
    p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto const first = p.kinds.detached(ClipKind::Callout, 60);
    auto const second = p.kinds.detached(ClipKind::TextBox, 60);
    auto const before = p.snapshot();
    // The first clip covers 0..60 and the second, 60 ticks long from 30, would cover 30..90. They
    // share 30..60, so the third step throws.
    auto const command = std::make_shared<TwoClipsOnANewTrackCmd>(mixer, first, 0, second, 30);
    EXPECT_THROW(p.zu->execute(command), CollisionException);
    p.expectUnchanged(before);
    EXPECT_EQ(mixer->numTracks(), 2);
    // The first clip had already been laid on the new track, so an expired parent shows that the
    // second step was taken back. The second clip never reached a track.
    EXPECT_TRUE(first->parentTrack().expired());
    EXPECT_TRUE(second->parentTrack().expired());
}

TEST(EditorCommandTest, UndoAndRedoReplayTheSameObjectsWithoutDecidingAgain) {
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(1);
    auto const first = p.kinds.detached(ClipKind::Image, 60);
    auto const second = p.kinds.detached(ClipKind::Audio, 60);
    auto const before = p.snapshot();
    // Here the second clip starts at 90, past the first one's end at 60, so all three steps
    // succeed.
    auto const command = std::make_shared<TwoClipsOnANewTrackCmd>(mixer, first, 0, second, 90);
    ASSERT_TRUE(p.zu->execute(command));
    auto const track = command->track();
    EXPECT_EQ(p.unifiedLayout(), "[][0..60 90..150 ]");
    // Leaves the edit in place again after its undo and redo; the explicit pair below is a second
    // round.
    p.expectOneUndoStep(before);
    p.zu->undo();
    p.zu->redo();
    EXPECT_EQ(command->decisions(), 1);
    // Compares pointers, not contents: a redo that built an equal but new track would pass the
    // layout check and fail here.
    EXPECT_EQ(mixer->trackAtIndex(1), track);
    EXPECT_EQ(first->parentTrack().lock(), track);
    EXPECT_EQ(second->parentTrack().lock(), track);
}

TEST(EditorCommandTest, CombiningTheOnlyEntryChangesNothing) {
    // A project whose history is empty: the command sets up its one mixer.
    auto const project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    auto const command = std::make_shared<MixerWithATrackCmd>();
    ASSERT_TRUE(project->execute(command));
    std::ostringstream after;
    project->toXML(after);
    // An ASSERT, because the rest means something only if the history holds exactly one entry when
    // the combining is asked for.
    ASSERT_EQ(project->commandHistory()->numUndoCommands(), 1u);

    project->combineLastCommands();
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), 1u);
    // The entry must still be the very command that was executed, not a wrapper around it.
    EXPECT_EQ(project->commandHistory()->getCurrentUndoStackTop(), command);
    std::ostringstream combined;
    project->toXML(combined);
    EXPECT_EQ(combined.str(), after.str());
    project->undo();
    // The single entry still undoes both of its steps after the combining, so the mixer is gone
    // too.
    EXPECT_EQ(project->timeline()->mixer("UnifiedMixer"), nullptr);
}

TEST(EditorCommandTest, WritesAnEmptyElementOfItsClassName) {
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(1);
    TwoClipsOnANewTrackCmd const command(mixer, nullptr, 0, nullptr, 0);
    EXPECT_EQ(command.description(), "TwoClipsOnANewTrackCmd");
    // regex_match must cover the whole text, so a child element or a second element would fail.
    // The id may be any number, and spaces before the slash and a final newline are allowed.
    EXPECT_TRUE(std::regex_match(xmlOf(command), std::regex("<TwoClipsOnANewTrackCmd id=\"[0-9]+\" */>\\s*")))
        << xmlOf(command);
    // A copy shares the name.
    std::unique_ptr<TwoClipsOnANewTrackCmd> const copy(command.clone());
    EXPECT_EQ(copy->description(), "TwoClipsOnANewTrackCmd");
}

TEST(EditorCommandTest, EachCommandGoesByItsClassName) {
    using VtMediaLib::Point;
    // The description and the element name are separate fields because they come from separate
    // calls, description() and toXML(), and each is checked by itself.
    struct Case {
        std::string description;
        std::string element;
        // Held as XMLable for xmlOf(). The loop casts it to Command to reach description(), so
        // each entry must be a Command as well.
        std::shared_ptr<XMLable> command;
    };
    // Null and zero arguments are enough here, as the commands are built and asked for their names
    // but never executed.
    std::vector<Case> const cases = {
        {"AddMediaAtTimeCmd", "AddMediaAtTimeCmd",
         VtEditor::AddMediaAtTimeCmd::create(nullptr, nullptr, 0, 0)},
        {"AddMediaOnTopAtTimeCmd", "AddMediaOnTopAtTimeCmd",
         VtEditor::AddMediaOnTopAtTimeCmd::create(nullptr, nullptr, 0)},
        {"AddUnifiedMediasFromSourceCmd", "AddUnifiedMediasFromSourceCmd",
         VtEditor::AddUnifiedMediasFromSourceCmd::create(nullptr, 0, nullptr, 0, 1, VtEditor::Size())},
        {"", "VeltranoCloneAddMediasCmd", VtEditor::VeltranoCloneAddMediasCmd::create(0)},
        {"ScaleMediaToFitCanvasCmd", "ScaleMediaToFitCanvasCmd",
         VtEditor::ScaleMediaToFitCanvasCmd::create(nullptr, VtEditor::Size(), true)},
        {"PasteClippingCmd", "PasteClippingCmd", VtEditor::PasteClippingCmd::create(nullptr, nullptr, 0)},
        {"NewNamedTrackCmd", "NewNamedTrackCmd", std::make_shared<NewNamedTrackCmd>(nullptr, -1)},
        {"CloneMediaFromProjectCmd", "CloneMediaFromProjectCmd",
         VtEditor::CloneMediaFromProjectCmd::create(nullptr, nullptr, nullptr)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(std::dynamic_pointer_cast<Command>(c.command)->description(), c.description);
        // The name goes into the pattern unescaped, which works while it holds only letters. For
        // PasteClippingCmd, an element with id="1", two spaces and a newline at the end matches.
        EXPECT_TRUE(
            std::regex_match(xmlOf(*c.command), std::regex("<" + c.element + " id=\"[0-9]+\" */>\\s*")))
            << xmlOf(*c.command);
    }
    // The action-aware ones, which the project runs through zuExecute.
    auto const atPoint =
        VtEditor::AddMediaOnTopAtTimeAndPointCmd::create(nullptr, nullptr, 0, Point(), nullptr);
    EXPECT_EQ(atPoint->description(), "AddMediaOnTopAtTimeAndPointCmd");
    EXPECT_TRUE(std::regex_match(xmlOf(*atPoint),
                                 std::regex("<AddMediaOnTopAtTimeAndPointCmd id=\"[0-9]+\" */>\\s*")));
    VtEditor::AddUnifiedMediasFromSourceAtPointCmd const sourceAtPoint(nullptr, 0, nullptr, 0, 1,
                                                                       VtEditor::Size(), Point(), nullptr);
    EXPECT_EQ(sourceAtPoint.description(), "AddUnifiedMediasFromSourceAtPointCmd");
    EXPECT_TRUE(std::regex_match(xmlOf(sourceAtPoint),
                                 std::regex("<AddUnifiedMediasFromSourceAtPointCmd id=\"[0-9]+\" */>\\s*")));
}

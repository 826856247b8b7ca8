// Action commands on a real project: model commands wrapped as action commands, lists of action
// commands, the executor that carries them into the project's history with its merging, the command
// that takes another back, and the stand-alone history. The extended project does not take part: the
// tests give each command a handler of action primitives that refuses every call, since none of
// these commands touches actions.
#include "RoundTrip.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/ZuException.h"
#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/UndoCmd.h"
#include "actionlib/commands/VtMediaLibZuCmd.h"
#include "actionlib/commands/ZuCommandExecutor.h"
#include "actionlib/commands/ZuCommandHistory.h"
#include "actionlib/commands/ZuMultiCommand.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ZuMediaLib;
using VtMediaLib::Command;
using VtTest::ClipKind;
using VtTest::RealKindsProject;

namespace {

// Stands in for the extended project's action primitives, which none of these commands may call.
class RefusingZuHandler : public ZuCommandHandler {
public:
    std::shared_ptr<ActionBin> actionBin() const override { refuse(); }
    std::shared_ptr<ActionBin> audioActionBin() const override { refuse(); }
    std::shared_ptr<Action> createAction(MediaPtr, ActionDescription const&, ClipRange const&) override {
        refuse();
    }
    void refreshAction(ActionPtr) override { refuse(); }
    std::shared_ptr<Action> addAction(MediaPtr, std::shared_ptr<ActionBin const>, ActionDescription const&,
                                      ClipRange const&) override {
        refuse();
    }
    void addAction(std::shared_ptr<ActionBin const>, ActionPtr) override { refuse(); }
    void moveAction(ActionPtr, VtMediaLib::SafeRational) override { refuse(); }
    void addParameterRange(ActionPtr, std::shared_ptr<ParameterRange const>) override { refuse(); }
    void mergeParameterRange(ActionPtr, std::shared_ptr<ParameterRange const>) override { refuse(); }
    void removeParameterRange(ActionPtr, std::shared_ptr<VtMediaLib::Parameter<double> const>,
                              VtMediaLib::Range<VtMediaLib::RationalTime> const&) override {
        refuse();
    }
    void trimActionEnd(ActionPtr, VtMediaLib::SafeRational) override { refuse(); }
    void trimActionStart(ActionPtr, VtMediaLib::SafeRational) override { refuse(); }
    std::shared_ptr<ActionBin> removeAction(ActionPtr) override { refuse(); }
    void addActionSansKeyframes(std::shared_ptr<ActionBin const>, ActionPtr) override { refuse(); }
    void removeActionSansKeyframes(ActionPtr) override { refuse(); }

private:
    [[noreturn]] static void refuse() { throw ZuException("no action primitives in this test"); }
};

// An action command that splits the clip starting at `start` `offset` ticks later: it can only run
// after an earlier step made such a clip. Counts its planning runs and notes its action handler.
class SplitClipStartingAt : public ZuMultiCommand {
public:
    SplitClipStartingAt(std::shared_ptr<VtMediaLib::Track const> track, long long start, long long offset)
        : m_track(std::move(track)), m_start(start), m_offset(offset) {}

    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "SplitClipStartingAt"; }

    int runs = 0;
    ZuCommandHandler* handlerSeen = nullptr;

protected:
    void executeCommands(VtMediaLib::CommandHandler const*) override {
        ++runs;
        handlerSeen = zuCommandHandler();
        for (auto const& clip : m_track->allMedias())
            if (clip->trackRange().start() == m_start) {
                execute(VtMediaLib::SplitCmd::create(m_track, m_start + m_offset));
                return;
            }
        throw std::runtime_error("no clip starts there");
    }

private:
    std::shared_ptr<VtMediaLib::Track const> m_track;
    long long m_start;
    long long m_offset;
};

// A command that only writes what happens to it into a shared journal; merges with another journal
// command when asked to.
class JournalCmd : public ZuCommandImpl {
public:
    JournalCmd(std::string name, std::shared_ptr<std::vector<std::string>> journal, bool merges = false)
        : m_name(std::move(name)), m_journal(std::move(journal)), m_merges(merges) {}

    void execute(VtMediaLib::CommandHandler*) override { m_journal->push_back("do " + m_name); }
    void unexecute(VtMediaLib::CommandHandler*) override { m_journal->push_back("undo " + m_name); }
    void reexecute(VtMediaLib::CommandHandler*) override { m_journal->push_back("redo " + m_name); }
    std::shared_ptr<ZuCommand> tryCombine(std::shared_ptr<ZuCommand> const& other) override {
        auto const next = std::dynamic_pointer_cast<JournalCmd>(other);
        if (!m_merges || !next)
            return nullptr;
        return std::make_shared<JournalCmd>(m_name + "+" + next->m_name, m_journal, true);
    }
    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "JournalCmd"; }

    std::string const& name() const { return m_name; }

private:
    std::string m_name;
    std::shared_ptr<std::vector<std::string>> m_journal;
    bool m_merges;
};

// A real project with one clip of the kind over [30, 90) on its first track; action commands get the
// refusing handler and go to the project's history wrapped, as the extended project sends them.
struct ZuCommandProject : RealKindsProject {
    explicit ZuCommandProject(ClipKind kind = ClipKind::Video) : clipKind(kind) {
        place(kind, 0, 30, 60);
        track = RealKindsProject::track(kind, 0);
    }

    std::shared_ptr<Command> wrap(std::shared_ptr<ZuCommand> const& command) {
        command->setZuCommandHandler(&zuHandler);
        return ZuCommandExecutor::create(command);
    }
    bool zuExecute(std::shared_ptr<ZuCommand> const& command) { return execute(wrap(command)); }
    std::string clips() const { return layout(clipKind); }

    ClipKind clipKind;
    RefusingZuHandler zuHandler;
    std::shared_ptr<VtMediaLib::Track const> track;
};

std::string xmlOf(VtMediaLib::XMLable const& object) {
    std::ostringstream out;
    object.toXML(out);
    return out.str();
}

class WrappedModelCommand : public ::testing::TestWithParam<ClipKind> {};

// The wrapped split does to the document exactly what the split does on its own, and undo and redo
// through the project's history give back the documents before and after.
TEST_P(WrappedModelCommand, MatchesTheModelCommandAndRoundTrips) {
    ZuCommandProject plain(GetParam());
    ASSERT_TRUE(plain.execute(VtMediaLib::SplitCmd::create(plain.track, 40)));

    ZuCommandProject project(GetParam());
    auto const command = VtMediaLibZuCmd::create(VtMediaLib::SplitCmd::create(project.track, 40));
    std::string const after = VtTest::roundTrip(project, project.wrap(command));
    EXPECT_TRUE(after == plain.document()) << VtTest::firstDifference(plain.document(), after);
    EXPECT_EQ(command->numUndoCommands(), 1u);
}

// A refused model command passes its error on and leaves the document as it was.
TEST_P(WrappedModelCommand, RefusalLeavesTheDocument) {
    ZuCommandProject project(GetParam());
    VtTest::expectRefusal(
        project, project.wrap(VtMediaLibZuCmd::create(VtMediaLib::SplitCmd::create(project.track, 500))),
        "unable to split");
}

INSTANTIATE_TEST_SUITE_P(ClipKinds, WrappedModelCommand,
                         ::testing::Values(ClipKind::Audio, ClipKind::Video, ClipKind::Image,
                                           ClipKind::ScreenRecording),
                         [](auto const& info) { return VtTest::kindName(info.param); });

// A model step followed by an action step that needs its result: the second sees the first's clip,
// and one undo takes back both.
TEST(CommandListCmd, LaterStepsSeeEarlierOnesAndOneUndoReversesAll) {
    ZuCommandProject project;
    std::string const before = project.clips();
    auto const split = std::make_shared<SplitClipStartingAt>(project.track, 40, 5);
    auto const list = CommandListCmd::create();
    list->addVtCommand(VtMediaLib::SplitCmd::create(project.track, 40));
    list->addCommand(split);

    VtTest::roundTrip(project, project.wrap(list));
    EXPECT_EQ(list->numUndoCommands(), 2u);
    EXPECT_EQ(project.clips(), "[30..40 40..45 45..90 ][][]");
    // Redo replays the recorded steps; the action step planned only once.
    EXPECT_EQ(split->runs, 1);
    // The nested command ran with the list's action handler.
    EXPECT_EQ(split->handlerSeen, &project.zuHandler);
    EXPECT_EQ(split->zuCommandHandler(), &project.zuHandler);

    project.undo();
    EXPECT_EQ(project.clips(), before);
}

// The third step fails after two splits were made: both are taken back and the error arrives unchanged.
TEST(CommandListCmd, FailingStepLeavesTheDocumentUnchanged) {
    ZuCommandProject project;
    auto const list = CommandListCmd::create();
    list->addVtCommand(VtMediaLib::SplitCmd::create(project.track, 40));
    list->addCommand(std::make_shared<SplitClipStartingAt>(project.track, 40, 5));
    list->addCommand(std::make_shared<SplitClipStartingAt>(project.track, 70, 5));
    VtTest::expectRefusal(project, project.wrap(list), "no clip starts there");
    EXPECT_EQ(project.clips(), "[30..90 ][][]");
}

TEST(CommandListCmd, EmptyListChangesNothing) {
    ZuCommandProject project;
    auto const list = CommandListCmd::create();
    VtTest::roundTrip(project, project.wrap(list), VtTest::Change::Forbidden);
    EXPECT_EQ(list->numUndoCommands(), 0u);
}

TEST(CommandListCmd, EmptyPointersAreIgnored) {
    ZuCommandProject project;
    auto const list = CommandListCmd::create();
    list->addCommand(nullptr);
    list->addVtCommand(nullptr);
    list->addVtCommand(VtMediaLib::SplitCmd::create(project.track, 40));
    list->addCommand(nullptr);
    VtTest::roundTrip(project, project.wrap(list));
    EXPECT_EQ(list->numUndoCommands(), 1u);
}

// A copy plans its own steps, also after the command it was copied from is gone.
TEST(ZuMultiCommand, CopyRunsWithoutItsOriginal) {
    ZuCommandProject project;
    auto original = std::make_shared<SplitClipStartingAt>(project.track, 30, 10);
    auto const copy = std::make_shared<SplitClipStartingAt>(*original);
    original.reset();
    VtTest::roundTrip(project, project.wrap(copy));
    EXPECT_EQ(copy->runs, 1);
    EXPECT_EQ(project.clips(), "[30..40 40..90 ][][]");
}

// A wrapper of no command must not bring the project down.
TEST(VtMediaLibZuCmd, WrapperOfNoCommandDoesNothing) {
    ZuCommandProject project;
    auto const command = VtMediaLibZuCmd::create(nullptr);
    VtTest::roundTrip(project, project.wrap(command), VtTest::Change::Forbidden);
    EXPECT_EQ(command->numUndoCommands(), 0u);
}

// Two executors whose commands keep the default rule become a pair in the project's history, which
// undoes the second before the first and redoes them in order.
TEST(ZuCommandExecutor, MergingWithoutCombineMakesAPairInTheHistory) {
    ZuCommandProject project;
    auto const journal = std::make_shared<std::vector<std::string>>();
    auto const first = project.wrap(std::make_shared<JournalCmd>("A", journal));
    auto const second = project.wrap(std::make_shared<JournalCmd>("B", journal));

    auto const pair = std::dynamic_pointer_cast<VtMediaLib::CommandPair>(first->combine(second));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->command1(), first);
    EXPECT_EQ(pair->command2(), second);

    ASSERT_TRUE(project.execute(first));
    ASSERT_TRUE(project.execute(second));
    project.project->combineLastCommands();
    project.undo();
    project.redo();
    EXPECT_EQ(*journal, (std::vector<std::string>{"do A", "do B", "undo B", "undo A", "redo A", "redo B"}));
}

TEST(ZuCommandExecutor, MergingCommandsBecomeOneExecutor) {
    auto const journal = std::make_shared<std::vector<std::string>>();
    auto const first = ZuCommandExecutor::create(std::make_shared<JournalCmd>("A", journal, true));
    auto const second = ZuCommandExecutor::create(std::make_shared<JournalCmd>("B", journal, true));
    auto const merged = std::dynamic_pointer_cast<ZuCommandExecutor>(first->combine(second));
    ASSERT_TRUE(merged);
    auto const command = std::dynamic_pointer_cast<JournalCmd>(merged->command());
    ASSERT_TRUE(command);
    EXPECT_EQ(command->name(), "A+B");

    // A model command that is not an executor is paired, never handed to tryCombine.
    auto const model = VtMediaLib::SplitCmd::create(nullptr, 40);
    auto const pair = std::dynamic_pointer_cast<VtMediaLib::CommandPair>(first->combine(model));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->command2(), model);
}

TEST(ZuCommandExecutor, DescribesItselfEmptyAndIsNotCopied) {
    auto const executor = ZuCommandExecutor::create(CommandListCmd::create());
    EXPECT_EQ(executor->description(), "");
    EXPECT_EQ(executor->clone(), nullptr);
}

// Taking back a step restores the document from before it; undoing the take-back applies the step again.
TEST(UndoCmd, TakesBackAnExecutedCommand) {
    ZuCommandProject project;
    std::string const before = project.document();
    auto const split = project.wrap(VtMediaLibZuCmd::create(VtMediaLib::SplitCmd::create(project.track, 40)));
    ASSERT_TRUE(project.execute(split));
    std::string const after = project.document();

    std::string const undone = VtTest::roundTrip(project, project.wrap(UndoCmd::create(split)));
    EXPECT_TRUE(undone == before) << VtTest::firstDifference(before, undone);
    project.undo();
    EXPECT_TRUE(project.document() == after) << VtTest::firstDifference(after, project.document());
}

TEST(UndoCmd, TakesBackAnActionCommand) {
    ZuCommandProject project;
    auto const list = CommandListCmd::create();
    list->addVtCommand(VtMediaLib::SplitCmd::create(project.track, 40));
    ASSERT_TRUE(project.zuExecute(list));
    ASSERT_TRUE(project.zuExecute(UndoCmd::zuCreate(list)));
    EXPECT_EQ(project.clips(), "[30..90 ][][]");
    project.undo();
    EXPECT_EQ(project.clips(), "[30..40 40..90 ][][]");
}

TEST(ZuCommandHistory, UndoAndRedoInOrder) {
    auto const journal = std::make_shared<std::vector<std::string>>();
    ZuCommandHistory history;
    history.execute(std::make_shared<JournalCmd>("A", journal));
    history.execute(std::make_shared<JournalCmd>("B", journal));
    history.undoAll();
    history.redo();
    history.undo();
    history.redoAll();
    EXPECT_EQ(*journal, (std::vector<std::string>{"do A", "do B", "undo B", "undo A", "redo A", "undo A",
                                                  "redo A", "redo B"}));
}

TEST(ZuCommandHistory, EmptyListsRefuse) {
    auto const journal = std::make_shared<std::vector<std::string>>();
    ZuCommandHistory history;
    EXPECT_THROW(
        {
            try {
                history.undo();
            } catch (ZuException const& e) {
                EXPECT_STREQ(e.what(), "no commands to undo");
                throw;
            }
        },
        ZuException);
    history.execute(std::make_shared<JournalCmd>("A", journal));
    history.undo();
    // A new command empties the redo list.
    history.execute(std::make_shared<JournalCmd>("B", journal));
    try {
        history.redo();
        ADD_FAILURE() << "redo after execute was not refused";
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "no commands to redo");
    }
}

// Every command writes an empty element of its class name with only its number, as the common
// element writer frames an element without attributes or body.
TEST(ZuCommandXml, EmptyElementsOfTheClassName) {
    auto const list = CommandListCmd::create();
    auto const wrapper = VtMediaLibZuCmd::create(nullptr);
    EXPECT_EQ(xmlOf(*list), "<CommandListCmd id=\"1\"  />\n");
    EXPECT_EQ(xmlOf(*wrapper), "<VtMediaLibZuCmd id=\"1\"  />\n");
    EXPECT_EQ(xmlOf(*ZuCommandExecutor::create(list)), "<ZuCommandExecutor id=\"1\"  />\n");
    EXPECT_EQ(xmlOf(*UndoCmd::zuCreate(list)), "<UndoCmd id=\"1\"  />\n");
}

} // namespace

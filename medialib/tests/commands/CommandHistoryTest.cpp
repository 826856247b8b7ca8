/*
 * Drives the undo and redo lists with commands that write their calls to a shared journal, so a
 * test can check both which list holds a command and which calls it received, in order. Executing
 * records a command, undo and redo move it between the lists, and a saved state can be restored by
 * undoing or redoing until its top command is reached again. Observers and the transaction number
 * are checked alongside, since they do not change in the same cases. Failures, the undo limit,
 * combining entries, copying and the written form follow the same pattern.
 */
#include "medialib/commands/CommandHistory.h"

#include "JournalCommand.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/exceptions/ValueException.h"
#include "support/RecordingObserver.h"
#include "vtlog/Log.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace VtMediaLib;
using VtTest::JournalCommand;

namespace {

class CommandHistoryTest : public ::testing::Test {
protected:
    // The commands keep a pointer to the fixture's journal, so they must not be run after the
    // fixture is gone.
    std::shared_ptr<JournalCommand> make(std::string const& name) {
        return JournalCommand::create(name, &journal);
    }

    std::vector<std::string> names(CommandList const& list) const {
        std::vector<std::string> result;
        for (auto const& command : list) {
            auto const journalCommand = std::dynamic_pointer_cast<JournalCommand>(command);
            // Commands of another type, such as NullCmd or a pair, show up as "?" and still hold
            // their place in the list.
            result.push_back(journalCommand ? journalCommand->name() : "?");
        }
        return result;
    }

    void executeAll(std::initializer_list<std::shared_ptr<JournalCommand>> commands) {
        for (auto const& command : commands)
            history.execute(command);
    }

    // Declared before the commands that point to it, so it is destroyed after them.
    JournalCommand::Journal journal;
    // A made-up non-null address that is only passed on and compared. No object lies behind it, so
    // commands run through this history must not use their handler.
    CommandHistory history{reinterpret_cast<CommandHandler*>(0x10)};
    std::shared_ptr<JournalCommand> p = make("P"), q = make("Q"), r = make("R"), s = make("S"), t = make("T");
};

using Names = std::vector<std::string>;

TEST_F(CommandHistoryTest, FreshHistoryHasNothingToUndoOrRedo) {
    CommandHistory fresh;
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW checks the type alone, so the inner catch compares the message and
                // rethrows for the outer check.
                fresh.undo();
            } catch (VtMediaLibException const& error) {
                EXPECT_STREQ(error.what(), "no commands to undo");
                throw;
            }
        },
        VtMediaLibException);
    EXPECT_THROW(
        {
            try {
                fresh.redo();
            } catch (VtMediaLibException const& error) {
                EXPECT_STREQ(error.what(), "no commands to redo");
                throw;
            }
        },
        VtMediaLibException);
    EXPECT_FALSE(fresh.state().undoTop());
    EXPECT_TRUE(fresh.state().redoStack().empty());
    // The refused undo and redo are not counted as transactions.
    EXPECT_EQ(fresh.transactionNumber(), 0);
}

TEST_F(CommandHistoryTest, ExecuteUndoRedoMoveCommandsBetweenTheListsWithTheHandler) {
    VtTest::RecordingObserver observer;
    history.attach(&observer);
    // After these calls the two undos take back Q and then P, and the redo returns P, the last one
    // undone. That leaves P to undo and Q to redo until R is executed.
    executeAll({p, q});
    history.undo();
    history.undo();
    history.redo();
    EXPECT_EQ(names(history.undoStack()), Names{"P"});
    EXPECT_EQ(names(history.redoStack()), Names{"Q"});
    history.execute(r);
    EXPECT_EQ(names(history.undoStack()), (Names{"P", "R"}));
    EXPECT_TRUE(history.redoStack().empty());
    // Three executes, two undos and one redo make six, and the observer hears of each.
    EXPECT_EQ(history.transactionNumber(), 6);
    EXPECT_EQ(observer.updates, 6);
    EXPECT_EQ(p->lastHandler, history.commandHandler());
    EXPECT_EQ(journal,
              (Names{"P.execute", "Q.execute", "Q.unexecute", "P.unexecute", "P.reexecute", "R.execute"}));
    // The observer is a local that dies before the history does, so it must be detached first.
    history.detach(&observer);
}

// What was undone can be made again while nothing changed the project: the empty step a click opens
// keeps the redo list, alone or with others like it; the first edit, even one merged into that step,
// clears it.
TEST_F(CommandHistoryTest, AStepThatChangesNothingKeepsWhatWaitsToBeRedone) {
    executeAll({p, q});
    history.undo();
    auto const click = NullCmd::create();
    ASSERT_TRUE(history.execute(click));
    ASSERT_TRUE(history.execute(NullCmd::create()));
    // P and the two empty steps; Q still waits to be redone.
    EXPECT_EQ(history.numUndoCommands(), 3u);
    EXPECT_EQ(names(history.redoStack()), Names{"Q"});
    // Joins the two empty steps, leaving P and one joined entry. R makes three entries, and the
    // second combine brings them back to two.
    history.combineLastCommands();
    history.execute(r);
    EXPECT_TRUE(history.redoStack().empty());
    history.combineLastCommands();
    EXPECT_EQ(history.numUndoCommands(), 2u);
}

TEST_F(CommandHistoryTest, CommandReportingFalseIsCountedButNotRecorded) {
    VtTest::RecordingObserver observer;
    executeAll({p, q});
    history.undo();
    history.attach(&observer);
    // A false result means that nothing was done, so there is nothing to undo, no reason to drop Q
    // and nothing to tell observers. The number still rises to 4: two executes, one undo and this
    // call.
    r->result = false;
    EXPECT_FALSE(history.execute(r));
    EXPECT_EQ(names(history.undoStack()), Names{"P"});
    EXPECT_EQ(names(history.redoStack()), Names{"Q"});
    EXPECT_EQ(history.transactionNumber(), 4);
    EXPECT_EQ(observer.updates, 0);
    history.detach(&observer);
}

TEST_F(CommandHistoryTest, FailuresLeaveTheListsAsDescribed) {
    executeAll({p, q});
    history.undo();

    // Unlike a false result, a throw is not counted: the number stays at 3, and both lists stay as
    // they were.
    r->throwOnExecute = true;
    EXPECT_THROW(history.execute(r), VtMediaLibException);
    EXPECT_EQ(names(history.undoStack()), Names{"P"});
    EXPECT_EQ(names(history.redoStack()), Names{"Q"});
    EXPECT_EQ(history.transactionNumber(), 3);

    // An undo or redo that throws drops the command from both lists.
    q->throwOnReexecute = true;
    EXPECT_THROW(history.redo(), VtMediaLibException);
    EXPECT_EQ(names(history.undoStack()), Names{"P"});
    EXPECT_TRUE(history.redoStack().empty());
    p->throwOnUnexecute = true;
    EXPECT_THROW(history.undo(), VtMediaLibException);
    EXPECT_TRUE(history.undoStack().empty());
    EXPECT_TRUE(history.redoStack().empty());
    // Neither the failed redo nor the failed undo was counted.
    EXPECT_EQ(history.transactionNumber(), 3);
}

TEST_F(CommandHistoryTest, UndoLimitDropsTheOldestWithoutUndoingThem) {
    executeAll({p, q, r});
    VtTest::RecordingObserver observer;
    history.attach(&observer);
    // Lowering the limit trims at once and from the old end: P goes, Q and R stay, and observers
    // are told once.
    history.setUndoLimit(2);
    EXPECT_EQ(names(history.undoStack()), (Names{"Q", "R"}));
    EXPECT_EQ(observer.updates, 1);
    history.execute(s);
    EXPECT_EQ(names(history.undoStack()), (Names{"R", "S"}));
    // P is forgotten, not reversed, so its effect on the project stays.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.unexecute"), 0);

    // With a limit of 0 an executed command still runs, but neither list keeps it.
    history.setUndoLimit(0);
    history.undoAll();
    history.execute(t);
    EXPECT_TRUE(history.undoStack().empty());
    EXPECT_TRUE(history.redoStack().empty());
    history.detach(&observer);
}

TEST_F(CommandHistoryTest, CombiningTheLastTwoEntries) {
    VtTest::RecordingObserver observer;
    history.attach(&observer);
    history.execute(p);
    int const updates = observer.updates;
    int const transactions = history.transactionNumber();
    // With a single entry there is nothing to join: the call returns quietly, changes no count and
    // notifies nobody.
    history.combineLastCommands();
    EXPECT_EQ(observer.updates, updates);
    EXPECT_EQ(history.numUndoCommands(), 1u);

    auto null = NullCmd::create();
    CommandHistory gesture;
    gesture.execute(null);
    gesture.execute(p);
    gesture.combineLastCommands();
    // The top entry is already the pair of the empty step and P. Q joins its second half, so the
    // whole gesture stays one entry that starts with the empty step.
    gesture.execute(q);
    gesture.combineLastCommands();
    ASSERT_EQ(gesture.numUndoCommands(), 1u);
    auto pair = std::dynamic_pointer_cast<CommandPair>(gesture.getCurrentUndoStackTop());
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->command1(), null);
    journal.clear();
    gesture.undo();
    gesture.redo();
    // One undo and one redo cover the whole gesture, in reverse and then in forward order. The
    // empty step runs as well but writes nothing to the journal.
    EXPECT_EQ(journal, (Names{"Q.unexecute", "P.unexecute", "P.reexecute", "Q.reexecute"}));
    EXPECT_EQ(history.transactionNumber(), transactions);
    history.detach(&observer);
}

TEST_F(CommandHistoryTest, RestoringUndoesWhatWasExecutedSince) {
    executeAll({p, q, r});
    CommandHistoryState const state = history.state();
    executeAll({s, t});
    // T now waits on the redo list, so the restore has only S left to undo. T must also leave the
    // redo list, which was empty when the state was saved.
    history.undo();
    journal.clear();
    int const transactions = history.transactionNumber();
    history.restoreState(state);
    EXPECT_EQ(journal, Names{"S.unexecute"});
    EXPECT_EQ(names(history.undoStack()), (Names{"P", "Q", "R"}));
    EXPECT_TRUE(history.redoStack().empty());
    // A restore counts as one transaction, however many commands it runs.
    EXPECT_EQ(history.transactionNumber(), transactions + 1);
}

TEST_F(CommandHistoryTest, RestoringRedoesWhatWasUndoneSince) {
    executeAll({p, q, r});
    history.undo();
    // Saved with P and Q done and R waiting. The two further undos put P and Q in front of R, so
    // the restore redoes two commands and stops before R.
    CommandHistoryState const state = history.state();
    history.undo();
    history.undo();
    journal.clear();
    history.restoreState(state);
    EXPECT_EQ(journal, (Names{"P.reexecute", "Q.reexecute"}));
    EXPECT_EQ(names(history.undoStack()), (Names{"P", "Q"}));
    EXPECT_EQ(names(history.redoStack()), Names{"R"});
}

TEST_F(CommandHistoryTest, RestoringAnEmptyStateUndoesEverything) {
    // Without a top command there is nothing to search for, and both commands are undone. The redo
    // list is then emptied to match the saved one, although an ordinary undo would have filled it.
    CommandHistoryState const state = history.state();
    executeAll({p, q});
    journal.clear();
    history.restoreState(state);
    EXPECT_EQ(journal, (Names{"Q.unexecute", "P.unexecute"}));
    EXPECT_TRUE(history.undoStack().empty());
    EXPECT_TRUE(history.redoStack().empty());
}

TEST_F(CommandHistoryTest, StateWhoseCommandIsGoneCannotBeRestored) {
    executeAll({p, q});
    history.undo();
    CommandHistoryState const state = history.state();
    history.undo();
    history.execute(r); // clears P from the redo list
    int const transactions = history.transactionNumber();
    // The report is logged as an error, so the threshold has to let errors through for the text
    // compared below.
    VtLog::ScopedThreshold const logged(VtLog::Level::error);
    testing::internal::CaptureStderr();
    try {
        history.restoreState(state);
        FAIL() << "restored a lost state";
    } catch (ValueException<CommandHistoryState> const& error) {
        // The exception carries the state that was asked for, so a caller can tell which one was
        // lost.
        EXPECT_STREQ(error.what(), "State cannot be restored, cannot find undo top");
        EXPECT_EQ(error.getValue().undoTop(), p);
    }
    std::string const written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "Veltrano [error] State cannot be restored, cannot find undo top; the history:\n" +
                           history.description() + "\n");
    // The missing top is noticed before anything is undone, so R stays and the number does not
    // move.
    EXPECT_EQ(names(history.undoStack()), Names{"R"});
    EXPECT_EQ(history.transactionNumber(), transactions);
}

TEST_F(CommandHistoryTest, CopyHoldsClonesAndNoHandler) {
    executeAll({p, q});
    history.undo();
    // The commands are cloned, not shared: they have the same names but are different objects.
    // Undoing in the copy therefore leaves the original's lists alone.
    CommandHistory copy(history);
    EXPECT_EQ(copy.commandHandler(), nullptr);
    EXPECT_EQ(copy.transactionNumber(), history.transactionNumber());
    EXPECT_EQ(names(copy.undoStack()), Names{"P"});
    EXPECT_EQ(names(copy.redoStack()), Names{"Q"});
    EXPECT_NE(copy.undoStack().front(), p);
    copy.undo();
    EXPECT_EQ(names(history.undoStack()), Names{"P"});
}

TEST_F(CommandHistoryTest, WritesBothListsAsItsDescription) {
    CommandHistory written;
    written.execute(NullCmd::create());
    // Ids are handed out in writing order, the history first and then its command. An empty list
    // still gets its element.
    EXPECT_EQ(written.description(), "<CommandHistory id=\"1\"  >\n"
                                     " <UndoStack>\n"
                                     "  <NullCmd id=\"2\"  />\n"
                                     " </UndoStack>\n"
                                     " <RedoStack>\n"
                                     " </RedoStack>\n"
                                     "</CommandHistory>\n");
}

} // namespace

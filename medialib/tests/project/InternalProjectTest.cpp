/*
 * Checks that a project runs a command as a transaction: observers are told, the command runs, the
 * updates it asked for run, observers are told again, and the command is recorded for undo if it
 * reports a change. Small command, update and observer classes append words to one log, so a
 * single comparison checks which steps ran and in what order. Undo and redo follow the same path,
 * and a fake execution collects updates without a command. Further tests cover failures, merging,
 * restored states, the parsing project and the lock that keeps readers out.
 */
#include "medialib/project/InternalProject.h"

#include "medialib/clipbin/ClipBoard.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/Command.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/commands/UpdateCommand.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Timeline.h"

#include <atomic>
#include <boost/rational.hpp>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace VtMediaLib;

namespace {

// A command that runs a function and reports its result; undo runs another.
class ReportingCommand : public Command {
public:
    // The default undo succeeds without doing anything, so most tests pass only the first
    // function. A run that returns false reports that the command did nothing.
    explicit ReportingCommand(
        std::function<bool(CommandHandler*)> run,
        std::function<bool(CommandHandler*)> undo = [](CommandHandler*) { return true; })
        : m_run(std::move(run)), m_undo(std::move(undo)) {}
    std::string description() const override { return {}; }
    // The copy shares whatever the functions refer to, so a clone writes to the same log. The
    // caller owns the returned object.
    ReportingCommand* clone() const override { return new ReportingCommand(m_run, m_undo); }
    bool execute(CommandHandler* handler) override { return m_run(handler); }
    bool unexecute(CommandHandler* handler) override { return m_undo(handler); }
    void xmlName(XMLOptions&) const override {}
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::function<bool(CommandHandler*)> m_run;
    std::function<bool(CommandHandler*)> m_undo;
};

class FunctionUpdate : public UpdateCommand {
public:
    // An exception from the function passes straight through update, which the tests of failing
    // updates depend on.
    explicit FunctionUpdate(std::function<void()> run) : m_run(std::move(run)) {}
    std::string description() const override { return {}; }
    FunctionUpdate* clone() const override { return new FunctionUpdate(m_run); }
    bool update(CommandHandler*) override {
        m_run();
        return true;
    }
    void xmlName(XMLOptions&) const override {}
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::function<void()> m_run;
};

class LogObserver : public CommandObserver {
public:
    explicit LogObserver(std::vector<std::string>& log) : m_log(log) {}
    void preCommandNotify(std::shared_ptr<Command> command) override {
        // Undo and redo announce themselves with a null command, so the pointer is tested and such
        // a call gets its own word in the log.
        m_log.push_back(command ? "pre" : "pre(none)");
    }
    void postCommandNotify() override { m_log.push_back("post"); }

private:
    std::vector<std::string>& m_log;
};

class InternalProjectTest : public ::testing::Test {
protected:
    // The name is captured by value because the function runs after this call has returned.
    std::shared_ptr<Command> logging(std::string name, bool result = true) {
        return std::make_shared<ReportingCommand>([this, name, result](CommandHandler*) {
            log.push_back(name);
            return result;
        });
    }
    std::shared_ptr<UpdateCommand> loggingUpdate(std::string name) {
        return std::make_shared<FunctionUpdate>([this, name] { log.push_back(name); });
    }
    // Whether another thread can take the write lock now.
    bool lockIsFree() {
        bool taken = false;
        std::thread other([&] {
            ReadWriteMutex::ScopedWriteLock lock(project->mutex());
            taken = true;
        });
        // Joining orders the other thread's write before the read below, so a plain bool is
        // enough.
        other.join();
        return taken;
    }
    std::size_t undoCount() const { return project->commandHistory()->numUndoCommands(); }

    // Declared before the observer, which binds to it by reference while the fixture is being
    // built.
    std::vector<std::string> log;
    std::shared_ptr<InternalProject> project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    LogObserver observer{log};
};

TEST(ProjectCreateTest, EditRateIsReducedAndAZeroDenominatorRefused) {
    auto const project = Project::create(60, 2);
    // The rate 60/2 is stored as 30/1. A zero denominator surfaces as the exception of
    // boost::rational itself, not as one of the library's own.
    EXPECT_EQ(project->editRate(), ProjectEditRate::EditRate(30, 1));
    try {
        Project::create(1, 0);
        ADD_FAILURE() << "made a project with a zero denominator";
    } catch (boost::bad_rational const& e) {
        EXPECT_STREQ(e.what(), "bad rational: zero denominator");
    }
}

TEST_F(InternalProjectTest, ANewProjectIsEmpty) {
    EXPECT_FALSE(project->timeline()->hasVisualMixer());
    EXPECT_FALSE(project->timeline()->hasAudioMixer());
    EXPECT_TRUE(project->timeline()->mixerNames().empty());
    EXPECT_EQ(project->clipBoard()->size(), 0);
    EXPECT_EQ(undoCount(), 0u);
    // Other tests here record commands in a project with this limit, so -1 does not mean that none
    // are kept.
    EXPECT_EQ(project->commandHistory()->undoLimit(), -1);
    EXPECT_EQ(project->metaData().version, "2.0");
    EXPECT_TRUE(project->metaData().author.empty());
    EXPECT_TRUE(project->metaData().comment.empty());
    EXPECT_TRUE(project->metaData().system.empty());
    EXPECT_NE(project->edgeModCommandHandler(), nullptr);
}

TEST_F(InternalProjectTest, ObserversHearBeforeAndAfterAndUpdatesRunBetween) {
    project->attachCommandObserver(&observer);
    auto command = std::make_shared<ReportingCommand>([this](CommandHandler* handler) {
        EXPECT_EQ(handler, static_cast<CommandHandler*>(project.get()));
        log.push_back("run");
        project->update(loggingUpdate("update"));
        return true;
    });
    EXPECT_TRUE(project->execute(command));
    // The update comes before the closing notice, so observers hear the end only when the updates
    // have run too.
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "run", "update", "post"}));
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(InternalProjectTest, ACommandThatDidNothingIsNotRecordedButObserversHearOfIt) {
    project->attachCommandObserver(&observer);
    // The command's own result comes back from execute. Observers still get their closing notice,
    // unlike after a throw, but the history stays empty.
    EXPECT_FALSE(project->execute(logging("nothing", false)));
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "nothing", "post"}));
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(InternalProjectTest, AThrowingCommandClosesTheTransaction) {
    project->attachCommandObserver(&observer);
    auto command = std::make_shared<ReportingCommand>([this](CommandHandler*) -> bool {
        // Notifications are held back while the command runs. The check after the catch shows that
        // this also ends when the command throws.
        EXPECT_TRUE(NotifyDelay::isActive());
        project->update(loggingUpdate("update"));
        throw std::runtime_error("command failed");
    });
    try {
        project->execute(command);
        ADD_FAILURE() << "the failure was swallowed";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "command failed");
    }
    // The update requested before the throw still runs, but no closing notice follows, so an
    // observer cannot count on a post for each pre.
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "update"}));
    EXPECT_FALSE(NotifyDelay::isActive());
    EXPECT_TRUE(lockIsFree());
    EXPECT_EQ(undoCount(), 0u);

    // Nothing is left open: a later update outside a transaction is dropped.
    project->update(loggingUpdate("dropped"));
    EXPECT_TRUE(project->execute(logging("next")));
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "update", "pre", "next", "post"}));
}

TEST_F(InternalProjectTest, CombineNextMergesOneCommandAndSurvivesAFailure) {
    project->execute(logging("a"));
    // The request is made before a command that fails. That command is never recorded, so the
    // request is not used up and applies to the next one that succeeds.
    project->combineNextCommand();
    EXPECT_THROW(project->execute(std::make_shared<ReportingCommand>(
                     [](CommandHandler*) -> bool { throw VtMediaLibException("failed"); })),
                 VtMediaLibException);
    project->execute(logging("b"));
    // Commands a and b now form one undo step. The request is then spent, so c is recorded
    // separately and the count becomes 2.
    EXPECT_EQ(undoCount(), 1u);
    project->execute(logging("c"));
    EXPECT_EQ(undoCount(), 2u);
}

TEST_F(InternalProjectTest, UndoWithoutCommandsTellsObserversAndFails) {
    project->attachCommandObserver(&observer);
    try {
        project->undo();
        ADD_FAILURE() << "undid nothing";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "no commands to undo");
    }
    // Observers are told before the history turns out to be empty, and the failure means that no
    // post follows.
    EXPECT_EQ(log, (std::vector<std::string>{"pre(none)"}));
    EXPECT_TRUE(lockIsFree());
}

TEST_F(InternalProjectTest, UndoAndRedoRunAsTransactions) {
    auto command = std::make_shared<ReportingCommand>(
        [this](CommandHandler*) {
            log.push_back("do");
            return true;
        },
        [this](CommandHandler*) {
            log.push_back("undo");
            project->update(loggingUpdate("update"));
            return true;
        });
    // Runs before the observer is attached, so the first entry in the log has no notices around
    // it.
    project->execute(command);
    project->attachCommandObserver(&observer);
    project->undo();
    // Redo calls the command's execute function again, which logs a second do. Only the undo
    // function asks for an update, so none appears here.
    project->redo();
    EXPECT_EQ(log, (std::vector<std::string>{"do", "pre(none)", "undo", "update", "post", "pre(none)", "do",
                                             "post"}));
}

TEST_F(InternalProjectTest, RestoringAStateTellsNoObserver) {
    // Taken while the history is empty, so returning to it must leave nothing to undo.
    auto const state = project->commandState();
    project->execute(logging("a"));
    project->attachCommandObserver(&observer);
    project->restoreCommandState(state);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(InternalProjectTest, AnObserverAttachedTwiceHearsTwiceAndGoesAtOnce) {
    project->attachCommandObserver(&observer);
    // Attaching is not checked for duplicates, so each notice now arrives twice. A single detach
    // below removes both entries.
    project->attachCommandObserver(&observer);
    project->execute(logging("a"));
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "pre", "a", "post", "post"}));
    project->detachCommandObserver(&observer);
    log.clear();
    project->execute(logging("b"));
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(InternalProjectTest, TheParsingProjectIsKeptAndSharesTheLock) {
    // The edit rate differs from the fixture's 30/1, so the last check can tell which project the
    // parsing project takes its rate from.
    auto const otherProject = InternalProject::create(ProjectEditRate::EditRate(25, 1));
    auto const first = project->parsingProject(project->timeline(), project->sourceBin());
    // The second call returns the same object, now pointing at the other timeline and source bin.
    // Whoever still holds the first pointer sees that change as well.
    auto const second = project->parsingProject(otherProject->timeline(), otherProject->sourceBin());
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->timeline(), otherProject->timeline());
    EXPECT_EQ(second->sourceBin(), otherProject->sourceBin());
    // The addresses are compared because both projects must use one and the same mutex, not merely
    // similar ones.
    EXPECT_EQ(&second->mutex(), &project->mutex());
    EXPECT_EQ(second->editRate(), ProjectEditRate::EditRate(30, 1));
}

TEST_F(InternalProjectTest, AFakeExecutionRunsItsUpdatesWhenTheLastCopyEnds) {
    std::optional<Project::FakeExecute> copy;
    {
        Project::FakeExecute fake(project.get());
        // The copy keeps the execution open when fake goes out of scope, so the update is still
        // waiting after the block and runs at the reset.
        copy.emplace(fake);
        project->update(loggingUpdate("update"));
    }
    EXPECT_TRUE(log.empty());
    copy.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));

    // An extra end with nothing open is harmless to later calls: the update that follows is
    // dropped as usual and the log does not change.
    project->endFakeExecute();
    project->update(loggingUpdate("dropped"));
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
}

// A failing update queued in a fake execution reaches the code that ends it instead of ending the
// process; the updates queued behind it stay for the next drain, and later fake executions run theirs.
TEST_F(InternalProjectTest, AFailingUpdateLeavesTheEndOfAFakeExecution) {
    // The exception leaves through the destructor of the guard when the inner block closes, after
    // both updates have been queued.
    EXPECT_THROW(
        {
            Project::FakeExecute const fake(project.get());
            project->update(
                std::make_shared<FunctionUpdate>([] { throw std::runtime_error("update failed"); }));
            project->update(loggingUpdate("behind"));
        },
        std::runtime_error);
    EXPECT_TRUE(log.empty());

    {
        Project::FakeExecute const fake(project.get());
        project->update(loggingUpdate("later"));
    }
    // The update left from the first execution comes before the new one. The failed update is no
    // longer queued, or this drain would have thrown again.
    EXPECT_EQ(log, (std::vector<std::string>{"behind", "later"}));
}

// A fake execution that ends while another failure unwinds reports a failing update instead of
// throwing a second exception: the first failure arrives, and the process goes on.
TEST_F(InternalProjectTest, AFakeExecutionEndingInAFailureKeepsThatFailure) {
    try {
        Project::FakeExecute const fake(project.get());
        project->update(std::make_shared<FunctionUpdate>([] { throw std::runtime_error("update failed"); }));
        throw std::logic_error("the caller failed");
    } catch (std::logic_error const& e) {
        EXPECT_STREQ("the caller failed", e.what());
    }
    {
        Project::FakeExecute const fake(project.get());
        project->update(loggingUpdate("later"));
    }
    // The failed update was dropped from the queue although its error was not thrown, so this
    // execution runs only its own.
    EXPECT_EQ(log, (std::vector<std::string>{"later"}));
}

TEST_F(InternalProjectTest, DestroyingAProjectRunsNoPendingUpdate) {
    auto local = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    // Begun by a direct call and not through a guard, so nothing ends the execution before the
    // project is destroyed.
    local->beginFakeExecute();
    local->update(loggingUpdate("never"));
    local.reset();
    EXPECT_TRUE(log.empty());
}

TEST_F(InternalProjectTest, ReadersWaitForARunningCommand) {
    // Atomic because the reader sets it while the command's thread may be looking at it.
    std::atomic<bool> readerDone{false};
    // Lives outside the command because it can be joined only after execute has released the lock.
    // Joining inside would leave the command and the reader waiting for each other.
    std::thread reader;
    project->execute(std::make_shared<ReportingCommand>([&](CommandHandler*) {
        // The same thread passes its own read lock.
        EXPECT_TRUE(project->timeline());
        reader = std::thread([&] {
            project->timeline();
            readerDone = true;
        });
        // Gives the reader time to reach the lock. However late it starts, it cannot finish before
        // the command ends, so the check below does not depend on exact timing.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(readerDone);
        return true;
    }));
    reader.join();
    EXPECT_TRUE(readerDone);
}

} // namespace

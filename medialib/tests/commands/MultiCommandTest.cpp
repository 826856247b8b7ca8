/*
 * Checks how a compound command runs, records, undoes and redoes its steps. StepsCommand feeds a
 * list of journal commands to the base class, and the shared journal then shows which step was
 * called and in what order. Failures are injected through the flags of a step or through a
 * callback that runs after the last step, to show that finished steps are taken back before the
 * exception reaches the caller.
 */
#include "medialib/commands/MultiCommand.h"

#include "JournalCommand.h"

#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::JournalCommand;

namespace {

// A compound whose work is a list of steps given by the test.
class StepsCommand : public MultiCommand {
public:
    std::string description() const override { return {}; }
    StepsCommand* clone() const override { return new StepsCommand(*this); }
    void xmlName(XMLOptions&) const override {}
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

    std::vector<std::shared_ptr<Command>> stepsToRun;
    std::function<void()> afterSteps;

protected:
    // Each step goes through the inherited execute for a single command, which runs it and records
    // it for undo. Calling the step directly would leave nothing to undo.
    void executeCommands(CommandHandler const*) override {
        for (auto const& step : stepsToRun)
            execute(step);
        // Calling an empty std::function would throw std::bad_function_call.
        if (afterSteps)
            afterSteps();
    }
};

using Names = std::vector<std::string>;

// The journal comes first because the steps take its address; it is also destroyed after them.
class MultiCommandTest : public ::testing::Test {
protected:
    JournalCommand::Journal journal;
    std::shared_ptr<JournalCommand> s1 = JournalCommand::create("S1", &journal);
    std::shared_ptr<JournalCommand> s2 = JournalCommand::create("S2", &journal);
    std::shared_ptr<JournalCommand> s3 = JournalCommand::create("S3", &journal);
    std::shared_ptr<StepsCommand> compound = std::make_shared<StepsCommand>();
};

TEST_F(MultiCommandTest, WithoutStepsDoesNothing) {
    EXPECT_TRUE(compound->execute(nullptr));
    EXPECT_TRUE(compound->unexecute(nullptr));
    EXPECT_TRUE(compound->reexecute(nullptr));
    EXPECT_EQ(compound->numUndoCommands(), 0u);
}

TEST_F(MultiCommandTest, UndoesNewestFirstAndRedoesOldestFirstWithEachCallsHandler) {
    compound->stepsToRun = {s1, s2, s3};
    // Made-up addresses that are only stored and compared, never dereferenced. They tell the calls
    // apart, showing that undo passes on its own handler and not the one from execute.
    auto* const first = reinterpret_cast<CommandHandler*>(0x10);
    auto* const second = reinterpret_cast<CommandHandler*>(0x20);
    compound->execute(first);
    EXPECT_EQ(s3->lastHandler, first);
    compound->unexecute(second);
    EXPECT_EQ(s1->lastHandler, second);
    compound->reexecute(first);
    EXPECT_EQ(journal, (Names{"S1.execute", "S2.execute", "S3.execute", "S3.unexecute", "S2.unexecute",
                              "S1.unexecute", "S1.reexecute", "S2.reexecute", "S3.reexecute"}));
}

// S3 journals its execute and then throws, so it was never recorded as finished. Only S2 and S1
// are undone, newest first.
TEST_F(MultiCommandTest, FailingStepUndoesTheFinishedOnes) {
    s3->throwOnExecute = true;
    compound->stepsToRun = {s1, s2, s3};
    EXPECT_THROW(compound->execute(nullptr), VtMediaLibException);
    EXPECT_EQ(journal, (Names{"S1.execute", "S2.execute", "S3.execute", "S2.unexecute", "S1.unexecute"}));
    EXPECT_EQ(compound->numUndoCommands(), 0u);
}

// The error comes from the compound itself after S1 has succeeded, and it reaches the caller with
// its type intact.
TEST_F(MultiCommandTest, AnyStandardErrorAfterTheStepsUndoesThem) {
    compound->stepsToRun = {s1};
    compound->afterSteps = [] { throw std::runtime_error("late"); };
    EXPECT_THROW(compound->execute(nullptr), std::runtime_error);
    EXPECT_EQ(journal, (Names{"S1.execute", "S1.unexecute"}));
}

TEST_F(MultiCommandTest, StepReportingFalseIsSkipped) {
    s2->result = false;
    compound->stepsToRun = {s1, s2};
    compound->execute(nullptr);
    // S2 ran but returned false, so only S1 is recorded, and later undo and redo pass S2 by.
    EXPECT_EQ(compound->numUndoCommands(), 1u);
    journal.clear();
    compound->unexecute(nullptr);
    compound->reexecute(nullptr);
    EXPECT_EQ(journal, (Names{"S1.unexecute", "S1.reexecute"}));
}

TEST_F(MultiCommandTest, CopySharesTheSteps) {
    compound->stepsToRun = {s1, s2};
    compound->execute(nullptr);
    std::unique_ptr<StepsCommand> copy(compound->clone());
    journal.clear();
    copy->unexecute(nullptr);
    EXPECT_EQ(journal, (Names{"S2.unexecute", "S1.unexecute"}));
    // The copy refers to the same recorded steps, so undoing through it leaves the original with
    // none to undo either.
    EXPECT_EQ(compound->numUndoCommands(), 0u);
}

} // namespace

/*
 * Pins down the contract of commands that run an update: execution passes through the update's
 * result, undo and redo are refused with an exception, and combining with another command gives an
 * ordered pair. A counting subclass stands for a real update, and a history shows what happens
 * when such a command is recorded. The do-nothing command is checked in the same history.
 */
#include "medialib/commands/UpdateCommand.h"

#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/NullCmd.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtMediaLib;

namespace {

class CountingUpdate : public UpdateCommand {
public:
    std::string description() const override { return {}; }
    CountingUpdate* clone() const override { return new CountingUpdate(*this); }
    void xmlName(XMLOptions&) const override {}
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

    // Ignores the handler, which is why the tests can pass a null one.
    bool update(CommandHandler*) override {
        ++updates;
        return result;
    }

    int updates = 0;
    // Set by a test to choose what the next update reports.
    bool result = true;
};

TEST(UpdateCommandTest, ExecuteRunsUpdateAndReturnsItsResult) {
    auto command = std::make_shared<CountingUpdate>();
    command->result = false;
    EXPECT_FALSE(command->execute(nullptr));
    command->result = true;
    EXPECT_TRUE(command->execute(nullptr));
    EXPECT_EQ(command->updates, 2);
}

TEST(UpdateCommandTest, RefusesUndoAndRedo) {
    auto command = std::make_shared<CountingUpdate>();
    try {
        command->unexecute(nullptr);
        FAIL();
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "unexecuting an update command");
    }
    try {
        command->reexecute(nullptr);
        FAIL();
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "reexecuting an update command");
    }
    // Recorded by mistake, it leaves the history's lists with the error.
    CommandHistory history;
    // The result is true by default, so the history records the command. The failed undo drops it
    // from the undo list without moving it to the redo list.
    history.execute(command);
    EXPECT_THROW(history.undo(), std::runtime_error);
    EXPECT_EQ(history.numUndoCommands(), 0u);
    EXPECT_EQ(history.numRedoCommands(), 0u);
}

TEST(UpdateCommandTest, CombinesIntoAPair) {
    auto command = std::make_shared<CountingUpdate>();
    auto later = NullCmd::create();
    auto pair = std::dynamic_pointer_cast<CommandPair>(command->combine(later));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->command1(), command);
    EXPECT_EQ(pair->command2(), later);
}

// A command without effect still takes its place in the history like any other.
TEST(NullCmdTest, RecordedAndMovedToTheRedoListByUndo) {
    CommandHistory history;
    EXPECT_TRUE(history.execute(NullCmd::create()));
    history.undo();
    EXPECT_EQ(history.numUndoCommands(), 0u);
    EXPECT_EQ(history.numRedoCommands(), 1u);
    // The clone is a separate object owned by the caller and outlives the temporary it was made
    // from.
    std::unique_ptr<NullCmd> copy(NullCmd().clone());
    EXPECT_EQ(copy->description(), "");
}

} // namespace

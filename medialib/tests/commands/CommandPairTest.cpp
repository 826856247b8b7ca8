/*
 * Checks the command that joins two others into one undoable step. The halves run in order and are
 * undone in reverse, and a failure in the second takes the first back. Combining a further command
 * extends or merges into the second half, so a long gesture becomes a chain under one unchanged
 * pair. The commands write to a shared journal, which is how the tests see the order.
 */
#include "medialib/commands/CommandPair.h"

#include "JournalCommand.h"
#include "medialib/commands/NullCmd.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace VtMediaLib;
using VtTest::JournalCommand;

namespace {

class CommandPairTest : public ::testing::Test {
protected:
    // Declared first because the commands below are given its address.
    JournalCommand::Journal journal;
    std::shared_ptr<JournalCommand> p = JournalCommand::create("P", &journal);
    std::shared_ptr<JournalCommand> q = JournalCommand::create("Q", &journal);
    std::shared_ptr<JournalCommand> r = JournalCommand::create("R", &journal);
};

TEST_F(CommandPairTest, RunsFirstThenSecondAndUndoesInReverse) {
    CommandPair pair(p, q);
    // The pair reports success even though both halves report false, so a history would record it.
    p->result = false;
    q->result = false;
    EXPECT_TRUE(pair.execute(nullptr));
    pair.unexecute(nullptr);
    pair.reexecute(nullptr);
    EXPECT_EQ(journal, (JournalCommand::Journal{"P.execute", "Q.execute", "Q.unexecute", "P.unexecute",
                                                "P.reexecute", "Q.reexecute"}));
}

TEST_F(CommandPairTest, SecondFailingUndoesFirstAndPassesTheErrorOn) {
    q->throwOnExecute = true;
    CommandPair pair(p, q);
    EXPECT_THROW(pair.execute(nullptr), VtMediaLibException);
    // Q notes its call before throwing, so it appears here although it failed. It gets no
    // unexecute; only the completed P is taken back.
    EXPECT_EQ(journal, (JournalCommand::Journal{"P.execute", "Q.execute", "P.unexecute"}));

    journal.clear();
    q->throwOnExecute = false;
    q->throwOnReexecute = true;
    EXPECT_THROW(pair.reexecute(nullptr), VtMediaLibException);
    // Redo follows the same rule, and P is taken back with unexecute although it was run with
    // reexecute.
    EXPECT_EQ(journal, (JournalCommand::Journal{"P.reexecute", "Q.reexecute", "P.unexecute"}));
}

TEST_F(CommandPairTest, FirstFailingRunsNothingElse) {
    p->throwOnExecute = true;
    CommandPair pair(p, q);
    EXPECT_THROW(pair.execute(nullptr), VtMediaLibException);
    // P did not complete, so it is not undone, and Q is never started.
    EXPECT_EQ(journal, (JournalCommand::Journal{"P.execute"}));
}

TEST_F(CommandPairTest, CombiningGrowsTheSecondHalfAndKeepsThePair) {
    auto pair = std::make_shared<CommandPair>(p, q);
    // (P, Q) becomes (P, (Q, R)). The pair changes in place and returns itself, so an entry
    // already held by a history stays valid.
    std::shared_ptr<Command> combined = pair->combine(r);
    EXPECT_EQ(combined, pair);
    EXPECT_EQ(pair->command1(), p);
    auto inner = std::dynamic_pointer_cast<CommandPair>(pair->command2());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->command1(), q);
    EXPECT_EQ(inner->command2(), r);

    auto s = JournalCommand::create("S", &journal);
    // S goes behind R at the far end, so the four run as P, Q, R, S and are undone the other way
    // round.
    pair->combine(s);
    pair->execute(nullptr);
    pair->unexecute(nullptr);
    EXPECT_EQ(journal, (JournalCommand::Journal{"P.execute", "Q.execute", "R.execute", "S.execute",
                                                "S.unexecute", "R.unexecute", "Q.unexecute", "P.unexecute"}));
}

TEST_F(CommandPairTest, CombiningMergesIntoTheSecondHalfWhenItCan) {
    q->mergeKey = "clip";
    r->mergeKey = "clip";
    auto pair = std::make_shared<CommandPair>(p, q);
    // Equal keys let Q absorb R, so the second half becomes one merged command instead of a nested
    // pair.
    EXPECT_EQ(pair->combine(r), pair);
    auto merged = std::dynamic_pointer_cast<JournalCommand>(pair->command2());
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->name(), "Q+R");
}

TEST_F(CommandPairTest, ALongGestureAndACopyOfItsEntryGrowTheOneChainInOrder) {
    auto pair = std::make_shared<CommandPair>(p, q);
    std::vector<std::shared_ptr<JournalCommand>> steps;
    // Many steps show that the order holds in a deep chain and that the outer pair stays the same
    // object throughout.
    for (int i = 0; i < 1000; ++i) {
        steps.push_back(JournalCommand::create("S" + std::to_string(i), &journal));
        EXPECT_EQ(pair->combine(steps.back()), pair);
    }
    // A copy shares the chain: what it combines runs after the steps, and what the first combines
    // after that runs last.
    std::shared_ptr<CommandPair> copy(pair->clone());
    copy->combine(r);
    auto last = JournalCommand::create("T", &journal);
    pair->combine(last);
    // Merging still happens at the far end.
    last->mergeKey = "end";
    auto merged = JournalCommand::create("U", &journal);
    merged->mergeKey = "end";
    pair->combine(merged);

    // Run through the first pair, yet R, which was added through the copy, is expected in its
    // place between the last step and the merged T+U.
    pair->execute(nullptr);
    JournalCommand::Journal expected{"P.execute", "Q.execute"};
    for (int i = 0; i < 1000; ++i)
        expected.push_back("S" + std::to_string(i) + ".execute");
    expected.push_back("R.execute");
    expected.push_back("T+U.execute");
    EXPECT_EQ(journal, expected);
}

TEST_F(CommandPairTest, GroupCommandsLeavesTheCallerOut) {
    auto z = JournalCommand::create("Z", &journal);
    // Z merely provides the call: the result holds P and Q, and Z appears in neither half.
    auto grouped = std::dynamic_pointer_cast<CommandPair>(z->groupCommands(p, q));
    ASSERT_TRUE(grouped);
    EXPECT_EQ(grouped->command1(), p);
    EXPECT_EQ(grouped->command2(), q);
    // The default combine of any command is such a pair with itself first.
    auto byDefault = std::dynamic_pointer_cast<CommandPair>(z->combine(p));
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->command1(), z);
    EXPECT_EQ(byDefault->command2(), p);
}

TEST_F(CommandPairTest, CloneSharesTheCommands) {
    CommandPair pair(p, q);
    std::unique_ptr<CommandPair> copy(pair.clone());
    EXPECT_EQ(copy->command1(), p);
    EXPECT_EQ(copy->command2(), q);
    // Running the copy reaches the very same P and Q and so fills the fixture's journal.
    copy->execute(nullptr);
    EXPECT_EQ(journal, (JournalCommand::Journal{"P.execute", "Q.execute"}));
}

TEST_F(CommandPairTest, WritesBothHalvesInsideNamedElements) {
    auto pair = std::make_shared<CommandPair>(NullCmd::create(), NullCmd::create());
    std::ostringstream out;
    pair->toXML(out);
    // Ids follow writing order: the pair is 1, its halves 2 and 3. The elements around the halves
    // carry no id of their own.
    EXPECT_EQ(out.str(), "<CommandPair id=\"1\"  >\n"
                         " <Command1>\n"
                         "  <NullCmd id=\"2\"  />\n"
                         " </Command1>\n"
                         " <Command2>\n"
                         "  <NullCmd id=\"3\"  />\n"
                         " </Command2>\n"
                         "</CommandPair>\n");
}

} // namespace

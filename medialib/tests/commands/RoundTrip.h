// The round trip every command test runs: a command is executed, then undone and redone twice; each
// undo must give back exactly the state before it, each redo exactly the state after it. The state is
// what the test's fixture writes: the whole project document with object numbers left out, together
// with whatever else the fixture keeps beside it (the clip board, the source bin). A refused command
// must leave that state as it was. Test threads only.
#pragma once

#include "medialib/commands/Command.h"

#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace VtTest {

// What the command must do to the state.
enum class Change { Required, Forbidden, Unchecked };

inline Change changeWhen(bool changes) {
    return changes ? Change::Required : Change::Forbidden;
}

// Checks of the test's own: after the execution, and after each undo and each redo with the cycle
// number (0 or 1).
struct RoundTripChecks {
    std::function<void()> afterExecute;
    std::function<void(int)> afterUndo;
    std::function<void(int)> afterRedo;
};

// The first line on which two written states differ, from each side: enough to find the fault
// without printing pages of document.
inline std::string firstDifference(std::string const& expected, std::string const& actual) {
    std::istringstream left(expected);
    std::istringstream right(actual);
    std::string a;
    std::string b;
    for (int line = 1;; ++line) {
        bool const moreLeft = static_cast<bool>(std::getline(left, a));
        bool const moreRight = static_cast<bool>(std::getline(right, b));
        if (!moreLeft && !moreRight)
            return "no difference";
        if (!moreLeft || !moreRight || a != b) {
            std::ostringstream out;
            out << "first difference at line " << line << "\n  expected: " << (moreLeft ? a : "<end>")
                << "\n  actual:   " << (moreRight ? b : "<end>");
            return out.str();
        }
    }
}

// `Runner` runs commands and writes the state: it has execute(command) answering whether the command
// succeeded, undo(), redo() and state(). An exception from the execution passes on to the test.
// Leaves the command executed and returns the state after it.
template <class Runner>
std::string roundTrip(Runner& runner, std::shared_ptr<VtMediaLib::Command> const& command,
                      Change change = Change::Required, RoundTripChecks const& checks = {}) {
    std::string const before = runner.state();
    if (!runner.execute(command)) {
        ADD_FAILURE() << "the command reported failure";
        return before;
    }
    std::string const after = runner.state();
    if (change == Change::Required) {
        EXPECT_TRUE(before != after) << "the command changed nothing";
    } else if (change == Change::Forbidden) {
        EXPECT_TRUE(before == after) << "the command changed the state: " << firstDifference(before, after);
    }
    if (checks.afterExecute)
        checks.afterExecute();
    for (int cycle = 0; cycle < 2; ++cycle) {
        runner.undo();
        std::string const undone = runner.state();
        EXPECT_TRUE(undone == before) << "undo, cycle " << cycle << ": " << firstDifference(before, undone);
        if (checks.afterUndo)
            checks.afterUndo(cycle);
        runner.redo();
        std::string const redone = runner.state();
        EXPECT_TRUE(redone == after) << "redo, cycle " << cycle << ": " << firstDifference(after, redone);
        if (checks.afterRedo)
            checks.afterRedo(cycle);
    }
    return after;
}

// The command must throw an exception with the message and leave the state as it was.
template <class Runner>
void expectRefusal(Runner& runner, std::shared_ptr<VtMediaLib::Command> const& command,
                   std::string const& message) {
    std::string const before = runner.state();
    try {
        runner.execute(command);
        ADD_FAILURE() << "the command was not refused";
    } catch (std::exception const& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    std::string const now = runner.state();
    EXPECT_TRUE(now == before) << "the refusal changed the state: " << firstDifference(before, now);
}

} // namespace VtTest

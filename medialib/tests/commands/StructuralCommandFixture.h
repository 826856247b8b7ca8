// A real project for the structural command tests: setup edits run as commands of the project, the
// timeline's written document (object numbers left out) for before/after comparisons, and the round
// trip every command must pass: undo gives back exactly the document before, redo exactly the one after.
#pragma once

#include "support/DocumentText.h"

#include "support/FunctionCommand.h"
#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/InternalProject.h"
#include "support/TestLockOwner.h"
#include "medialib/timeline/Timeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace VtStructuralTest {

using namespace VtMediaLib;

// Runs an arbitrary edit through the handler, the way the tests build their starting projects.
using SetupCmd = VtTest::FunctionCommand;

// The debug form of a command on its own.
inline std::string xmlOf(Command const& command) {
    std::ostringstream out;
    XMLOptions options(out);
    command.toXML(options, 0, std::string());
    return out.str();
}

inline std::string pointerText(void const* pointer) {
    std::ostringstream out;
    out << pointer;
    return out.str();
}

struct StructuralFixture {
    void edit(std::function<void(CommandHandler&)> run) { project->execute(std::make_shared<SetupCmd>(std::move(run))); }

    std::string written() const {
        std::ostringstream out;
        XMLOptions options(out);
        project->timeline()->toXML(options, 0, std::string());
        return VtTest::withoutObjectNumbers(out.str());
    }

    // Executes the command, then undoes and redoes it twice, comparing the documents each time.
    void roundTrip(std::shared_ptr<Command> const& command, bool changes = true) {
        std::string const before = written();
        ASSERT_TRUE(project->execute(command));
        std::string const after = written();
        EXPECT_EQ(before != after, changes) << before;
        for (int cycle = 0; cycle < 2; ++cycle) {
            project->undo();
            EXPECT_EQ(written(), before) << "undo, cycle " << cycle;
            project->redo();
            EXPECT_EQ(written(), after) << "redo, cycle " << cycle;
        }
    }

    std::shared_ptr<InternalProject> project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<VtTest::TestLockOwner> clipLock = VtTest::TestLockOwner::create();
};

} // namespace VtStructuralTest

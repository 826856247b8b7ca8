// A real project for the structural command tests: setup edits run as commands of the project, the
// timeline's written document (object numbers left out) for before/after comparisons, and the whole
// project document that every command's round trip compares (RoundTrip.h).
#pragma once

#include "RoundTrip.h"
#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Timeline.h"
#include "support/DocumentText.h"
#include "support/FunctionCommand.h"
#include "support/TestLockOwner.h"

#include <functional>
#include <gtest/gtest.h>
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
    void edit(std::function<void(CommandHandler&)> run) {
        project->execute(std::make_shared<SetupCmd>(std::move(run)));
    }

    std::string written() const {
        std::ostringstream out;
        XMLOptions options(out);
        project->timeline()->toXML(options, 0, std::string());
        return VtTest::withoutObjectNumbers(out.str());
    }

    // The project document as saved, object numbers left out.
    std::string document() const {
        std::ostringstream out;
        project->toXML(out);
        return VtTest::withoutObjectNumbers(out.str());
    }

    bool execute(std::shared_ptr<Command> const& command) { return project->execute(command); }
    void undo() { project->undo(); }
    void redo() { project->redo(); }
    std::string state() const { return document(); }

    std::shared_ptr<InternalProject> project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<VtTest::TestLockOwner> clipLock = VtTest::TestLockOwner::create();
};

} // namespace VtStructuralTest

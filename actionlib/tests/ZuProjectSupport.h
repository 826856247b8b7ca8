// An extended project over the real clip kinds: the model project of RealKindsProject wrapped at
// once, so that every clip placed afterwards reaches the extended project's primitives. Runs
// commands (model or action) and writes the whole document, for the command round trip.
#pragma once

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/InternalZuProject.h"
#include "actionlib/Modifier.h"
#include "actionlib/commands/ZuCommand.h"
#include "actionlib/commands/ZuCommandExecutor.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "support/RealClipKinds.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace ZuTest {

using DoubleParam = VtMediaLib::Parameter<double>;
using ClipRange = VtMediaLib::Range<VtMediaLib::SafeRational>;

inline ZuMediaLib::ActionDescription describe(std::string const& parameter, std::string const& target) {
    ZuMediaLib::ActionDescription description;
    description.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription(parameter, ZuMediaLib::OrigToModified(), target));
    return description;
}

inline ClipRange span(long long start, long long duration) {
    return ClipRange(VtMediaLib::SafeRational(start), VtMediaLib::SafeRational(duration));
}

inline std::shared_ptr<DoubleParam const> doubleParam(VtMediaLib::Parametric const& owner,
                                                      std::string const& name) {
    return std::dynamic_pointer_cast<DoubleParam const>(owner.paramWithName(name));
}

struct ZuKinds {
    ZuKinds() : zu(ZuMediaLib::InternalZuProject::create(kinds.project)) {}

    std::shared_ptr<VtMediaLib::Media> movie(long long start, int track = 0, long long duration = 90) {
        return kinds.place(VtTest::ClipKind::Video, track, start, duration);
    }

    // Runs the edit as one command of the project, with the extended project's primitives.
    void edit(std::function<void(ZuMediaLib::InternalZuProject&)> const& run) {
        kinds.edit([&](VtMediaLib::CommandHandler&) { run(*zu); });
    }

    // A new action from the description, filed in the bin with its keyframes, outside the history.
    std::shared_ptr<ZuMediaLib::Action> addAction(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                  std::shared_ptr<ZuMediaLib::ActionBin> const& bin,
                                                  ZuMediaLib::ActionDescription const& description,
                                                  long long start, long long duration) {
        std::shared_ptr<ZuMediaLib::Action> made;
        edit([&](ZuMediaLib::InternalZuProject& p) {
            made = p.addAction(clip, bin, description, span(start, duration));
        });
        return made;
    }

    bool execute(std::shared_ptr<VtMediaLib::Command> const& command) { return zu->execute(command); }
    bool zuExecute(std::shared_ptr<ZuMediaLib::ZuCommand> const& command) { return zu->zuExecute(command); }
    // An action command carried as the model command the round trip runs.
    std::shared_ptr<VtMediaLib::Command> wrap(std::shared_ptr<ZuMediaLib::ZuCommand> const& command) {
        command->setZuCommandHandler(zu.get());
        return ZuMediaLib::ZuCommandExecutor::create(command);
    }
    void undo() { zu->undo(); }
    void redo() { zu->redo(); }

    std::string document() const {
        std::ostringstream out;
        zu->toXML(out);
        return out.str();
    }
    std::string state() const { return document(); }

    VtTest::RealKindsProject kinds;
    std::shared_ptr<ZuMediaLib::InternalZuProject> zu;
};

} // namespace ZuTest

// The base of non-undoable commands: the project queues them through its update() and runs them
// when its outermost update scope closes. They refuse to be undone or redone. Owned by the
// project's update queue while queued; run on the editing thread.
#pragma once

#include "medialib/commands/Command.h"

namespace VtMediaLib {

class UpdateCommand : public Command {
public:
    // Runs update and returns its result.
    bool execute(CommandHandler* handler) override;
    // Both throw std::runtime_error: an update cannot be taken back or replayed.
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;
    // A pair of this command and the later one, as for any command.
    std::shared_ptr<Command> combine(std::shared_ptr<Command> const& other) override;

    virtual bool update(CommandHandler* handler) = 0;

protected:
    UpdateCommand() = default;
    UpdateCommand(UpdateCommand const& other) = default;
};

} // namespace VtMediaLib

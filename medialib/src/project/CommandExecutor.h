// What runs commands for a project: the one entry through which editors, readers and the
// recording conversion change the model. Implemented by the project; called on its editing thread.
#pragma once

#include <memory>

namespace VtMediaLib {

class Command;

class CommandExecutor {
public:
    virtual ~CommandExecutor() = default;

    // True when the command was done and recorded for undo.
    virtual bool execute(std::shared_ptr<Command> command) = 0;
};

} // namespace VtMediaLib

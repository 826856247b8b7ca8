// The base of every command built of other commands (steps). A subclass decides what to do in
// executeCommands, from the model as it is then, and runs each change as a step through
// execute(step); the steps are kept in a private history, so that undo and redo replay them and a
// failure half-way undoes the finished ones. Owned like any command; runs on the executing thread.
#pragma once

#include "medialib/commands/Command.h"

#include <cstddef>
#include <memory>

namespace VtMediaLib {

class CommandHistory;

class MultiCommand : public Command {
public:
    ~MultiCommand() override;

    // Runs executeCommands; an exception from it undoes the recorded steps and is passed on. True.
    bool execute(CommandHandler* handler) override;
    // Runs one step against the handler of the running execute and records it when it reports success.
    void execute(std::shared_ptr<Command> const& step);
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;

    std::size_t numUndoCommands() const;
    // The steps an undo of the command moved to be redone: a compound waiting to be redone has none to
    // undo.
    std::size_t numRedoCommands() const;

protected:
    MultiCommand();
    // The copy shares the step history with the command it was made from.
    MultiCommand(MultiCommand const& other);

    // The subclass's work: reads the model through the handler and changes it only through steps.
    virtual void executeCommands(CommandHandler const* handler) = 0;

    CommandHistory& steps() const { return *m_steps; }

private:
    std::shared_ptr<CommandHistory> m_steps;
};

} // namespace VtMediaLib

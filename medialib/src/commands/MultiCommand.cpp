/*
 * Runs a subclass's steps as one command, recording them in an inner history that undo and redo
 * then walk as a whole. Each entry point first hands that history the current handler, since the
 * steps run through it.
 */
#include "medialib/commands/MultiCommand.h"

#include "medialib/commands/CommandHistory.h"

#include <exception>

namespace VtMediaLib {

MultiCommand::MultiCommand() : m_steps(std::make_shared<CommandHistory>()) {}

MultiCommand::MultiCommand(MultiCommand const& other) : Command(other), m_steps(other.m_steps) {}

MultiCommand::~MultiCommand() = default;

bool MultiCommand::execute(CommandHandler* handler) {
    m_steps->setCommandHandler(handler);
    try {
        executeCommands(handler);
    } catch (std::exception const&) {
        // Takes back the steps finished before the failure, so the caller gets the exception with
        // the model rolled back.
        m_steps->undoAll();
        throw;
    }
    return true;
}

void MultiCommand::execute(std::shared_ptr<Command> const& step) {
    m_steps->execute(step);
}

bool MultiCommand::unexecute(CommandHandler* handler) {
    m_steps->setCommandHandler(handler);
    m_steps->undoAll();
    return true;
}

bool MultiCommand::reexecute(CommandHandler* handler) {
    m_steps->setCommandHandler(handler);
    // Replays the recorded steps; executeCommands is not run again, so nothing is decided anew.
    m_steps->redoAll();
    return true;
}

std::size_t MultiCommand::numUndoCommands() const {
    return m_steps->numUndoCommands();
}

std::size_t MultiCommand::numRedoCommands() const {
    return m_steps->numRedoCommands();
}

} // namespace VtMediaLib

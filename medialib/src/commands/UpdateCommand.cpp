/*
 * Forwards execution to the subclass's update and throws from undo and redo, so a caller that
 * tries either gets an exception instead of a silent no-op.
 */
#include "medialib/commands/UpdateCommand.h"

#include <stdexcept>

namespace VtMediaLib {

bool UpdateCommand::execute(CommandHandler* handler) {
    return update(handler);
}

bool UpdateCommand::unexecute(CommandHandler*) {
    throw std::runtime_error("unexecuting an update command");
}

bool UpdateCommand::reexecute(CommandHandler*) {
    throw std::runtime_error("reexecuting an update command");
}

std::shared_ptr<Command> UpdateCommand::combine(std::shared_ptr<Command> const& other) {
    return Command::combine(other);
}

} // namespace VtMediaLib

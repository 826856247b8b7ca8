#include "medialib/commands/Command.h"

#include "medialib/commands/CommandPair.h"

namespace VtMediaLib {

Command::~Command() = default;

Command::Command(Command const& other)
    : XMLIdentified(), VtObject(other), Cloneable(other),
      XMLable(other), std::enable_shared_from_this<Command>() {}

bool Command::reexecute(CommandHandler* handler) {
    return execute(handler);
}

std::shared_ptr<Command> Command::combine(std::shared_ptr<Command> const& other) {
    return groupCommands(shared_from_this(), other);
}

std::shared_ptr<Command> Command::groupCommands(std::shared_ptr<Command> const& first,
                                                std::shared_ptr<Command> const& second) const {
    return std::make_shared<CommandPair>(first, second);
}

} // namespace VtMediaLib

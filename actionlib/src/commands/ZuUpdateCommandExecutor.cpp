/*
 * Adapts a ZuUpdateCommand to the model's UpdateCommand interface: the queue calls update with its
 * handler, which goes straight on to the wrapped command.
 */
#include "actionlib/commands/ZuUpdateCommandExecutor.h"

#include "actionlib/commands/ZuUpdateCommand.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

ZuUpdateCommandExecutor::ZuUpdateCommandExecutor(std::shared_ptr<ZuUpdateCommand> command)
    : m_command(std::move(command)) {}

ZuUpdateCommandExecutor::~ZuUpdateCommandExecutor() = default;

std::shared_ptr<ZuUpdateCommandExecutor>
ZuUpdateCommandExecutor::create(std::shared_ptr<ZuUpdateCommand> command) {
    return std::make_shared<ZuUpdateCommandExecutor>(std::move(command));
}

bool ZuUpdateCommandExecutor::update(VtMediaLib::CommandHandler* handler) {
    m_command->update(handler);
    // Reports true whatever the command did, because the command's own update returns nothing; a
    // failure can only leave as an exception.
    return true;
}

void ZuUpdateCommandExecutor::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "ZuUpdateCommandExecutor";
}

} // namespace ZuMediaLib

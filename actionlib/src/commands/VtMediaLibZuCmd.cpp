/*
 * Wraps a model command as the single step of a compound action command. The step goes through the
 * inherited execute rather than straight to the command, so it runs like the steps of other
 * compound commands.
 */
#include "actionlib/commands/VtMediaLibZuCmd.h"

#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

VtMediaLibZuCmd::VtMediaLibZuCmd(std::shared_ptr<VtMediaLib::Command> command)
    : m_command(std::move(command)) {}

VtMediaLibZuCmd::~VtMediaLibZuCmd() = default;

std::shared_ptr<VtMediaLibZuCmd> VtMediaLibZuCmd::create(std::shared_ptr<VtMediaLib::Command> command) {
    return std::make_shared<VtMediaLibZuCmd>(std::move(command));
}

void VtMediaLibZuCmd::executeCommands(VtMediaLib::CommandHandler const*) {
    if (m_command)
        execute(m_command);
}

void VtMediaLibZuCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "VtMediaLibZuCmd";
}

} // namespace ZuMediaLib

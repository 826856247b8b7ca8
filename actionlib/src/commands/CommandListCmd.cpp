/*
 * Collects commands in one vector and runs them in the order they were added, each as a step
 * through zuExecute. Model commands are wrapped on entry, so that running the list and asking for
 * its changed clips treat both kinds alike.
 */
#include "actionlib/commands/CommandListCmd.h"

#include "actionlib/commands/VtMediaLibZuCmd.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

CommandListCmd::CommandListCmd() = default;

CommandListCmd::~CommandListCmd() = default;

std::shared_ptr<CommandListCmd> CommandListCmd::create() {
    return std::make_shared<CommandListCmd>();
}

void CommandListCmd::addCommand(std::shared_ptr<ZuCommand> command) {
    if (command)
        m_commands.push_back(std::move(command));
}

void CommandListCmd::addVtCommand(std::shared_ptr<VtMediaLib::Command> command) {
    if (command)
        m_commands.push_back(VtMediaLibZuCmd::create(std::move(command)));
}

void CommandListCmd::executeCommands(VtMediaLib::CommandHandler const*) {
    for (auto const& command : m_commands)
        zuExecute(command);
}

bool CommandListCmd::addChangedMedias(MediaList& clips) const {
    // The names gather in a local list first, so a command that cannot tell leaves the caller's
    // clips as they were.
    MediaList named;
    for (auto const& command : m_commands) {
        auto const* teller = dynamic_cast<VtMediaLib::ChangedMediasTeller const*>(command.get());
        if (!teller || !teller->addChangedMedias(named))
            return false;
    }
    clips.insert(clips.end(), named.begin(), named.end());
    return true;
}

void CommandListCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "CommandListCmd";
}

} // namespace ZuMediaLib

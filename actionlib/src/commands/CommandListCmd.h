// A list of action commands, built up one by one, run in order as one action command and so as one
// undo step. Model commands join the list wrapped in a VtMediaLibZuCmd.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"

#include <memory>
#include <vector>

namespace ZuMediaLib {

class CommandListCmd : public ZuMultiCommand {
public:
    CommandListCmd();
    ~CommandListCmd() override;

    static std::shared_ptr<CommandListCmd> create();

    // Empty pointers are ignored.
    void addCommand(std::shared_ptr<ZuCommand> command);
    void addVtCommand(std::shared_ptr<VtMediaLib::Command> command);
    // Whether no command joined the list: running it changes nothing.
    bool empty() const { return m_commands.empty(); }

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::vector<std::shared_ptr<ZuCommand>> m_commands;
};

} // namespace ZuMediaLib

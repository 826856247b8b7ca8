// Runs one model command as an action command, so that plain model edits can join the stream of
// action commands (and a CommandListCmd) of the extended project.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"

#include <memory>

namespace ZuMediaLib {

class VtMediaLibZuCmd : public ZuMultiCommand {
public:
    explicit VtMediaLibZuCmd(std::shared_ptr<VtMediaLib::Command> command);
    ~VtMediaLibZuCmd() override;

    static std::shared_ptr<VtMediaLibZuCmd> create(std::shared_ptr<VtMediaLib::Command> command);

    // The wrapped command; empty for none.
    std::shared_ptr<VtMediaLib::Command> const& command() const { return m_command; }

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    // A wrapper of no command runs no step.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Command> m_command;
};

} // namespace ZuMediaLib

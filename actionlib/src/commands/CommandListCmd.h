// A list of action commands, built up one by one, run in order as one action command and so as one
// undo step. Model commands join the list wrapped in a VtMediaLibZuCmd. A list whose every command
// names the clips it changes names them all, so that the list's one run is followed by one look at
// those clips.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"
#include "medialib/commands/ChangedMediasTeller.h"

#include <memory>
#include <vector>

namespace ZuMediaLib {

class CommandListCmd : public ZuMultiCommand, public VtMediaLib::ChangedMediasTeller {
public:
    CommandListCmd();
    ~CommandListCmd() override;

    static std::shared_ptr<CommandListCmd> create();

    // Empty pointers are ignored.
    void addCommand(std::shared_ptr<ZuCommand> command);
    void addVtCommand(std::shared_ptr<VtMediaLib::Command> command);
    // Whether no command joined the list: running it changes nothing.
    bool empty() const { return m_commands.empty(); }
    // The clips of every command in the list; an empty list changes nothing. False as soon as one
    // command cannot tell.
    bool addChangedMedias(MediaList& clips) const override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::vector<std::shared_ptr<ZuCommand>> m_commands;
};

} // namespace ZuMediaLib

// An action command whose forward direction takes back another command: the editor uses it during a
// gesture to withdraw a step it ran earlier in the same gesture, merged into the gesture's undo step.
#pragma once

#include "actionlib/commands/ZuCommandImpl.h"

#include <memory>

namespace VtMediaLib {
class Command;
}

namespace ZuMediaLib {

class UndoCmd : public ZuCommandImpl {
public:
    explicit UndoCmd(std::shared_ptr<VtMediaLib::Command> command);
    ~UndoCmd() override;

    static std::shared_ptr<UndoCmd> create(std::shared_ptr<VtMediaLib::Command> command);
    // Takes back an action command, wrapped as a model command.
    static std::shared_ptr<UndoCmd> zuCreate(std::shared_ptr<ZuCommand> command);

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    void reexecute(VtMediaLib::CommandHandler* handler) override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    std::shared_ptr<VtMediaLib::Command> m_command;
};

} // namespace ZuMediaLib

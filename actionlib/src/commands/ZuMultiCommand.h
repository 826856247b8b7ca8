// A compound action command: a subclass decides its steps in executeCommands and runs each, a model
// command or a nested action command, through the two step operations. The steps are recorded by an
// inner model compound command, so undo and redo replay exactly the first run and a failing step
// undoes the finished ones before the error goes on.
#pragma once

#include "actionlib/commands/ZuCommandImpl.h"

#include <cstddef>
#include <memory>

namespace VtMediaLib {
class Command;
class MultiCommand;
} // namespace VtMediaLib

namespace ZuMediaLib {

class MultiCommandRelay;

class ZuMultiCommand : public ZuCommandImpl {
public:
    ~ZuMultiCommand() override;

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    void reexecute(VtMediaLib::CommandHandler* handler) override;

    std::size_t numUndoCommands() const;

    // Runs a nested action command now, with this command's action handler, and records it. Public
    // so that a strategy the command hands itself to can add steps.
    void zuExecute(std::shared_ptr<ZuCommand> const& step);

protected:
    ZuMultiCommand();
    // The copy records into the same steps as the original (as model compound commands do) but
    // runs its own executeCommands, so it stays usable when the original is gone.
    ZuMultiCommand(ZuMultiCommand const& other);

    // Runs a model command now, with the handler of the current run, and records it.
    void execute(std::shared_ptr<VtMediaLib::Command> const& step);

    virtual void executeCommands(VtMediaLib::CommandHandler const* handler) = 0;

private:
    friend class MultiCommandRelay;

    std::shared_ptr<VtMediaLib::MultiCommand> m_inner;
};

} // namespace ZuMediaLib

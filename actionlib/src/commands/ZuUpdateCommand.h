// The base of action commands without undo: executing, undoing and redoing all run the update again.
// Queued through the extended project's zuUpdate, which carries them into the model's update queue.
#pragma once

#include "actionlib/commands/ZuCommandImpl.h"

namespace ZuMediaLib {

class ZuUpdateCommand : public ZuCommandImpl {
public:
    ~ZuUpdateCommand() override = default;

    void execute(VtMediaLib::CommandHandler* handler) override { update(handler); }
    void unexecute(VtMediaLib::CommandHandler* handler) override { update(handler); }
    void reexecute(VtMediaLib::CommandHandler* handler) override { update(handler); }

    virtual void update(VtMediaLib::CommandHandler* handler) = 0;

protected:
    ZuUpdateCommand() = default;
};

} // namespace ZuMediaLib

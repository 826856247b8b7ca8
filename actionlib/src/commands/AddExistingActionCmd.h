// Files an action that exists already, whose keyframes are on its parameters, in a bin; no keyframe
// is written or removed.
#pragma once

#include "actionlib/commands/ZuCommandImpl.h"

#include <memory>

namespace ZuMediaLib {

class Action;
class ActionBin;

class AddExistingActionCmd : public ZuCommandImpl {
public:
    AddExistingActionCmd(std::shared_ptr<Action const> action, std::shared_ptr<ActionBin const> bin)
        : m_action(std::move(action)), m_bin(std::move(bin)) {}
    static std::shared_ptr<AddExistingActionCmd> create(std::shared_ptr<Action const> action,
                                                        std::shared_ptr<ActionBin const> bin) {
        return std::make_shared<AddExistingActionCmd>(std::move(action), std::move(bin));
    }

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    void reexecute(VtMediaLib::CommandHandler* handler) override { execute(handler); }
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    std::shared_ptr<Action const> m_action;
    std::shared_ptr<ActionBin const> m_bin;
};

} // namespace ZuMediaLib

// What the commands that shift an action, or one of its edges, by an offset of the clip's time share:
// execute applies the offset through the project's action handler, undo applies its negation.
#pragma once

#include "actionlib/ZuCommandHandler.h"
#include "actionlib/commands/ZuCommandImpl.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace ZuMediaLib {

class Action;

class ActionOffsetCmd : public ZuCommandImpl {
public:
    void execute(VtMediaLib::CommandHandler* /*handler*/) override {
        (zuCommandHandler()->*m_apply)(m_action, m_offset);
    }
    void unexecute(VtMediaLib::CommandHandler* /*handler*/) override {
        (zuCommandHandler()->*m_apply)(m_action, VtMediaLib::SafeRational(0) - m_offset);
    }
    void reexecute(VtMediaLib::CommandHandler* handler) override { execute(handler); }

protected:
    using Apply = void (ZuCommandHandler::*)(ZuCommandHandler::ActionPtr, VtMediaLib::SafeRational);
    ActionOffsetCmd(Apply apply, std::shared_ptr<Action const> action, VtMediaLib::SafeRational offset)
        : m_apply(apply), m_action(std::move(action)), m_offset(offset) {}

private:
    Apply m_apply;
    std::shared_ptr<Action const> m_action;
    VtMediaLib::SafeRational m_offset;
};

} // namespace ZuMediaLib

// Slides an action along its clip by an offset of the clip's time; undo slides it back.
#pragma once

#include "actionlib/commands/ZuCommandImpl.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace ZuMediaLib {

class Action;

class MoveActionCmd : public ZuCommandImpl {
public:
    MoveActionCmd(std::shared_ptr<Action const> action, VtMediaLib::SafeRational offset)
        : m_action(std::move(action)), m_offset(offset) {}
    static std::shared_ptr<MoveActionCmd> create(std::shared_ptr<Action const> action,
                                                 VtMediaLib::SafeRational offset) {
        return std::make_shared<MoveActionCmd>(std::move(action), offset);
    }

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    void reexecute(VtMediaLib::CommandHandler* handler) override { execute(handler); }
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    std::shared_ptr<Action const> m_action;
    VtMediaLib::SafeRational m_offset;
};

} // namespace ZuMediaLib

// Slides an action along its clip by an offset of the clip's time; undo slides it back.
#pragma once

#include "actionlib/commands/ActionOffsetCmd.h"

#include <memory>

namespace ZuMediaLib {

class MoveActionCmd : public ActionOffsetCmd {
public:
    MoveActionCmd(std::shared_ptr<Action const> action, VtMediaLib::SafeRational offset)
        : ActionOffsetCmd(&ZuCommandHandler::moveAction, std::move(action), offset) {}
    static std::shared_ptr<MoveActionCmd> create(std::shared_ptr<Action const> action,
                                                 VtMediaLib::SafeRational offset) {
        return std::make_shared<MoveActionCmd>(std::move(action), offset);
    }

    void xmlName(VtMediaLib::XMLOptions& options) const override;
};

} // namespace ZuMediaLib

// Moves an action's start edge by an offset of the clip's time (a positive one shortens it); undo
// moves it back.
#pragma once

#include "actionlib/commands/ActionOffsetCmd.h"

#include <memory>

namespace ZuMediaLib {

class TrimActionStartCmd : public ActionOffsetCmd {
public:
    TrimActionStartCmd(std::shared_ptr<Action const> action, VtMediaLib::SafeRational offset)
        : ActionOffsetCmd(&ZuCommandHandler::trimActionStart, std::move(action), offset) {}
    static std::shared_ptr<TrimActionStartCmd> create(std::shared_ptr<Action const> action,
                                                      VtMediaLib::SafeRational offset) {
        return std::make_shared<TrimActionStartCmd>(std::move(action), offset);
    }

    void xmlName(VtMediaLib::XMLOptions& options) const override;
};

} // namespace ZuMediaLib

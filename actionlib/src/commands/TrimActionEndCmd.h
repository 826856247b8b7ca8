// Moves an action's end edge by an offset of the clip's time (a positive one shortens it); undo
// moves it back.
#pragma once

#include "actionlib/commands/ActionOffsetCmd.h"

#include <memory>

namespace ZuMediaLib {

class TrimActionEndCmd : public ActionOffsetCmd {
public:
    TrimActionEndCmd(std::shared_ptr<Action const> action, VtMediaLib::SafeRational offset)
        : ActionOffsetCmd(&ZuCommandHandler::trimActionEnd, std::move(action), offset) {}
    static std::shared_ptr<TrimActionEndCmd> create(std::shared_ptr<Action const> action,
                                                    VtMediaLib::SafeRational offset) {
        return std::make_shared<TrimActionEndCmd>(std::move(action), offset);
    }

    void xmlName(VtMediaLib::XMLOptions& options) const override;
};

} // namespace ZuMediaLib

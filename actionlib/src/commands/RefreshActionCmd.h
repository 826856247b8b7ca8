// Asks the project to compute an action's values again from its description. An update without
// undo: undo and redo refresh once more. Two refreshes of one action merge into the later one.
#pragma once

#include "actionlib/commands/ZuUpdateCommand.h"

#include <memory>

namespace ZuMediaLib {

class Action;

class RefreshActionCmd : public ZuUpdateCommand {
public:
    explicit RefreshActionCmd(std::shared_ptr<Action const> action) : m_action(std::move(action)) {}
    static std::shared_ptr<RefreshActionCmd> create(std::shared_ptr<Action const> action) {
        return std::make_shared<RefreshActionCmd>(std::move(action));
    }

    void update(VtMediaLib::CommandHandler* handler) override;
    std::shared_ptr<ZuCommand> tryCombine(std::shared_ptr<ZuCommand> const& other) override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    std::shared_ptr<Action const> m_action;
};

} // namespace ZuMediaLib

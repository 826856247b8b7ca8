// Replaces an action's parameter ranges by those of an action made afresh from a description over the
// same stretch of its clip, when the action has a range it may refresh.
#pragma once

#include "actionlib/ActionDescription.h"
#include "actionlib/commands/ZuMultiCommand.h"

#include <memory>

namespace ZuMediaLib {

class Action;

class RecalculateActionCmd : public ZuMultiCommand {
public:
    RecalculateActionCmd(ActionDescription const& description, std::shared_ptr<Action const> action)
        : m_description(description), m_action(std::move(action)) {}
    static std::shared_ptr<RecalculateActionCmd> create(ActionDescription const& description,
                                                        std::shared_ptr<Action const> action) {
        return std::make_shared<RecalculateActionCmd>(description, std::move(action));
    }

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    ActionDescription m_description;
    std::shared_ptr<Action const> m_action;
};

} // namespace ZuMediaLib

// Gives one action the parameter ranges of another: the target keeps its identity, bin and time.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"

#include <memory>

namespace ZuMediaLib {

class Action;

class ReplaceActionCmd : public ZuMultiCommand {
public:
    ReplaceActionCmd(std::shared_ptr<Action const> source, std::shared_ptr<Action const> target)
        : m_source(std::move(source)), m_target(std::move(target)) {}
    static std::shared_ptr<ReplaceActionCmd> create(std::shared_ptr<Action const> source,
                                                    std::shared_ptr<Action const> target) {
        return std::make_shared<ReplaceActionCmd>(std::move(source), std::move(target));
    }

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<Action const> m_source;
    std::shared_ptr<Action const> m_target;
};

} // namespace ZuMediaLib

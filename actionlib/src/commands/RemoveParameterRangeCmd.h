// Takes one parameter range, with its keyframes, off an action; undo gives the same range back.
#pragma once

#include "actionlib/commands/ZuCommandImpl.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/Parameter.h"

#include <memory>

namespace ZuMediaLib {

class Action;
class ParameterRange;

// MergeActionCmd and RecalculateActionCmd run this as a step before they add the replacing ranges,
// so undoing in reverse takes the new ranges off before the old one returns.
class RemoveParameterRangeCmd : public ZuCommandImpl {
public:
    RemoveParameterRangeCmd(std::shared_ptr<Action const> action, std::shared_ptr<ParameterRange const> range)
        : m_action(std::move(action)), m_range(std::move(range)) {}
    static std::shared_ptr<RemoveParameterRangeCmd> create(std::shared_ptr<Action const> action,
                                                           std::shared_ptr<ParameterRange const> range) {
        return std::make_shared<RemoveParameterRangeCmd>(std::move(action), std::move(range));
    }

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    // Execution stores nothing in the command, so redo is simply a second execution.
    void reexecute(VtMediaLib::CommandHandler* handler) override { execute(handler); }
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    std::shared_ptr<Action const> m_action;
    // Kept while the range is off the action, so that undo has the object to give back.
    std::shared_ptr<ParameterRange const> m_range;
};

} // namespace ZuMediaLib

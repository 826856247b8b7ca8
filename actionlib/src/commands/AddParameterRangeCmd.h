// Adds one parameter range to an action. The parameter's value at the action's start before and
// after is kept, so that undo and redo leave the keyframes next to the action as they were.
#pragma once

#include "actionlib/commands/ZuCommandImpl.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/Parameter.h"

#include <memory>

namespace ZuMediaLib {

class Action;
class ParameterRange;

class AddParameterRangeCmd : public ZuCommandImpl {
public:
    AddParameterRangeCmd(std::shared_ptr<Action const> action, std::shared_ptr<ParameterRange const> range)
        : m_action(std::move(action)), m_range(std::move(range)) {}
    static std::shared_ptr<AddParameterRangeCmd> create(std::shared_ptr<Action const> action,
                                                        std::shared_ptr<ParameterRange const> range) {
        return std::make_shared<AddParameterRangeCmd>(std::move(action), std::move(range));
    }

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    void reexecute(VtMediaLib::CommandHandler* handler) override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    std::shared_ptr<Action const> m_action;
    std::shared_ptr<ParameterRange const> m_range;
    std::shared_ptr<VtMediaLib::Parameter<double> const> m_parameter;
    VtMediaLib::Range<VtMediaLib::RationalTime> m_timeRange;
    double m_valueBefore = 0;
    double m_valueAfter = 0;
};

} // namespace ZuMediaLib

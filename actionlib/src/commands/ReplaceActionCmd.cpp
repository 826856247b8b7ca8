/*
 * Swaps the target's parameter ranges for the source's as steps of one compound command: each
 * range the target has is removed, then each range of the source is added.
 */
#include "actionlib/commands/ReplaceActionCmd.h"

#include "actionlib/Action.h"
#include "actionlib/commands/AddParameterRangeCmd.h"
#include "actionlib/commands/RemoveParameterRangeCmd.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void ReplaceActionCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    std::shared_ptr<Action::RangeList> const old = m_target->parameterRanges();
    for (std::shared_ptr<ParameterRange> const& range : *old)
        zuExecute(RemoveParameterRangeCmd::create(m_target, range));
    // The additions follow the removals, so an old range and a new one on the same parameter do
    // not stand side by side.
    std::shared_ptr<Action::RangeList> const fresh = m_source->parameterRanges();
    for (std::shared_ptr<ParameterRange> const& range : *fresh)
        zuExecute(AddParameterRangeCmd::create(m_target, range));
}

void ReplaceActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "ReplaceActionCmd";
}

} // namespace ZuMediaLib

/*
 * The null from tryCombine makes ZuCommandExecutor::combine group the two commands instead of
 * merging them.
 */
#include "actionlib/commands/ZuCommandImpl.h"

namespace ZuMediaLib {

std::shared_ptr<ZuCommand> ZuCommandImpl::tryCombine(std::shared_ptr<ZuCommand> const&) {
    return nullptr;
}

void ZuCommandImpl::xmlAttributes(VtMediaLib::XMLOptions&) const {}

void ZuCommandImpl::xmlBody(VtMediaLib::XMLOptions&, int) const {}

} // namespace ZuMediaLib

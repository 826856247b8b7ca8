/*
 * Gives the end trim its XML name; ActionOffsetCmd runs the trim.
 */
#include "actionlib/commands/TrimActionEndCmd.h"

#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void TrimActionEndCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "TrimActionEndCmd";
}

} // namespace ZuMediaLib

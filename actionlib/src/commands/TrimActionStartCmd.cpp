/*
 * Gives the start trim its XML name; ActionOffsetCmd does the trimming itself.
 */
#include "actionlib/commands/TrimActionStartCmd.h"

#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void TrimActionStartCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "TrimActionStartCmd";
}

} // namespace ZuMediaLib

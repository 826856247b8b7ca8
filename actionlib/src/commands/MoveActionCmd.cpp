/*
 * Supplies only the command's XML name; moving and undo come from ActionOffsetCmd.
 */
#include "actionlib/commands/MoveActionCmd.h"

#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void MoveActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "MoveActionCmd";
}

} // namespace ZuMediaLib

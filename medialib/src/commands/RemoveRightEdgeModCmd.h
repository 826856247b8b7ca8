// Removes the edge modification of one parameter from a group at the end edge of a clip or effect and
// keeps it; undo adds it back.
#pragma once

#include "medialib/commands/RemoveEdgeModCmd.h"

namespace VtMediaLib {

using RemoveRightEdgeModCmd = RemoveEdgeModCmd<RightEdgeSide>;

} // namespace VtMediaLib

// Changes the length of a group of edge modifications at the start edge of a clip or effect by a delta
// in ticks; undo sets the length the target reported before.
#pragma once

#include "medialib/commands/MoveEdgeModCmd.h"

namespace VtMediaLib {

using MoveLeftEdgeModCmd = MoveEdgeModCmd<LeftEdgeSide>;

} // namespace VtMediaLib

// Changes the length of a group of edge modifications at the end edge of a clip or effect by a delta
// in ticks; undo sets the length the target reported before.
#pragma once

#include "medialib/commands/MoveEdgeModCmd.h"

namespace VtMediaLib {

using MoveRightEdgeModCmd = MoveEdgeModCmd<RightEdgeSide>;

} // namespace VtMediaLib

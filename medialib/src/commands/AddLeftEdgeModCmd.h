// Adds one edge modification at the start edge of a clip or effect, in a named group; undo removes it
// again by its parameter.
#pragma once

#include "medialib/commands/AddSideEdgeModCmd.h"

namespace VtMediaLib {

using AddLeftEdgeModCmd = AddSideEdgeModCmd<LeftEdgeSide>;

} // namespace VtMediaLib

// The keyframe commands of every parameter type a project document holds, compiled once.
#include "medialib/parser/KeyFrameCmdInstances.h"

namespace VtMediaLib {

#define VT_DEFINE
VT_FOR_KEYFRAME_CMD_TYPES(VT_DEFINE)

} // namespace VtMediaLib

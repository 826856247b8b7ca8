// Keyframes, stores and step interpolators of the plain value types.
#include "medialib/parameters/ParameterInstances.h"

namespace VtMediaLib {

#define VT_DEFINE
VT_FOR_BLENDABLE_TYPES(VT_PARAMETER_FAMILY, VT_DEFINE)
VT_FOR_STEP_ONLY_TYPES(VT_PARAMETER_FAMILY, VT_DEFINE)

} // namespace VtMediaLib

// The interpolator parameters: step parameters whose values are interpolators.
#include "medialib/parameters/ParameterInstances.h"

namespace VtMediaLib {

#define VT_DEFINE
VT_FOR_INTERPOLATER_TYPES(VT_PARAMETER_FAMILY, VT_DEFINE)
VT_FOR_INTERPOLATER_TYPES(VT_LEFT_PARAMETER, VT_DEFINE)

} // namespace VtMediaLib

// Interpolating parameters of every blendable value type.
#include "medialib/parameters/ParameterInstances.h"

namespace VtMediaLib {

#define VT_DEFINE
VT_FOR_BLENDABLE_TYPES(VT_INTERPOLATING_PARAM, VT_DEFINE)
template class InterpolatingParam<Color>;

} // namespace VtMediaLib

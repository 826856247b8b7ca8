// Step parameters of the plain value types.
#include "medialib/parameters/ParameterInstances.h"

namespace VtMediaLib {

#define VT_DEFINE
template class LeftParameter<double>;
template class LeftParameter<int>;
template class LeftParameter<Point>;
template class LeftParameter<Rect<float>>;
VT_FOR_STEP_ONLY_TYPES(VT_LEFT_PARAMETER, VT_DEFINE)

} // namespace VtMediaLib

// The keyframe stores of whole and floating-point numbers, compiled once here.
// Their interpolating parameters and most step parameters are compiled with
// the rest of the parameter family.
#include "parameters/instances/ParameterTypeInstances.h"

VT_KEYFRAME_STORE_CLASSES(, int)
VT_KEYFRAME_STORE_CLASSES(, double)

template class ::VtMediaLib::KeyFrameMapUtil<float>;
template class ::VtMediaLib::ParameterIterator<float>;
template class ::VtMediaLib::Parameter<float>;
template class ::VtMediaLib::ParameterImpl<float>;
template class ::VtMediaLib::LeftParameter<float>;

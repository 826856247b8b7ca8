// The keyframe stores of points, rectangles and audio positions, compiled once here.
#include "parameters/instances/ParameterTypeInstances.h"

VT_KEYFRAME_STORE_CLASSES(, ::VtMediaLib::Point)
VT_KEYFRAME_STORE_CLASSES(, ::VtMediaLib::Rect<float>)

template class ::VtMediaLib::KeyFrameMapUtil<::VtMediaLib::AudioPosition>;
template class ::VtMediaLib::ParameterIterator<::VtMediaLib::AudioPosition>;
template class ::VtMediaLib::Parameter<::VtMediaLib::AudioPosition>;
template class ::VtMediaLib::ParameterImpl<::VtMediaLib::AudioPosition>;
template class ::VtMediaLib::LeftParameter<::VtMediaLib::AudioPosition>;

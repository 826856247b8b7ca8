// The keyframe stores and step interpolators of texts, caption data and
// rectangle lists, compiled once here.
#include "parameters/instances/ParameterTypeInstances.h"

VT_KEYFRAME_STORE_CLASSES(, std::string)
VT_KEYFRAME_STORE_CLASSES(, ::VtMediaLib::CaptionData)
VT_KEYFRAME_STORE_CLASSES(, std::list<::VtMediaLib::Rect<float>>)

template class ::VtMediaLib::Interpolater<std::string>;
template class ::VtMediaLib::LeftInterpolater<std::string>;
template class ::VtMediaLib::Interpolater<::VtMediaLib::CaptionData>;
template class ::VtMediaLib::LeftInterpolater<::VtMediaLib::CaptionData>;
template class ::VtMediaLib::Interpolater<std::list<::VtMediaLib::Rect<float>>>;
template class ::VtMediaLib::LeftInterpolater<std::list<::VtMediaLib::Rect<float>>>;

// The keyframe stores and step interpolators of the interpolator-choice
// parameters (values that are interpolators), compiled once here.
#include "parameters/instances/ParameterTypeInstances.h"

#define VT_CHOICE_CLASSES(X)                                                                                           \
    VT_KEYFRAME_STORE_CLASSES(, std::shared_ptr<::VtMediaLib::Interpolater<X>>)                                        \
    template class ::VtMediaLib::Interpolater<std::shared_ptr<::VtMediaLib::Interpolater<X>>>;                         \
    template class ::VtMediaLib::LeftInterpolater<std::shared_ptr<::VtMediaLib::Interpolater<X>>>;

VT_CHOICE_CLASSES(int)
VT_CHOICE_CLASSES(float)
VT_CHOICE_CLASSES(double)
VT_CHOICE_CLASSES(::VtMediaLib::Point)
VT_CHOICE_CLASSES(::VtMediaLib::Rect<float>)
VT_CHOICE_CLASSES(::VtMediaLib::AudioPosition)

#undef VT_CHOICE_CLASSES

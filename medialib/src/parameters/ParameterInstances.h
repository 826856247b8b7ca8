// The value types the parameter family is compiled for, once, in the library
// (the *Instances.cpp files of this folder). Declaring the instances here spares
// every user of the headers from compiling them again. Declarations only.
#pragma once

#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftInterpolater.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/LinearInterpolater.h"

#include <list>
#include <memory>
#include <string>

// Keyframe, keyframe-map utility, typed face, store and step interpolator of one value type.
#define VT_PARAMETER_FAMILY(EXTERN, T)                                                                       \
    EXTERN template class KeyFrame<T>;                                                                       \
    EXTERN template class KeyFrameMapUtil<T>;                                                                \
    EXTERN template class Parameter<T>;                                                                      \
    EXTERN template class ParameterImpl<T>;                                                                  \
    EXTERN template class Interpolater<T>;                                                                   \
    EXTERN template class LeftInterpolater<T>;

// Every value type a parameter of the model holds.
#define VT_FOR_BLENDABLE_TYPES(M, EXTERN)                                                                    \
    M(EXTERN, double)                                                                                        \
    M(EXTERN, float)                                                                                         \
    M(EXTERN, int)                                                                                           \
    M(EXTERN, Point)                                                                                         \
    M(EXTERN, TransformMatrix)                                                                               \
    M(EXTERN, AudioPosition)                                                                                 \
    M(EXTERN, Rect<float>)

#define VT_FOR_STEP_ONLY_TYPES(M, EXTERN)                                                                    \
    M(EXTERN, std::string)                                                                                   \
    M(EXTERN, Color)                                                                                         \
    M(EXTERN, std::list<Rect<float>>)                                                                        \
    M(EXTERN, CaptionData)                                                                                   \
    M(EXTERN, std::shared_ptr<IMFile>)

#define VT_FOR_INTERPOLATER_TYPES(M, EXTERN)                                                                 \
    M(EXTERN, std::shared_ptr<Interpolater<double>>)                                                         \
    M(EXTERN, std::shared_ptr<Interpolater<float>>)                                                          \
    M(EXTERN, std::shared_ptr<Interpolater<int>>)                                                            \
    M(EXTERN, std::shared_ptr<Interpolater<Point>>)                                                          \
    M(EXTERN, std::shared_ptr<Interpolater<Rect<float>>>)                                                    \
    M(EXTERN, std::shared_ptr<Interpolater<TransformMatrix>>)                                                \
    M(EXTERN, std::shared_ptr<Interpolater<AudioPosition>>)                                                  \
    M(EXTERN, std::shared_ptr<Interpolater<Color>>)

#define VT_LINEAR_INTERPOLATER(EXTERN, T) EXTERN template class LinearInterpolater<T>;
#define VT_INTERPOLATING_PARAM(EXTERN, T) EXTERN template class InterpolatingParam<T>;
#define VT_LEFT_PARAMETER(EXTERN, T) EXTERN template class LeftParameter<T>;

namespace VtMediaLib {

VT_FOR_BLENDABLE_TYPES(VT_PARAMETER_FAMILY, extern)
VT_FOR_STEP_ONLY_TYPES(VT_PARAMETER_FAMILY, extern)
VT_FOR_INTERPOLATER_TYPES(VT_PARAMETER_FAMILY, extern)

VT_FOR_BLENDABLE_TYPES(VT_LINEAR_INTERPOLATER, extern)
extern template class LinearInterpolater<Color>;

VT_FOR_BLENDABLE_TYPES(VT_INTERPOLATING_PARAM, extern)
// Colours are keyframed stepwise in the model; a document may still give a colour keyframe an
// interpolator of its own, which the colour's interpolating form carries.
extern template class InterpolatingParam<Color>;

// Step parameters exist for these blendable types too.
extern template class LeftParameter<double>;
extern template class LeftParameter<int>;
extern template class LeftParameter<Point>;
extern template class LeftParameter<Rect<float>>;
VT_FOR_STEP_ONLY_TYPES(VT_LEFT_PARAMETER, extern)
VT_FOR_INTERPOLATER_TYPES(VT_LEFT_PARAMETER, extern)

} // namespace VtMediaLib

// The parameter element states, keyframe states and typed handler links of every parameter class a
// project document holds. The parser library compiles them once (ParameterStateInstances.cpp);
// including this header lets its users take those instances instead of compiling their own.
#pragma once

#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parser/chains/ParameterHandler.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/KeyframesState.h"
#include "medialib/parser/states/ParameterState.h"

#include <memory>
#include <string>

// An interpolating value type T: its element state, the keyframe states of its value keyframes and of
// its interpolator parameter, and the links of both.
#define VT_INTERPOLATING_PARAMETER_STATES(EXTERN, T)                                                         \
    EXTERN template class InterpolatingParamState<T>;                                                        \
    EXTERN template class KeyframesState<InterpolatingParam<T>>;                                             \
    EXTERN template class ParameterState<Parameter<std::shared_ptr<Interpolater<T>>>>;                       \
    EXTERN template class KeyframesState<Parameter<std::shared_ptr<Interpolater<T>>>>;                       \
    EXTERN template class parser::ParameterHandler<Parameter<std::shared_ptr<Interpolater<T>>>>;             \
    EXTERN template class parser::InterpolatingParamHandler<InterpolatingParam<T>>;

// A parameter class P that does not interpolate.
#define VT_PLAIN_PARAMETER_STATES(EXTERN, P)                                                                 \
    EXTERN template class ParameterState<P>;                                                                 \
    EXTERN template class KeyframesState<P>;                                                                 \
    EXTERN template class parser::ParameterHandler<P>;

#define VT_FOR_PARAMETER_STATE_TYPES(EXTERN)                                                                 \
    VT_INTERPOLATING_PARAMETER_STATES(EXTERN, double)                                                        \
    VT_INTERPOLATING_PARAMETER_STATES(EXTERN, float)                                                         \
    VT_INTERPOLATING_PARAMETER_STATES(EXTERN, int)                                                           \
    VT_INTERPOLATING_PARAMETER_STATES(EXTERN, Point)                                                         \
    VT_INTERPOLATING_PARAMETER_STATES(EXTERN, Color)                                                         \
    VT_INTERPOLATING_PARAMETER_STATES(EXTERN, Rect<float>)                                                   \
    VT_INTERPOLATING_PARAMETER_STATES(EXTERN, AudioPosition)                                                 \
    VT_PLAIN_PARAMETER_STATES(EXTERN, Parameter<std::string>)                                                \
    VT_PLAIN_PARAMETER_STATES(EXTERN, LeftParameter<std::string>)                                            \
    VT_PLAIN_PARAMETER_STATES(EXTERN, LeftParameter<CaptionData>)                                            \
    VT_PLAIN_PARAMETER_STATES(EXTERN, Parameter<double>)                                                     \
    VT_PLAIN_PARAMETER_STATES(EXTERN, Parameter<int>)                                                        \
    VT_PLAIN_PARAMETER_STATES(EXTERN, Parameter<Point>)                                                      \
    VT_PLAIN_PARAMETER_STATES(EXTERN, Parameter<Rect<float>>)                                                \
    VT_PLAIN_PARAMETER_STATES(EXTERN, Parameter<Color>)                                                      \
    EXTERN template class parser::InterpolatingParamHandler<InterpolatingParam<double> const>;

namespace VtMediaLib {

VT_FOR_PARAMETER_STATE_TYPES(extern)

} // namespace VtMediaLib

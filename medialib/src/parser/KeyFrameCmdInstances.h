// The keyframe commands of every parameter type a project document holds. The parser library compiles
// them once (KeyFrameCmdInstances.cpp); including this header lets its users take those instances
// instead of compiling their own. Declarations only.
#pragma once

#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/commands/SetParameterKeyFrameInterpolaterCmd.h"
#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/Parameter.h"

#include <memory>
#include <string>

// An interpolating value type: the four commands on its parameter, and those the parser runs on the
// interpolator parameter that goes with it.
#define VT_INTERPOLATING_KEYFRAME_CMDS(EXTERN, T)                                                            \
    EXTERN template class AddParameterKeyFrameCmd<InterpolatingParam<T>>;                                    \
    EXTERN template class RemoveParameterKeyFrameCmd<InterpolatingParam<T>>;                                 \
    EXTERN template class ChangeParameterKeyFrameCmd<InterpolatingParam<T>>;                                 \
    EXTERN template class SetParameterKeyFrameInterpolaterCmd<InterpolatingParam<T>>;                        \
    EXTERN template class AddParameterKeyFrameCmd<Parameter<std::shared_ptr<Interpolater<T>>>>;              \
    EXTERN template class RemoveParameterKeyFrameCmd<Parameter<std::shared_ptr<Interpolater<T>>>>;           \
    EXTERN template class ChangeParameterKeyFrameCmd<LeftParameter<std::shared_ptr<Interpolater<T>>>>;

// A parameter class whose keyframes are only added and removed.
#define VT_ADD_REMOVE_KEYFRAME_CMDS(EXTERN, P)                                                               \
    EXTERN template class AddParameterKeyFrameCmd<P>;                                                        \
    EXTERN template class RemoveParameterKeyFrameCmd<P>;

// One list serves both uses, so the declarations and the definitions cannot drift apart: EXTERN is
// extern in this header and an empty macro in the source file. It yields 7 interpolating types x 7
// commands plus 7 parameter classes x 2, 63 instances in all. Parameter<double> and
// InterpolatingParam<double> are different template arguments, so their add commands are separate
// classes and both entries are needed. No entry may appear twice, because the source would then
// define the same instance twice.
#define VT_FOR_KEYFRAME_CMD_TYPES(EXTERN)                                                                    \
    VT_INTERPOLATING_KEYFRAME_CMDS(EXTERN, double)                                                           \
    VT_INTERPOLATING_KEYFRAME_CMDS(EXTERN, float)                                                            \
    VT_INTERPOLATING_KEYFRAME_CMDS(EXTERN, int)                                                              \
    VT_INTERPOLATING_KEYFRAME_CMDS(EXTERN, Point)                                                            \
    VT_INTERPOLATING_KEYFRAME_CMDS(EXTERN, Rect<float>)                                                      \
    VT_INTERPOLATING_KEYFRAME_CMDS(EXTERN, Color)                                                            \
    VT_INTERPOLATING_KEYFRAME_CMDS(EXTERN, AudioPosition)                                                    \
    VT_ADD_REMOVE_KEYFRAME_CMDS(EXTERN, Parameter<double>)                                                   \
    VT_ADD_REMOVE_KEYFRAME_CMDS(EXTERN, Parameter<int>)                                                      \
    VT_ADD_REMOVE_KEYFRAME_CMDS(EXTERN, Parameter<Point>)                                                    \
    VT_ADD_REMOVE_KEYFRAME_CMDS(EXTERN, Parameter<Rect<float>>)                                              \
    VT_ADD_REMOVE_KEYFRAME_CMDS(EXTERN, Parameter<std::string>)                                              \
    VT_ADD_REMOVE_KEYFRAME_CMDS(EXTERN, LeftParameter<std::string>)                                          \
    VT_ADD_REMOVE_KEYFRAME_CMDS(EXTERN, LeftParameter<CaptionData>)

namespace VtMediaLib {

// Expanded inside the namespace because the list writes Point, Color and the command names
// unqualified. The first line it gives is extern template class
// AddParameterKeyFrameCmd<InterpolatingParam<double>>. The source file includes this header before
// it expands the list with an empty prefix, which is the order the language allows: declaration
// first, then definition. A command on a parameter class outside the list still compiles, but is
// then instantiated in each file that uses it. Users of the listed ones have to link the library
// that holds the definitions.
VT_FOR_KEYFRAME_CMD_TYPES(extern)

} // namespace VtMediaLib

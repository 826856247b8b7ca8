// The value types the model animates, declared as instantiated elsewhere: the
// parameter family (keyframes, keyframe maps, iterators, the keyframe store,
// step and interpolating parameters) and their interpolators exist once, in
// the sources of this folder, and every other file compiles against the
// declarations below only. No state; include after the templates.
#pragma once

#include "datatypes/AudioPosition.h"
#include "datatypes/CaptionData.h"
#include "datatypes/Point.h"
#include "datatypes/Rect.h"
#include "parameters/InterpolatingParam.h"
#include "parameters/LeftInterpolater.h"
#include "parameters/LeftParameter.h"
#include "parameters/LinearInterpolater.h"

#include <list>
#include <memory>
#include <string>

// Every value type a keyframe store exists for.
#define VT_FOR_EACH_KEYFRAMED_TYPE(X)                                                                                  \
    X(int)                                                                                                             \
    X(float)                                                                                                           \
    X(double)                                                                                                          \
    X(::VtMediaLib::Point)                                                                                             \
    X(::VtMediaLib::Rect<float>)                                                                                       \
    X(::VtMediaLib::AudioPosition)                                                                                     \
    X(::VtMediaLib::CaptionData)                                                                                       \
    X(std::string)                                                                                                     \
    X(std::list<::VtMediaLib::Rect<float>>)                                                                            \
    X(std::shared_ptr<::VtMediaLib::Interpolater<int>>)                                                                \
    X(std::shared_ptr<::VtMediaLib::Interpolater<float>>)                                                              \
    X(std::shared_ptr<::VtMediaLib::Interpolater<double>>)                                                             \
    X(std::shared_ptr<::VtMediaLib::Interpolater<::VtMediaLib::Point>>)                                                \
    X(std::shared_ptr<::VtMediaLib::Interpolater<::VtMediaLib::Rect<float>>>)                                          \
    X(std::shared_ptr<::VtMediaLib::Interpolater<::VtMediaLib::AudioPosition>>)

// The value types that blend between keyframes.
#define VT_FOR_EACH_BLENDED_TYPE(X)                                                                                    \
    X(int)                                                                                                             \
    X(float)                                                                                                           \
    X(double)                                                                                                          \
    X(::VtMediaLib::Point)                                                                                             \
    X(::VtMediaLib::Rect<float>)                                                                                       \
    X(::VtMediaLib::AudioPosition)

// The value types that only step.
#define VT_FOR_EACH_STEPPED_TYPE(X)                                                                                    \
    X(::VtMediaLib::CaptionData)                                                                                       \
    X(std::string)                                                                                                     \
    X(std::list<::VtMediaLib::Rect<float>>)                                                                            \
    X(std::shared_ptr<::VtMediaLib::Interpolater<int>>)                                                                \
    X(std::shared_ptr<::VtMediaLib::Interpolater<float>>)                                                              \
    X(std::shared_ptr<::VtMediaLib::Interpolater<double>>)                                                             \
    X(std::shared_ptr<::VtMediaLib::Interpolater<::VtMediaLib::Point>>)                                                \
    X(std::shared_ptr<::VtMediaLib::Interpolater<::VtMediaLib::Rect<float>>>)                                          \
    X(std::shared_ptr<::VtMediaLib::Interpolater<::VtMediaLib::AudioPosition>>)

#define VT_KEYFRAME_STORE_CLASSES(PREFIX, T)                                                                           \
    PREFIX template class ::VtMediaLib::KeyFrame<T>;                                                                   \
    PREFIX template class ::VtMediaLib::KeyFrameMapUtil<T>;                                                            \
    PREFIX template class ::VtMediaLib::ParameterIterator<T>;                                                          \
    PREFIX template class ::VtMediaLib::Parameter<T>;                                                                  \
    PREFIX template class ::VtMediaLib::ParameterImpl<T>;

// Interpolater<T> stands here and not among the blending classes, because the extern pass below
// runs this macro over the whole keyframed list: a blending type such as int gets its interpolator
// base from here too. A source that expands this with an empty PREFIX also defines
// LeftParameter<T>, so it must not spell that class out again for the same type.
#define VT_STEP_CLASSES(PREFIX, T)                                                                                     \
    PREFIX template class ::VtMediaLib::Interpolater<T>;                                                               \
    PREFIX template class ::VtMediaLib::LeftInterpolater<T>;                                                           \
    PREFIX template class ::VtMediaLib::LeftParameter<T>;

// Kept apart from the step classes because an explicit definition compiles the member functions of
// a class whether or not they are called. A type therefore has to support the operations those
// members use before it can join the blended list; texts, caption data and interpolator pointers
// stay out and get the step classes alone.
#define VT_BLEND_CLASSES(PREFIX, T)                                                                                    \
    PREFIX template class ::VtMediaLib::LinearInterpolater<T>;                                                         \
    PREFIX template class ::VtMediaLib::InterpolatingParam<T>;

// The list macros call their argument with a type and nothing else, while the class macros also
// need a prefix; these adapters fix it to extern. X(int) thus becomes
// VT_KEYFRAME_STORE_CLASSES(extern, int), which gives five declarations. They are undefined again
// at the end, so a source that defines instances calls the class macros directly with an empty
// prefix.
#define VT_EXTERN_KEYFRAME_STORE(T) VT_KEYFRAME_STORE_CLASSES(extern, T)
#define VT_EXTERN_STEP(T) VT_STEP_CLASSES(extern, T)
#define VT_EXTERN_BLEND(T) VT_BLEND_CLASSES(extern, T)

// The keyframed list has 15 types and is walked twice, giving 15 x 5 store and 15 x 3 step
// declarations; the 6 blended types add 6 x 2, so 132 in all. A new entry in either list needs its
// definitions in one source as well. In that source these declarations have to come first: an
// extern declaration may be followed by the definition of the same instance, but not the other way
// round.
VT_FOR_EACH_KEYFRAMED_TYPE(VT_EXTERN_KEYFRAME_STORE)
VT_FOR_EACH_KEYFRAMED_TYPE(VT_EXTERN_STEP)
VT_FOR_EACH_BLENDED_TYPE(VT_EXTERN_BLEND)

#undef VT_EXTERN_KEYFRAME_STORE
#undef VT_EXTERN_STEP
#undef VT_EXTERN_BLEND

// The parameter chain of a 3-D camera, which the timeline and its visual mixer share: the three
// vector parameters and the three distances, in the order in which they are asked.
#pragma once

#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/parser/states/TransformerState.h"

#include <memory>

namespace VtMediaLib {

// Puts the camera's links in front of the state's chain, "eyePosition" first to be asked. `Owner` is
// Timeline or VisualMixer.
template <class Owner>
void pushCameraParameters(GenericParametersState& state, std::shared_ptr<Owner const> const& owner,
                          std::shared_ptr<Project> const& project, Parser* parser) {
    using FloatHandler = parser::InterpolatingParamHandler<InterpolatingParam<float>>;
    std::shared_ptr<Parametric const> const parametric = owner;
    state.pushFront(std::make_unique<FloatHandler>("farClipDistance", owner->farClipDistanceParam(),
                                                   parametric, project, parser));
    state.pushFront(std::make_unique<FloatHandler>("nearClipDistance", owner->nearClipDistanceParam(),
                                                   parametric, project, parser));
    state.pushFront(std::make_unique<FloatHandler>("fov", owner->fovParam(), parametric, project, parser));
    state.pushFront(std::make_unique<parser::VectorParamHandler>("eyeUpVector", owner->eyeUpVectorParam(),
                                                                 parametric, project, parser));
    state.pushFront(std::make_unique<parser::VectorParamHandler>(
        "eyeLookAtPosition", owner->eyeLookAtPositionParam(), parametric, project, parser));
    state.pushFront(std::make_unique<parser::VectorParamHandler>("eyePosition", owner->eyePositionParam(),
                                                                 parametric, project, parser));
}

} // namespace VtMediaLib

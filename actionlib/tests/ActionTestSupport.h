// Real clips, effects and ranges for the action tests: a movie clip on a real project, Glow effects
// added through the project's commands, and ranges put on the clip's parameters as the action layer
// puts them.
#pragma once

#include "actionlib/ActionImpl.h"
#include "actionlib/Modifier.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/RealClipKinds.h"

#include <memory>
#include <string>

namespace ActionTest {

using DoubleParam = VtMediaLib::Parameter<double>;

// The count is not reset between notifications, so tests compare it with an earlier reading.
struct CountingObserver : VtMediaLib::Observer {
    void observerUpdate() override { ++calls; }
    int calls = 0;
};

// Returns the very object that was added, so a test can compare a range's owner with it by
// address. Calling it twice with one name gives two separate effects of that name.
inline std::shared_ptr<VtMediaLib::Effect const> addEffect(VtTest::RealKindsProject& project,
                                                           std::shared_ptr<VtMediaLib::Media> const& clip,
                                                           std::string const& name = "Glow") {
    // The clip must be a SubProject, since the cast's result is used at once, and the effect is
    // built with its project mutex.
    auto lock = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip)->projectMutex();
    auto effect = std::make_shared<VtMediaLib::GenericEffect>(name, lock);
    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect);
    });
    return effect;
}

inline void removeEffect(VtTest::RealKindsProject& project, std::shared_ptr<VtMediaLib::Media> const& clip,
                         std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.removeEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect);
    });
}

// Gives null when the owner has no parameter of that name or it is not of type double. The const
// is cast away because the tests set keyframes on the result.
inline std::shared_ptr<DoubleParam> doubleParam(VtMediaLib::Parametric const& owner,
                                                std::string const& name) {
    return std::const_pointer_cast<DoubleParam>(
        std::dynamic_pointer_cast<DoubleParam const>(owner.paramWithName(name)));
}

// A range over [left, right] of the parameter of the owner, its keyframes put on the parameter.
template <class Owner>
std::shared_ptr<ZuMediaLib::TwoKeyframeParameterRange>
rangeOn(std::shared_ptr<Owner> const& owner, std::shared_ptr<DoubleParam> const& parameter, long long left,
        double leftValue, long long right, double rightValue) {
    using VtMediaLib::KeyFrame;
    using VtMediaLib::RationalTime;
    auto l = std::make_shared<KeyFrame<double>>(parameter->projectMutex(), RationalTime(left), leftValue,
                                                RationalTime(0));
    auto r = std::make_shared<KeyFrame<double>>(parameter->projectMutex(), RationalTime(right), rightValue,
                                                RationalTime(0));
    // Callers give left before right; 50 and 60 make a range that starts at 50 and lasts 10.
    std::shared_ptr<ZuMediaLib::TwoKeyframeParameterRange> range = ZuMediaLib::ParameterRange::create(
        VtMediaLib::ParametricHolder(owner), parameter, l, r, ZuMediaLib::OrigToModified());
    // With the two keyframes on the parameter, a later changeKeyFrame or moveKeyFrame there
    // reaches the range and the actions that hold a copy of it.
    range->addRangesKeyframes(parameter, nullptr, nullptr);
    return range;
}

// The clip is 90 long, so one at 0 ends at 90; the tests place further clips at 200 or 300, or on
// another track.
inline std::shared_ptr<VtMediaLib::VisualMedia> movie(VtTest::RealKindsProject& project, long long start,
                                                      int track = 0) {
    return std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(
        project.place(VtTest::ClipKind::Video, track, start, 90));
}

} // namespace ActionTest

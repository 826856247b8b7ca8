// The part of the action layer an action command can disturb beyond its own action: the ranges of
// every action of one clip in one bin and the keyframes (with their interpolator keyframes) of the
// parameters those ranges animate. Filing an action extends its neighbours with ranges and keyframes
// of its own, and the first animation of a parameter switches its interpolator; undoing through the
// inverse primitive leaves both behind, so the commands take a snapshot and put it back exactly.
#pragma once

#include "medialib/parameters/Interpolater.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class Action;
class ActionBin;
class ParameterRange;

class ActionLayerSnapshot {
public:
    using DoubleParameter = VtMediaLib::Parameter<double>;
    using InterpolaterPtr = std::shared_ptr<VtMediaLib::Interpolater<double>>;

    ActionLayerSnapshot() = default;

    // The clip's actions in the bin, `action` too when it is in none yet, and besides their
    // parameters the `extra` ones.
    static ActionLayerSnapshot take(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                    ActionBin const& bin,
                                    std::shared_ptr<Action const> const& action = nullptr,
                                    std::vector<std::shared_ptr<DoubleParameter const>> const& extra = {});

    // Takes off the ranges the recorded actions gained since, gives every recorded parameter back
    // exactly its keyframe objects with their times, values, lead-ins and interpolators, and points
    // the recorded ranges at their keyframes again.
    void restore() const;

    bool empty() const { return m_actions.empty() && m_doubles.empty(); }

private:
    template <class T> struct KeyFrameState {
        std::shared_ptr<VtMediaLib::KeyFrame<T>> keyframe;
        VtMediaLib::RationalTime time;
        T value;
        VtMediaLib::RationalTime leadIn;
        std::shared_ptr<VtMediaLib::Interpolater<T>> interpolater;
    };
    template <class T> struct ParameterState {
        std::shared_ptr<VtMediaLib::Parameter<T>> parameter;
        std::vector<KeyFrameState<T>> keyframes;
    };
    struct RangeState {
        std::shared_ptr<ParameterRange> range;
        std::shared_ptr<VtMediaLib::KeyFrame<double> const> left;
        std::shared_ptr<VtMediaLib::KeyFrame<double> const> right;
    };
    struct ActionState {
        std::shared_ptr<Action> action;
        std::vector<RangeState> ranges;
    };

    template <class T> static ParameterState<T> capture(std::shared_ptr<VtMediaLib::Parameter<T>> parameter);
    template <class T> static void putBack(ParameterState<T> const& state);

    std::vector<ActionState> m_actions;
    std::vector<ParameterState<double>> m_doubles;
    std::vector<ParameterState<InterpolaterPtr>> m_interpolaters;
};

} // namespace ZuMediaLib

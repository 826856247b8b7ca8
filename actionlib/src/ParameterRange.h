// The stretch of one animated double parameter that an action animates: the parameter's owner (a
// clip, an effect or a drawing node), the parameter, the keyframes at the two ends and the modifier
// that gave their values. A range observes its parameter and tells its own observers (the action,
// the value enforcer) when its span, its end values or its presence on the parameter change.
// Changed on the editing thread inside commands; the parameter's operations lock for themselves.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParametricHolder.h"

#include <memory>

namespace VtMediaLib {
class Parametric;
}

namespace ZuMediaLib {

class InterpolaterRange;
class Modifier;
class TwoKeyframeParameterRange;

class ParameterRange : public VtMediaLib::Subject, public VtMediaLib::Observer, public VtMediaLib::XMLable {
public:
    using DoubleParameter = VtMediaLib::Parameter<double>;
    using KeyFramePtr = std::shared_ptr<VtMediaLib::KeyFrame<double> const>;
    using InterpolaterPtr = std::shared_ptr<VtMediaLib::Interpolater<double>>;
    using InterpolaterParameter = VtMediaLib::Parameter<InterpolaterPtr>;
    using RationalTime = VtMediaLib::RationalTime;

    // A new two-keyframe range holding the given keyframe objects.
    static std::unique_ptr<TwoKeyframeParameterRange> create(VtMediaLib::ParametricHolder const& owner,
                                                             std::shared_ptr<DoubleParameter const> parameter,
                                                             KeyFramePtr left, KeyFramePtr right,
                                                             Modifier const& modifier);
    // A new two-keyframe range holding the parameter's own keyframes at the two times.
    static std::unique_ptr<TwoKeyframeParameterRange> create(VtMediaLib::ParametricHolder const& owner,
                                                             std::shared_ptr<DoubleParameter const> parameter,
                                                             RationalTime left, RationalTime right,
                                                             Modifier const& modifier);

    ~ParameterRange() override = default;

    virtual VtMediaLib::Parametric const* parametric() const = 0;
    virtual std::shared_ptr<DoubleParameter const> parameter() const = 0;
    virtual KeyFramePtr rightKeyframe() const = 0;
    virtual KeyFramePtr leftKeyframe() const = 0;
    virtual RationalTime leftTime() const = 0;
    virtual RationalTime rightTime() const = 0;
    virtual double leftValue() const = 0;
    virtual double rightValue() const = 0;
    virtual RationalTime duration() const = 0;
    virtual Modifier const& modifier() const = 0;
    virtual VtMediaLib::Range<RationalTime> timeRange() const = 0;
    virtual VtMediaLib::Range<long long> parametricTimeRange() const = 0;
    void observerUpdate() override = 0;
    virtual std::shared_ptr<InterpolaterRange> interpolater() const = 0;
    virtual void setInterpolater(std::shared_ptr<InterpolaterRange> interpolater) = 0;
    virtual bool areKeyframesOnParameter() const = 0;
    virtual void removeRangesKeyframes(std::shared_ptr<DoubleParameter> parameter) const = 0;
    virtual std::unique_ptr<ParameterRange>
    clone(std::shared_ptr<VtMediaLib::Parametric const> owner) const = 0;
    virtual std::unique_ptr<ParameterRange> clone() const = 0;
    virtual bool hasOriginalState() const = 0;

protected:
    ParameterRange() = default;
    ParameterRange(ParameterRange const&) = delete;
    ParameterRange& operator=(ParameterRange const&) = delete;
};

class MutableParameterRange : public ParameterRange {
public:
    virtual void setParametric(std::shared_ptr<VtMediaLib::Parametric const> owner) = 0;
    virtual void setParameter(std::shared_ptr<DoubleParameter const> parameter) = 0;
    virtual void setRightKeyframe(KeyFramePtr keyframe) = 0;
    virtual void setLeftKeyframe(KeyFramePtr keyframe) = 0;
    // Puts the range's keyframes onto the parameter (and the interpolator keyframe onto the
    // interpolator parameter when one is given).
    virtual void
    addRangesKeyframes(std::shared_ptr<DoubleParameter> parameter,
                       std::shared_ptr<InterpolaterParameter> interpolaterParameter,
                       std::shared_ptr<VtMediaLib::KeyFrame<InterpolaterPtr>> interpolaterKeyframe) = 0;
    // Takes the keyframes off when the neighbouring ranges on the same parameter share them.
    using ParameterRange::removeRangesKeyframes;
    virtual void removeRangesKeyframes(std::shared_ptr<DoubleParameter> parameter,
                                       std::shared_ptr<ParameterRange> previous,
                                       std::shared_ptr<ParameterRange> next) = 0;
};

} // namespace ZuMediaLib

// The range every action uses: two keyframe objects of the parameter. While the range is on its
// parameter they are the parameter's own keyframe objects; otherwise private ones. It remembers the
// end values it was made with and reports whether the ends still hold them (`hasOriginalState`).
#pragma once

#include "actionlib/ParameterRange.h"

namespace ZuMediaLib {

// The time and value getters read through the two keyframe pointers on every call, so moving a
// keyframe moves the range at once. Both pointers must therefore be set before such a getter runs.
// The range is also a link in a chain of notices: it is told of changes through observerUpdate and
// can itself be watched, as ValueEnforcer does by attaching a listener.
class TwoKeyframeParameterRange : public MutableParameterRange {
public:
    static std::unique_ptr<TwoKeyframeParameterRange> create(VtMediaLib::ParametricHolder const& owner,
                                                             std::shared_ptr<DoubleParameter const> parameter,
                                                             KeyFramePtr left, KeyFramePtr right,
                                                             Modifier const& modifier);
    // Holds the parameter's keyframes at the two times; KeyFrameException when one is missing.
    static std::unique_ptr<TwoKeyframeParameterRange> create(VtMediaLib::ParametricHolder const& owner,
                                                             std::shared_ptr<DoubleParameter const> parameter,
                                                             RationalTime left, RationalTime right,
                                                             Modifier const& modifier);

    TwoKeyframeParameterRange(VtMediaLib::ParametricHolder const& owner,
                              std::shared_ptr<DoubleParameter const> parameter, KeyFramePtr left,
                              KeyFramePtr right, Modifier const& modifier);
    ~TwoKeyframeParameterRange() override;

    // A bare pointer without ownership: a caller that needs the owner beyond the call must keep it
    // alive by other means.
    VtMediaLib::Parametric const* parametric() const override { return m_owner.get(); }
    std::shared_ptr<DoubleParameter const> parameter() const override { return m_parameter; }
    KeyFramePtr rightKeyframe() const override { return m_right; }
    KeyFramePtr leftKeyframe() const override { return m_left; }
    RationalTime leftTime() const override { return m_left->time(); }
    RationalTime rightTime() const override { return m_right->time(); }
    double leftValue() const override { return m_left->value(); }
    double rightValue() const override { return m_right->value(); }
    // Follows the keyframes as they stand: ends at 2 and 5 give 3, and moving the right one to 9
    // gives 7. Nothing here forces the order, so a left end later than the right one gives a
    // negative length.
    RationalTime duration() const override { return rightTime() - leftTime(); }
    // Refers to the object this range owns, so the reference must not outlive the range.
    Modifier const& modifier() const override { return *m_modifier; }
    VtMediaLib::Range<RationalTime> timeRange() const override;
    VtMediaLib::Range<long long> parametricTimeRange() const override;
    void observerUpdate() override;
    std::shared_ptr<InterpolaterRange> interpolater() const override { return m_interpolater; }
    void setInterpolater(std::shared_ptr<InterpolaterRange> interpolater) override;
    bool areKeyframesOnParameter() const override;
    void removeRangesKeyframes(std::shared_ptr<DoubleParameter> parameter) const override;
    std::unique_ptr<ParameterRange> clone(std::shared_ptr<VtMediaLib::Parametric const> owner) const override;
    std::unique_ptr<ParameterRange> clone() const override;
    // Reads a stored flag and compares nothing itself, so code that alters an end has to keep the
    // flag in step.
    bool hasOriginalState() const override { return m_unedited; }

    void setParametric(std::shared_ptr<VtMediaLib::Parametric const> owner) override;
    void setParameter(std::shared_ptr<DoubleParameter const> parameter) override;
    // ActionLayerSnapshot::restore calls this, and its left twin, only when the range holds a
    // different keyframe object from the recorded one.
    void setRightKeyframe(KeyFramePtr keyframe) override;
    void setLeftKeyframe(KeyFramePtr keyframe) override;
    void
    addRangesKeyframes(std::shared_ptr<DoubleParameter> parameter,
                       std::shared_ptr<InterpolaterParameter> interpolaterParameter,
                       std::shared_ptr<VtMediaLib::KeyFrame<InterpolaterPtr>> interpolaterKeyframe) override;
    void removeRangesKeyframes(std::shared_ptr<DoubleParameter> parameter,
                               std::shared_ptr<ParameterRange> previous,
                               std::shared_ptr<ParameterRange> next) override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

private:
    // Private, so outside code copies through clone(). The unique_ptr to the modifier rules out a
    // compiler-generated copy, so this constructor has to give the new range a modifier of its
    // own.
    TwoKeyframeParameterRange(TwoKeyframeParameterRange const& other);

    // Whether one of the range's keyframe objects is the parameter's keyframe at its time.
    bool isOnParameter() const;

    VtMediaLib::ParametricHolder m_owner;
    // Read-only here: the methods that add or remove keyframes are handed a writable parameter by
    // their caller.
    std::shared_ptr<DoubleParameter const> m_parameter;
    KeyFramePtr m_left;
    KeyFramePtr m_right;
    std::unique_ptr<Modifier> m_modifier;
    VtMediaLib::Range<RationalTime> m_lastTimeRange{RationalTime(0), RationalTime(0)};
    double m_lastLeftValue = 0;
    double m_lastRightValue = 0;
    double m_referenceLeftValue = 0;
    double m_referenceRightValue = 0;
    std::shared_ptr<InterpolaterRange> m_interpolater;
    bool m_onParameter = false;
    bool m_unedited = true;
};

} // namespace ZuMediaLib

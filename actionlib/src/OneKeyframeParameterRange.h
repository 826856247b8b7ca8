// The lead-in of a single keyframe seen as a range: from the keyframe's time minus its lead-in
// length to the keyframe. Complete for callers that want one; the action layer itself makes only
// two-keyframe ranges.
#pragma once

#include "actionlib/ParameterRange.h"

namespace ZuMediaLib {

class OneKeyframeParameterRange : public ParameterRange {
public:
    using ParametricPtr = std::shared_ptr<VtMediaLib::Parametric const>;

    // ZuException "specifying a time range that doesn't match lead in length" unless the right
    // keyframe's lead-in spans from the left keyframe to it.
    static std::unique_ptr<OneKeyframeParameterRange> create(ParametricPtr parametric,
                                                             std::shared_ptr<DoubleParameter const> parameter,
                                                             KeyFramePtr left, KeyFramePtr right,
                                                             Modifier const& modifier);
    static std::unique_ptr<OneKeyframeParameterRange> create(ParametricPtr parametric,
                                                             std::shared_ptr<DoubleParameter const> parameter,
                                                             RationalTime left, RationalTime right,
                                                             Modifier const& modifier);
    ~OneKeyframeParameterRange() override;

    VtMediaLib::Parametric const* parametric() const override { return m_parametric.get(); }
    std::shared_ptr<DoubleParameter const> parameter() const override { return m_parameter; }
    KeyFramePtr rightKeyframe() const override { return m_keyframe; }
    KeyFramePtr leftKeyframe() const override { return {}; }
    RationalTime leftTime() const override { return rightTime() - duration(); }
    RationalTime rightTime() const override { return m_keyframe->time(); }
    // ZuException when the keyframe is not on the parameter.
    double leftValue() const override;
    double rightValue() const override { return m_keyframe->value(); }
    RationalTime duration() const override { return m_keyframe->leadInLength(); }
    Modifier const& modifier() const override { return *m_modifier; }
    VtMediaLib::Range<RationalTime> timeRange() const override;
    VtMediaLib::Range<long long> parametricTimeRange() const override;
    void observerUpdate() override {}
    std::shared_ptr<InterpolaterRange> interpolater() const override { return {}; }
    void setInterpolater(std::shared_ptr<InterpolaterRange>) override {}
    bool areKeyframesOnParameter() const override;
    void removeRangesKeyframes(std::shared_ptr<DoubleParameter>) const override {}
    std::unique_ptr<ParameterRange> clone(std::shared_ptr<VtMediaLib::Parametric const>) const override {
        return nullptr;
    }
    std::unique_ptr<ParameterRange> clone() const override;
    bool hasOriginalState() const override;

    void xmlName(VtMediaLib::XMLOptions&) const override {}
    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

private:
    OneKeyframeParameterRange(ParametricPtr parametric, std::shared_ptr<DoubleParameter const> parameter,
                              KeyFramePtr keyframe, Modifier const& modifier, double referenceLeft,
                              double referenceRight);

    ParametricPtr m_parametric;
    std::shared_ptr<DoubleParameter const> m_parameter;
    KeyFramePtr m_keyframe;
    std::unique_ptr<Modifier> m_modifier;
    VtMediaLib::Range<RationalTime> m_timeRange;
    double m_referenceLeftValue;
    double m_referenceRightValue;
};

} // namespace ZuMediaLib

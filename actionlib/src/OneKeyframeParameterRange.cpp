/*
 * Treats the lead-in of one keyframe as a range by keeping that keyframe and working out both ends
 * from it. Both factories reach the same private constructor, which also stores the two end values
 * found at creation. hasOriginalState() later compares the current values with these. The current
 * left value can be read only while that same keyframe object is on the parameter.
 */
#include "actionlib/OneKeyframeParameterRange.h"

#include "actionlib/Modifier.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/Parametric.h"

namespace ZuMediaLib {

using VtMediaLib::Range;

std::unique_ptr<OneKeyframeParameterRange>
OneKeyframeParameterRange::create(ParametricPtr parametric, std::shared_ptr<DoubleParameter const> parameter,
                                  KeyFramePtr left, KeyFramePtr right, Modifier const& modifier) {
    // The left keyframe isn't kept: leftTime() is worked out as the right time minus the lead-in.
    // With left at 2 and right at 5 the lead-in must be 3, or the range would start at another
    // time than the caller gave.
    if (right->leadInLength() != right->time() - left->time())
        throw ZuException("specifying a time range that doesn't match lead in length");
    // Both values are read before right is moved into the constructor call.
    double const referenceLeft = left->value();
    double const referenceRight = right->value();
    return std::unique_ptr<OneKeyframeParameterRange>(
        new OneKeyframeParameterRange(std::move(parametric), std::move(parameter), std::move(right), modifier,
                                      referenceLeft, referenceRight));
}

std::unique_ptr<OneKeyframeParameterRange>
OneKeyframeParameterRange::create(ParametricPtr parametric, std::shared_ptr<DoubleParameter const> parameter,
                                  RationalTime left, RationalTime right, Modifier const& modifier) {
    // A temporary keyframe that only carries the left time and the parameter's value there into
    // the other create(); it isn't put on the parameter.
    auto leftKeyframe = std::make_shared<VtMediaLib::KeyFrame<double>>(
        parameter->projectMutex(), left, parameter->valueAtTime(left), RationalTime(0));
    KeyFramePtr rightKeyframe = parameter->keyframeAtTime(right);
    return create(std::move(parametric), std::move(parameter), leftKeyframe, rightKeyframe, modifier);
}

OneKeyframeParameterRange::OneKeyframeParameterRange(ParametricPtr parametric,
                                                     std::shared_ptr<DoubleParameter const> parameter,
                                                     KeyFramePtr keyframe, Modifier const& modifier,
                                                     double referenceLeft, double referenceRight)
    : m_parametric(std::move(parametric)), m_parameter(std::move(parameter)), m_keyframe(std::move(keyframe)),
      m_modifier(modifier.clone()), m_referenceLeftValue(referenceLeft),
      m_referenceRightValue(referenceRight) {}

OneKeyframeParameterRange::~OneKeyframeParameterRange() = default;

double OneKeyframeParameterRange::leftValue() const {
    if (!areKeyframesOnParameter())
        throw ZuException(
            "OneKeyframeParameterRange has no left value if keyframes aren't one the parameter");
    return m_parameter->valueAtTime(leftTime());
}

Range<VtMediaLib::RationalTime> OneKeyframeParameterRange::timeRange() const {
    return {leftTime(), rightTime() - leftTime()};
}

Range<long long> OneKeyframeParameterRange::parametricTimeRange() const {
    long long const start =
        VtMediaLib::RationalUtil::toVtTime(m_parametric->fromParameterTime(m_parameter, leftTime()));
    long long const length = VtMediaLib::RationalUtil::toVtTime((rightTime() - leftTime()).asRational());
    return {start, length};
}

// Compares object addresses, so a different keyframe at the same time doesn't count, even with an
// equal value.
bool OneKeyframeParameterRange::areKeyframesOnParameter() const {
    return m_parameter->hasKeyFrameAtTime(rightTime()) &&
           m_parameter->keyframeAtTime(rightTime()).get() == m_keyframe.get();
}

// Hands on the stored reference values, not the current ones, so the copy of a changed range still
// counts as changed. The keyframe is shared; the modifier is cloned again.
std::unique_ptr<ParameterRange> OneKeyframeParameterRange::clone() const {
    return std::unique_ptr<ParameterRange>(new OneKeyframeParameterRange(
        m_parametric, m_parameter, m_keyframe, *m_modifier, m_referenceLeftValue, m_referenceRightValue));
}

// Compares the doubles exactly, and throws through leftValue() when the keyframe isn't on the
// parameter.
bool OneKeyframeParameterRange::hasOriginalState() const {
    return leftValue() == m_referenceLeftValue && rightValue() == m_referenceRightValue;
}

} // namespace ZuMediaLib

/*
 * Keeps the stretch of a double parameter between two keyframes and reports changes to its times,
 * its end values or its presence on the parameter. The range attaches itself to the parameter as
 * an observer; observerUpdate compares the current state with the last recorded one and notifies
 * the range's own observers once if something differs. addRangesKeyframes puts the two keyframes
 * on the parameter and removeRangesKeyframes takes them off. Presence is decided by keyframe
 * identity, not by equal time or value, so it matters which objects m_left and m_right point to.
 */
#include "actionlib/TwoKeyframeParameterRange.h"

#include "actionlib/InterpolaterEnforcer.h"
#include "actionlib/InterpolaterRange.h"
#include "actionlib/Modifier.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/ExecutingUpdateCommandsMode.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/parameters/KeyFrameMapUtil.h"
#include "medialib/parameters/Parametric.h"

#include <ostream>

namespace ZuMediaLib {

using VtMediaLib::KeyFrame;
using VtMediaLib::Range;

namespace {

// Gives write access to the same keyframe object, not to a copy, so a change made through it is
// seen by everyone who shares the keyframe.
std::shared_ptr<KeyFrame<double>> writable(ParameterRange::KeyFramePtr const& keyframe) {
    return std::const_pointer_cast<KeyFrame<double>>(keyframe);
}

// A clone has the same content but another address, so isOnParameter no longer takes it for the
// parameter's keyframe.
ParameterRange::KeyFramePtr privateCopy(ParameterRange::KeyFramePtr const& keyframe) {
    return std::shared_ptr<KeyFrame<double> const>(keyframe->clone());
}

} // namespace

// Lets callers that know only the base class obtain the two-keyframe kind.
std::unique_ptr<TwoKeyframeParameterRange>
ParameterRange::create(VtMediaLib::ParametricHolder const& owner,
                       std::shared_ptr<DoubleParameter const> parameter, KeyFramePtr left, KeyFramePtr right,
                       Modifier const& modifier) {
    return TwoKeyframeParameterRange::create(owner, std::move(parameter), std::move(left), std::move(right),
                                             modifier);
}

std::unique_ptr<TwoKeyframeParameterRange>
ParameterRange::create(VtMediaLib::ParametricHolder const& owner,
                       std::shared_ptr<DoubleParameter const> parameter, RationalTime left,
                       RationalTime right, Modifier const& modifier) {
    return TwoKeyframeParameterRange::create(owner, std::move(parameter), left, right, modifier);
}

std::unique_ptr<TwoKeyframeParameterRange>
TwoKeyframeParameterRange::create(VtMediaLib::ParametricHolder const& owner,
                                  std::shared_ptr<DoubleParameter const> parameter, KeyFramePtr left,
                                  KeyFramePtr right, Modifier const& modifier) {
    return std::make_unique<TwoKeyframeParameterRange>(owner, std::move(parameter), std::move(left),
                                                       std::move(right), modifier);
}

std::unique_ptr<TwoKeyframeParameterRange>
TwoKeyframeParameterRange::create(VtMediaLib::ParametricHolder const& owner,
                                  std::shared_ptr<DoubleParameter const> parameter, RationalTime left,
                                  RationalTime right, Modifier const& modifier) {
    // Both lookups come before the parameter is moved away below. Each must find a keyframe, since
    // the constructor reads the values of both.
    KeyFramePtr leftKeyframe = parameter->keyframeAtTime(left);
    KeyFramePtr rightKeyframe = parameter->keyframeAtTime(right);
    return create(owner, std::move(parameter), std::move(leftKeyframe), std::move(rightKeyframe), modifier);
}

// The reference values are read from m_left and m_right, so those two must be declared before them
// in the class. The m_last members record the starting state against which observerUpdate detects
// changes.
TwoKeyframeParameterRange::TwoKeyframeParameterRange(VtMediaLib::ParametricHolder const& owner,
                                                     std::shared_ptr<DoubleParameter const> parameter,
                                                     KeyFramePtr left, KeyFramePtr right,
                                                     Modifier const& modifier)
    : m_owner(owner), m_parameter(std::move(parameter)), m_left(std::move(left)), m_right(std::move(right)),
      m_modifier(modifier.clone()), m_referenceLeftValue(m_left->value()),
      m_referenceRightValue(m_right->value()) {
    m_parameter->attach(this);
    m_lastTimeRange = timeRange();
    m_lastLeftValue = m_left->value();
    m_lastRightValue = m_right->value();
    m_onParameter = isOnParameter();
}

// Shares the parameter, keyframes and interpolater with the original but clones the modifier. The
// base is default-constructed, so nothing it holds is copied, and the copy attaches itself to the
// parameter because its destructor will detach it.
TwoKeyframeParameterRange::TwoKeyframeParameterRange(TwoKeyframeParameterRange const& other)
    : MutableParameterRange(), m_owner(other.m_owner), m_parameter(other.m_parameter), m_left(other.m_left),
      m_right(other.m_right), m_modifier(other.m_modifier->clone()), m_lastTimeRange(other.m_lastTimeRange),
      m_lastLeftValue(other.m_lastLeftValue), m_lastRightValue(other.m_lastRightValue),
      m_referenceLeftValue(other.m_referenceLeftValue), m_referenceRightValue(other.m_referenceRightValue),
      m_interpolater(other.m_interpolater), m_onParameter(other.m_onParameter), m_unedited(other.m_unedited) {
    m_parameter->attach(this);
}

// The parameter was given this object's address, so it has to be withdrawn before the object goes.
TwoKeyframeParameterRange::~TwoKeyframeParameterRange() {
    m_parameter->detach(this);
}

// A range is a start and a duration: keyframes at 2 and 5 give start 2 and duration 3.
Range<VtMediaLib::RationalTime> TwoKeyframeParameterRange::timeRange() const {
    return {leftTime(), rightTime() - leftTime()};
}

// The same span in the owner's time, as whole units. Without an owner there is no mapping from
// parameter time, hence the exception.
Range<long long> TwoKeyframeParameterRange::parametricTimeRange() const {
    if (!m_owner)
        throw ZuException("parameter range of " + m_parameter->ident() + " has no owner");
    Range<VtMediaLib::SafeRational> const range = m_owner->fromParameterTimeRange(m_parameter, timeRange());
    return {VtMediaLib::RationalUtil::toVtTime(range.start()),
            VtMediaLib::RationalUtil::toVtTime(range.duration())};
}

// One end is enough here, while areKeyframesOnParameter wants both. Addresses are compared, so a
// different keyframe with the same time and value does not count.
bool TwoKeyframeParameterRange::isOnParameter() const {
    if (m_parameter->hasKeyFrameAtTime(leftTime()) &&
        m_parameter->keyframeAtTime(leftTime()).get() == m_left.get())
        return true;
    return m_parameter->hasKeyFrameAtTime(rightTime()) &&
           m_parameter->keyframeAtTime(rightTime()).get() == m_right.get();
}

bool TwoKeyframeParameterRange::areKeyframesOnParameter() const {
    return m_parameter->keyframeAtTime(leftTime()).get() == m_left.get() &&
           m_parameter->keyframeAtTime(rightTime()).get() == m_right.get();
}

void TwoKeyframeParameterRange::observerUpdate() {
    bool changed = false;
    Range<RationalTime> const now = timeRange();
    if (!(now == m_lastTimeRange)) {
        // Recorded before the interpolator keyframe is moved, so an update arriving during that
        // move finds the time unchanged.
        m_lastTimeRange = now;
        changed = true;
        // The interpolator keyframe belongs to the range's start and moves with it.
        if (m_interpolater) {
            auto keyframe = m_interpolater->keyframe();
            auto interpolaters = std::const_pointer_cast<InterpolaterParameter>(m_interpolater->parameter());
            if (keyframe->time() != leftTime() && interpolaters->hasKeyFrameAtTime(keyframe->time()))
                interpolaters->moveKeyFrame(keyframe->time(), leftTime());
        }
    }
    double const left = leftValue();
    double const right = rightValue();
    if (!(left == m_lastLeftValue)) {
        m_lastLeftValue = left;
        changed = true;
    }
    if (!(right == m_lastRightValue)) {
        m_lastRightValue = right;
        changed = true;
    }
    bool const on = isOnParameter();
    if (on != m_onParameter) {
        m_onParameter = on;
        changed = true;
    }
    // m_unedited tells whether the end values are still the reference ones. With references 1 and
    // 2, setting the left value to 1.5 clears it, and setting it back to 1 restores it. Update
    // commands shift the references only while the range is unedited; after an edit the references
    // stay put.
    if (m_unedited) {
        // Values set by update commands count as the range's own.
        if (VtMediaLib::ExecutingUpdateCommandsMode::isExecutingUpdateCommands()) {
            m_referenceLeftValue = left;
            m_referenceRightValue = right;
        } else if (left != m_referenceLeftValue || right != m_referenceRightValue) {
            m_unedited = false;
        }
    } else if (left == m_referenceLeftValue && right == m_referenceRightValue) {
        m_unedited = true;
    }
    if (changed)
        notify();
}

void TwoKeyframeParameterRange::setInterpolater(std::shared_ptr<InterpolaterRange> interpolater) {
    m_interpolater = std::move(interpolater);
}

void TwoKeyframeParameterRange::setParametric(std::shared_ptr<VtMediaLib::Parametric const> owner) {
    m_owner = VtMediaLib::ParametricHolder(std::move(owner));
    notify();
}

// The registration moves along with the pointer, because the destructor detaches from whichever
// parameter is current.
void TwoKeyframeParameterRange::setParameter(std::shared_ptr<DoubleParameter const> parameter) {
    m_parameter->detach(this);
    m_parameter = std::move(parameter);
    m_parameter->attach(this);
    notify();
}

// The recorded time and value are brought up to date here, so the next observerUpdate does not
// report this replacement a second time. The reference value is left alone.
void TwoKeyframeParameterRange::setLeftKeyframe(KeyFramePtr keyframe) {
    m_left = std::move(keyframe);
    m_lastTimeRange = timeRange();
    m_lastLeftValue = m_left->value();
    notify();
}

void TwoKeyframeParameterRange::setRightKeyframe(KeyFramePtr keyframe) {
    m_right = std::move(keyframe);
    m_lastTimeRange = timeRange();
    m_lastRightValue = m_right->value();
    notify();
}

// Puts both keyframes on the parameter and, if given, the interpolator keyframe on its own
// parameter. Afterwards m_left and m_right are meant to be the very objects the parameter holds,
// as isOnParameter requires.
void TwoKeyframeParameterRange::addRangesKeyframes(
    std::shared_ptr<DoubleParameter> parameter, std::shared_ptr<InterpolaterParameter> interpolaterParameter,
    std::shared_ptr<VtMediaLib::KeyFrame<InterpolaterPtr>> interpolaterKeyframe) {
    KeyFramePtr left = m_left;
    KeyFramePtr right = m_right;

    // A range whose ends are equal ends on the value the parameter already has there.
    if (left->value() == right->value()) {
        // Looks for a keyframe at the right end or, failing that, the next one after it. With a
        // range of 1 to 1 over times 2 to 4 and a keyframe of value 3 at time 6, the right end
        // becomes 3; if none follows, it keeps its value.
        const RationalTime t = parameter->hasKeyFrameAtTime(right->time())
                                   ? right->time()
                                   : parameter->nextKeyFrameTime(right->time());
        if (t != VtMediaLib::endOfTimeSentinel())
            writable(right)->setValue(parameter->valueAtTime(t));
    }

    if (parameter->numKeyFrames() == 1) {
        // The parameter's lone keyframe gives way to the range's left one, which then goes back to
        // its own time.
        const RationalTime leftTimeWanted = left->time();
        // Replacing and then moving keeps at least one keyframe on the parameter throughout. With
        // the lone one at 0 and a range from 2 to 5, the left keyframe is put at 0 and moved to 2,
        // then the right one is added at 5.
        const RationalTime lone = parameter->firstKeyFrameTime();
        parameter->changeKeyFrame(lone, writable(left));
        if (leftTimeWanted != lone)
            parameter->moveKeyFrame(lone, leftTimeWanted);
        parameter->addKeyFrame(writable(right));
    } else {
        for (KeyFramePtr* end : {&left, &right}) {
            const RationalTime t = (*end)->time();
            // Where the parameter already has a keyframe, that object stays, takes the range's
            // value and becomes the range's end. Otherwise the range's own keyframe is inserted.
            if (parameter->hasKeyFrameAtTime(t)) {
                parameter->changeKeyFrame(t, (*end)->value());
                *end = parameter->keyframeAtTime(t);
            } else {
                parameter->addKeyFrame(writable(*end));
            }
        }
    }
    m_left = left;
    m_right = right;

    if (interpolaterParameter) {
        // A lone interpolator keyframe is shifted to -1 to free its time; if it sat at 0 and the
        // range starts at 0, the two would otherwise meet there.
        if (interpolaterParameter->numKeyFrames() == 1)
            interpolaterParameter->moveKeyFrame(interpolaterParameter->firstKeyFrameTime(), RationalTime(-1));
        interpolaterParameter->addKeyFrame(interpolaterKeyframe);
    }
    InterpolaterEnforcer::enforceFirstInterpolater(parameter);
}

// Takes off only those ends that are still the parameter's own objects. If a range from 2 to 5
// with left value 1 was all there was, both go and a single keyframe of value 1 is put at 0. If
// the range starts at 0, its left keyframe simply stays.
void TwoKeyframeParameterRange::removeRangesKeyframes(std::shared_ptr<DoubleParameter> parameter) const {
    const RationalTime left = leftTime();
    const RationalTime right = rightTime();
    // A parameter keeps its keyframe at 0 when the range's two are all it has.
    if (parameter->keyframeAtTime(left).get() == m_left.get() &&
        !(parameter->numKeyFrames() <= 2 && left == RationalTime(0)))
        parameter->removeKeyFrame(left);
    if (parameter->keyframeAtTime(right).get() == m_right.get())
        parameter->removeKeyFrame(right);
    // A parameter is never left without keyframes: it keeps the value it had before the range.
    if (parameter->numKeyFrames() == 0) {
        parameter->addKeyFrame(RationalTime(0), m_left->value(), RationalTime(0));
        return;
    }
    // When nothing precedes the range, the first keyframe after it takes the left value, so the
    // parameter still starts from there: with 1 at 2, 3 at 5 and 3 at 8, what remains is 1 at 8.
    const RationalTime first = parameter->firstKeyFrameTime();
    if (first > right)
        parameter->changeKeyFrame(first, m_left->value());
}

// For a range that touches others, an end shared with a neighbour stays on the parameter and this
// range gets a private copy of it, so later changes to the neighbour's keyframe do not reach it.
// Taking 2 to 5 out from between 0 to 2 and 5 to 8 removes nothing. With neither neighbour given,
// nothing happens.
void TwoKeyframeParameterRange::removeRangesKeyframes(std::shared_ptr<DoubleParameter> parameter,
                                                      std::shared_ptr<ParameterRange> previous,
                                                      std::shared_ptr<ParameterRange> next) {
    if (previous && next) {
        m_left = privateCopy(m_left);
        m_right = privateCopy(m_right);
    } else if (previous) {
        if (parameter->keyframeAtTime(rightTime()).get() == m_right.get())
            parameter->removeKeyFrame(rightTime());
        m_left = privateCopy(m_left);
    } else if (next) {
        const RationalTime left = leftTime();
        // The same exception as in the other overload: a left keyframe at 0 stays when the
        // parameter has at most two.
        if (parameter->keyframeAtTime(left).get() == m_left.get() &&
            !(parameter->numKeyFrames() <= 2 && left == RationalTime(0)))
            parameter->removeKeyFrame(left);
        m_right = privateCopy(m_right);
    }
}

// Builds a fresh range for another owner on the same parameter and keyframes. Unlike clone()
// without arguments, it does not carry over the interpolater, and its reference values are the
// current ones.
std::unique_ptr<ParameterRange>
TwoKeyframeParameterRange::clone(std::shared_ptr<VtMediaLib::Parametric const> owner) const {
    return create(VtMediaLib::ParametricHolder(std::move(owner)), m_parameter, m_left, m_right, *m_modifier);
}

std::unique_ptr<ParameterRange> TwoKeyframeParameterRange::clone() const {
    return std::unique_ptr<ParameterRange>(new TwoKeyframeParameterRange(*this));
}

void TwoKeyframeParameterRange::xmlName(VtMediaLib::XMLOptions& options) const {
    options.outStream() << "ParameterRange";
}

// The range refers to its parts instead of containing them: the owner by its number, or 0 without
// an owner, the parameter by ident and the keyframes by their times. The ident is escaped because
// it stands inside a quoted attribute.
void TwoKeyframeParameterRange::xmlAttributes(VtMediaLib::XMLOptions& options) const {
    std::ostream& out = options.outStream();
    unsigned const owner = m_owner ? m_owner->xmlIdent(options) : 0;
    out << "parametric=\"" << owner << "\" parameter=\"" << VtMediaLib::xmlEscape(m_parameter->ident())
        << "\" left=\"" << leftTime() << "\" right=\"" << rightTime() << "\"";
}

void TwoKeyframeParameterRange::xmlBody(VtMediaLib::XMLOptions&, int) const {}

} // namespace ZuMediaLib

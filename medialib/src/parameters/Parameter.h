// The typed face of an animated parameter: keyframe edits, lead-in lengths,
// evaluation at any time and the lead-in rules that decide where keyframes may
// go. Held through std::shared_ptr; reads take the project's read lock, edits
// run inside commands under the project's write lock.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/Interpolater.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/KeyFrameMapUtil.h"
#include "medialib/parameters/ParameterInterface.h"
#include "medialib/parameters/ParameterIterator.h"

#include <memory>

namespace VtMediaLib {

template <class T>
class Parameter : public ParameterInterface,
                  public Identified,
                  public std::enable_shared_from_this<Parameter<T>> {
public:
    using type = T;
    using iterator = ParameterIterator<T>;

    Parameter() = default;
    // A copy starts without a self-reference of its own.
    Parameter(Parameter const&)
        : ParameterInterface(), Identified(), std::enable_shared_from_this<Parameter<T>>() {}
    Parameter& operator=(Parameter const&) = delete;
    ~Parameter() override = default;

    virtual void addKeyFrame(RationalTime t, const T& value, RationalTime leadInLength) = 0;
    virtual void addKeyFrame(std::shared_ptr<KeyFrame<T>> keyframe) = 0;
    virtual T changeKeyFrame(RationalTime t, const T& value) = 0;
    virtual std::shared_ptr<KeyFrame<T>> changeKeyFrame(RationalTime t,
                                                        std::shared_ptr<KeyFrame<T>> keyframe) = 0;
    virtual std::shared_ptr<KeyFrame<T>> removeKeyFrame(RationalTime t) = 0;
    virtual RationalTime changeKeyFrameLeadInLength(RationalTime t, RationalTime leadInLength) = 0;
    virtual T valueAtTime(RationalTime t) const = 0;
    virtual std::shared_ptr<Interpolater<T>> interpolaterAtTime(RationalTime t) const = 0;
    virtual std::shared_ptr<KeyFrame<T> const> keyframeAtTime(RationalTime t) const = 0;
    virtual std::shared_ptr<KeyFrame<T>> keyframeAtTime(RationalTime t) = 0;
    virtual bool hasKeyFrameAtTime(RationalTime t) const = 0;
    virtual bool hasKeyFrameInRange(Range<RationalTime> r) const = 0;
    virtual RationalTime firstKeyFrameTime() const = 0;
    virtual std::shared_ptr<Parameter<std::shared_ptr<Interpolater<T>>> const> interpolaterParam() const = 0;

    // Lead-ins reach backwards only, so only the following keyframe's lead-in
    // can cover t. A time exactly at the start of that lead-in does not intersect.
    virtual bool doesTimeIntersectAKeyFrameOrItsLeadInLength(RationalTime t) const {
        if (hasKeyFrameAtTime(t))
            return true;
        const RationalTime n = nextKeyFrameTime(t);
        if (!hasKeyFrameAtTime(n))
            return false;
        const std::shared_ptr<KeyFrame<T> const> next = keyframeAtTime(n);
        return t > n - next->leadInLength();
    }

    // Only the previous keyframe limits a lead-in; it may start exactly there.
    virtual bool canChangeKeyFrameLeadInLengthAtTime(RationalTime t, RationalTime leadInLength) const {
        return previousKeyFrameTime(t) <= t - leadInLength;
    }

    virtual bool canAddKeyFrameAtTime(RationalTime t, RationalTime leadInLength) const {
        if (doesTimeIntersectAKeyFrameOrItsLeadInLength(t))
            return false;
        return canChangeKeyFrameLeadInLengthAtTime(t, leadInLength);
    }

    std::shared_ptr<KeyFrame<T> const> firstKeyFrame() const {
        if (numKeyFrames() < 1)
            return {};
        return keyframeAtTime(firstKeyFrameTime());
    }

    std::shared_ptr<KeyFrame<T> const> previousKeyFrameBeforeTime(RationalTime t) const {
        const RationalTime p = previousKeyFrameTime(t);
        if (!hasKeyFrameAtTime(p))
            return {};
        return keyframeAtTime(p);
    }

    std::shared_ptr<KeyFrame<T> const> nextKeyFrameAfterTime(RationalTime t) const {
        const RationalTime n = nextKeyFrameTime(t);
        if (!hasKeyFrameAtTime(n))
            return {};
        return keyframeAtTime(n);
    }

    std::shared_ptr<KeyFrame<T> const> nextKeyFrame(std::shared_ptr<KeyFrame<T> const> keyframe) const {
        return nextKeyFrameAfterTime(keyframe->time());
    }

    ParameterIterator<T> begin() const { return ParameterIterator<T>(this, firstKeyFrameTime()); }
    ParameterIterator<T> end() const { return ParameterIterator<T>(this, endOfTimeSentinel()); }
};

} // namespace VtMediaLib

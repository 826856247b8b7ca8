// The link of a container (timeline, mixer, track, group, clip) to the container
// above it, with the conversion of the parent's time into its own. The walks turn
// a timeline time into any container's time. Implemented by the containers, which
// own nothing through it; callers hold the project's read (or write) lock.
#pragma once

#include "medialib/datatypes/SafeRational.h"

namespace VtMediaLib {

class EffectTimeConverter {
public:
    virtual ~EffectTimeConverter() = default;

    // The conversions change nothing, so they may be asked through a const link.
    virtual SafeRational parentTimeToEffectTime(SafeRational parentTime) const = 0;
    // The same moment in this container's own time.
    virtual SafeRational parentTimeToThisTime(SafeRational parentTime) const = 0;
    // As parentTimeToThisTime, limited to the container's own extent where it has one.
    virtual SafeRational clippingParentTimeToThisTime(SafeRational parentTime) const = 0;
    // The parent's converter (not owned), or null at the top of a chain.
    virtual EffectTimeConverter* timeConverterParent() const = 0;
    virtual void setTimeConverterParent(EffectTimeConverter* parent) = 0;

    // The time of `converter`'s container for a global time: every converter from
    // the outermost one inwards applies its step, the outermost one's included.
    // A null converter gives the time back unchanged.
    static SafeRational recursiveFromGlobalToParametricTime(EffectTimeConverter const* converter,
                                                            SafeRational globalTime);
    // The same walk with the clipping step at every level.
    static SafeRational clippingRecursiveFromGlobalToParametricTime(EffectTimeConverter const* converter,
                                                                    SafeRational globalTime);
};

} // namespace VtMediaLib

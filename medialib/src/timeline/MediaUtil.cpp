/*
 * Computes edited track ranges as new values without touching a clip, compares clips for linking,
 * and hands parameter transforms to EdgeModUtil with a range that starts at 0.
 */
#include "medialib/timeline/MediaUtil.h"

#include "medialib/edgemods/EdgeModUtil.h"
#include "medialib/timeline/Media.h"

namespace VtMediaLib {

Range<long long> MediaUtil::trackRangeWithMove(Range<long long> const& trackRange, long long offset) {
    return Range<long long>(trackRange.start() + offset, trackRange.duration());
}

Range<long long> MediaUtil::trackRangeWithTrimStart(Range<long long> const& trackRange, long long offset) {
    // Start 100, duration 50 and offset 10 give start 110, duration 40: the end stays at 150. A
    // negative offset lengthens the clip to the left.
    return Range<long long>(trackRange.start() + offset, trackRange.duration() - offset);
}

Range<long long> MediaUtil::trackRangeWithTrimEnd(Range<long long> const& trackRange, long long offset) {
    // A positive offset cuts inward from the end: start 100, duration 50 and offset 10 give
    // duration 40, so the end moves from 150 to 140.
    return Range<long long>(trackRange.start(), trackRange.duration() - offset);
}

bool MediaUtil::areLinkable(Media const* a, std::shared_ptr<Media const> const& b) {
    if (a == b.get())
        return false;
    if (a->isLinkedWith(b))
        return false;
    Range<long long> const trackA = a->trackRange();
    Range<long long> const trackB = b->trackRange();
    if (trackA.start() != trackB.start() || trackA.duration() != trackB.duration())
        return false;
    Range<double> const mediaA = a->mediaRange();
    Range<double> const mediaB = b->mediaRange();
    // The doubles are compared exactly, with no tolerance, so ranges that differ only by rounding
    // do not match.
    return mediaA.start() == mediaB.start() && mediaA.duration() == mediaB.duration();
}

double MediaUtil::doubleParametricTransform(Media const* media, EdgeModifiable const* edgeModifiable,
                                            std::shared_ptr<ParameterInterface const> const& parameter,
                                            double value, SafeRational time) {
    Range<long long> const range(0, media->trackRange().duration());
    return EdgeModUtil::doubleParametricTransform(edgeModifiable, range, parameter, value, time);
}

} // namespace VtMediaLib

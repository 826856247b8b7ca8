/*
 * Supplies the stretch and the trim tests that derived editors can share, and leaves moves, trims
 * and limits to them. Track length is treated as media length times scalar, so the tests divide a
 * trimmed track length by the scalar and compare the result with the clip's bounds. Values very
 * near a bound are snapped to it first.
 */
#include "medialib/timeline/RationalMediaEditor.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"

#include <limits>

namespace VtMediaLib {

SafeRational const RationalMediaEditor::tolerance(1, 100000000);

SafeRational RationalMediaEditor::stretch(SafeRational factor, TrackRange& trackRange, MediaRange&,
                                          SafeRational& scalar) {
    SafeRational const newScalar = media->findRationalScalar(factor);
    // Dividing by the old scalar gives the media length, which the new scalar turns into ticks: 10
    // ticks going from scalar 1 to 3/2 become 15.
    SafeRational const x = RationalUtil::Round(SafeRational(trackRange.duration()) / scalar * newScalar);
    long long const n = RationalUtil::toVtTime(x);
    // Thrown before either assignment, so a refused stretch leaves duration and scalar as they
    // were.
    if (n <= 0)
        throw ValueException<double>("invalid duration after media stretch (<=0)",
                                     RationalUtil::toDouble(factor));
    trackRange.setDuration(n);
    scalar = newScalar;
    return newScalar;
}

bool RationalMediaEditor::almostNumber(SafeRational a, SafeRational b, SafeRational tol) const {
    return abs(a - b) < tol;
}

SafeRational RationalMediaEditor::roundIfClose(SafeRational target, SafeRational value,
                                               SafeRational tol) const {
    return almostNumber(target, value, tol) ? target : value;
}

// With 50 of media at scalar 2, a track cut to 80 ticks gives 50 - 40 = 10; one extended to 120
// gives -10.
SafeRational RationalMediaEditor::stretchOffset(long long trackDuration, SafeRational mediaDuration,
                                                SafeRational scalar) const {
    return mediaDuration - SafeRational(trackDuration) / scalar;
}

bool RationalMediaEditor::validMediaStartWithTrimOffset(long long offset) const {
    Range<long long> const track = media->trackRange();
    Range<SafeRational> const range = media->rationalMediaRange();
    SafeRational const minStart = media->minRationalMediaStart();
    SafeRational const maxEnd = media->maxRationalMediaEnd();
    SafeRational const off =
        stretchOffset(track.duration() - offset, range.duration(), media->rationalScalar());
    SafeRational const newStart = range.start() + off;
    if (roundIfClose(minStart, newStart, tolerance) < minStart)
        return false;
    // A numerator at either end of the long long range marks an open end, so no upper test
    // applies.
    if (maxEnd.numerator() == std::numeric_limits<long long>::max() ||
        maxEnd.numerator() == std::numeric_limits<long long>::min())
        return true;
    // The start must stay before the end: one that reaches it, or comes within the tolerance, is
    // refused.
    return !(roundIfClose(maxEnd, newStart, tolerance) >= maxEnd);
}

bool RationalMediaEditor::validMediaDurationWithTrimOffset(long long offset) const {
    Range<long long> const track = media->trackRange();
    if (track.duration() - offset < 0)
        return false;
    Range<SafeRational> const range = media->rationalMediaRange();
    SafeRational const off =
        stretchOffset(track.duration() - offset, range.duration(), media->rationalScalar());
    // This equals the new track length divided by the scalar, so trimming to exactly zero ticks
    // passes the first test but fails the next one.
    SafeRational const newDuration = range.duration() - off;
    if (roundIfClose(SafeRational(0), newDuration, tolerance) <= SafeRational(0))
        return false;
    SafeRational const available = media->maxRationalMediaEnd() - media->minRationalMediaStart();
    return !(roundIfClose(available, newDuration, tolerance) > available);
}

} // namespace VtMediaLib

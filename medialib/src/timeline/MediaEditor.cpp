/*
 * Rescales a clip's track duration in doubles and tests whether a trim keeps the media start and
 * duration within limits. stretch() works on the caller's values, while the trim tests read the
 * current ones from media. Differences below tolerance count as equal through roundIfClose().
 */
#include "medialib/timeline/MediaEditor.h"

#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"

#include <cmath>
#include <cstdint>

namespace VtMediaLib {

double MediaEditor::stretch(double factor, TrackRange& trackRange, MediaRange&, double& scalar) {
    double const newScalar = media->findScalar(factor);
    // Dividing by the old scalar gives media ticks: 300 track ticks at 1.5 are 200, and a new
    // scalar of 2 makes 400.
    double const x = static_cast<double>(trackRange.duration()) / scalar * newScalar;
    auto const n = static_cast<std::int32_t>(std::fmod(x, 1.0) >= 0.5 ? std::ceil(x) : std::floor(x));
    // Thrown before trackRange or scalar changes, so both keep their old values.
    if (n <= 0)
        throw ValueException<double>("invalid duration after media stretch (<=0)", factor);
    trackRange.setDuration(n);
    scalar = factor == 1.0 ? 1.0 : newScalar;
    return scalar;
}

bool MediaEditor::almostNumber(double a, double b, double tol) const {
    return std::fabs(a - b) < tol;
}

double MediaEditor::roundIfClose(double target, double value, double tol) const {
    return almostNumber(target, value, tol) ? target : value;
}

// Media ticks lost at the given track duration: 200 media ticks, 300 track ticks and scalar 2 give
// 200 - 150 = 50. Negative when the clip grows.
double MediaEditor::stretchOffset(long long trackDuration, double mediaDuration, double scalar) const {
    return mediaDuration - static_cast<double>(trackDuration) / scalar;
}

bool MediaEditor::validMediaStartWithTrimOffset(long long offset) const {
    Range<long long> const track = media->trackRange();
    Range<double> const range = media->mediaRange();
    double const minStart = media->minMediaStart();
    double const maxEnd = media->maxMediaEnd();
    double const newStart =
        range.start() + stretchOffset(track.duration() - offset, range.duration(), media->scalar());
    if (roundIfClose(minStart, newStart, tolerance) < minStart)
        return false;
    // A start at maxEnd would leave no media to show.
    return !(roundIfClose(maxEnd, newStart, tolerance) >= maxEnd);
}

bool MediaEditor::validMediaDurationWithTrimOffset(long long offset) const {
    Range<long long> const track = media->trackRange();
    if (track.duration() - offset < 0)
        return false;
    Range<double> const range = media->mediaRange();
    double const newDuration =
        range.duration() - stretchOffset(track.duration() - offset, range.duration(), media->scalar());
    if (roundIfClose(0.0, newDuration, tolerance) <= 0.0)
        return false;
    double const maxEnd = media->maxMediaEnd();
    return !(roundIfClose(maxEnd, newDuration, tolerance) > maxEnd);
}

} // namespace VtMediaLib

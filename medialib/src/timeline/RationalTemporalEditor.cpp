/*
 * Translates trims given in whole track units into exact media time through the clip's speed,
 * where track duration equals media duration times scalar. Each trim tests the offset before
 * touching a range, then derives the media duration from the new track duration and snaps it to
 * the media's bounds. The two limits tell how far an edge can be pulled outwards, as negative
 * offsets.
 */
#include "medialib/timeline/RationalTemporalEditor.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaState.h"

#include <limits>

namespace VtMediaLib {

void RationalTemporalEditor::move(long long offset, TrackRange& trackRange, MediaRange&) {
    trackRange.setStart(trackRange.start() + offset);
}

// A positive offset cuts and a negative one uncovers media; the track end stays put because start
// and duration change by opposite amounts. At scalar 2, a track of 100 over media 10 to 60,
// trimmed by 20, becomes a track of 80 over media 20 to 60.
void RationalTemporalEditor::trimStart(long long offset, TrackRange& trackRange, MediaRange& mediaRange) {
    if (!validMediaStartWithTrimOffset(offset) || !validMediaDurationWithTrimOffset(offset))
        throw ValueException<long long>("invalid media trim start offset", offset);
    SafeRational const minStart = media->minRationalMediaStart();
    SafeRational const available = media->maxRationalMediaEnd() - minStart;
    SafeRational const scalar = media->rationalScalar();
    trackRange.setStart(trackRange.start() + offset);
    trackRange.setDuration(trackRange.duration() - offset);
    SafeRational const oldDuration = mediaRange.duration();
    // Computed from the whole new track duration, not from the offset, so both durations keep the
    // ratio of the scalar.
    mediaRange.setDuration(roundIfClose(available, SafeRational(trackRange.duration()) / scalar, tolerance));
    // The media end stays where it was, but for the snapping.
    mediaRange.setStart(
        roundIfClose(minStart, mediaRange.start() + (oldDuration - mediaRange.duration()), tolerance));
}

bool RationalTemporalEditor::validTrimStart(long long offset, TrackRange const&, MediaRange const&) const {
    return validMediaStartWithTrimOffset(offset) && validMediaDurationWithTrimOffset(offset);
}

void RationalTemporalEditor::trimEnd(long long offset, TrackRange& trackRange, MediaRange& mediaRange) {
    if (!validMediaDurationWithTrimOffset(offset))
        throw ValueException<long long>("invalid media trim end offset", offset);
    SafeRational const available = media->maxRationalMediaEnd() - media->minRationalMediaStart();
    SafeRational const scalar = media->rationalScalar();
    trackRange.setDuration(trackRange.duration() - offset);
    mediaRange.setDuration(roundIfClose(available, SafeRational(trackRange.duration()) / scalar, tolerance));
}

bool RationalTemporalEditor::validTrimEnd(long long offset, TrackRange const&, MediaRange const&) const {
    return validMediaDurationWithTrimOffset(offset);
}

// Flooring keeps the last whole track unit that fits: 9.75 of media left at scalar 2 is 19.5 of
// track, so the limit is -19.
long long RationalTemporalEditor::trimEndLimit(TrackRange const&, MediaRange const& mediaRange,
                                               SafeRational scalar, SafeRational maxMediaEnd) const {
    // The largest long long stands for media without an end; it is caught before the arithmetic,
    // where scaling could exceed the range.
    if (maxMediaEnd == SafeRational(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::min();
    return -RationalUtil::toVtTime(RationalUtil::Floor(scalar * (maxMediaEnd - mediaRange.end())));
}

long long RationalTemporalEditor::trimStartLimit(TrackRange const&, MediaRange const& mediaRange,
                                                 SafeRational scalar, SafeRational minMediaStart) const {
    if (minMediaStart == SafeRational(std::numeric_limits<long long>::min()))
        return std::numeric_limits<long long>::min();
    return -RationalUtil::toVtTime(RationalUtil::Floor((mediaRange.start() - minMediaStart) * scalar));
}

void RationalTemporalEditor::restoreState(TrackRange& trackRange, MediaRange& mediaRange,
                                          SafeRational& scalar, SafeRational minMediaStart,
                                          SafeRational maxMediaEnd,
                                          std::shared_ptr<MediaState const> const& state) {
    if (state->mediaRange.start() < minMediaStart)
        throw ValueException<SafeRational>("restored mediaRange start is less than minimum",
                                           state->mediaRange.start());
    if (state->mediaRange.end() > maxMediaEnd)
        throw ValueException<SafeRational>("restored mediaRange end is greater than maximum",
                                           state->mediaRange.end());
    // Rounded because the track counts whole units while media time is exact: media of 100/3 at
    // scalar 1 fits a track of 33.
    if (RationalUtil::toVtTime(RationalUtil::Round(state->mediaRange.duration() * state->scalar)) !=
        state->trackRange.duration())
        throw ValueException<SafeRational>("restored scalar is inconsistent with restored ranges",
                                           state->scalar);
    // Assigned only after the three checks, so a throw leaves the caller's values as they were.
    trackRange = state->trackRange;
    mediaRange = state->mediaRange;
    scalar = state->scalar;
}

} // namespace VtMediaLib

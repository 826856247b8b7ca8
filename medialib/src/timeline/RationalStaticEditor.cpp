/*
 * Edits a clip whose media range stays put: moves and trims change only the track range, with no
 * bound on how far a trim may go. Start trims are also added up in media time in a sum that
 * belongs to the clip and is reached by pointer; when that pointer is null, no sum is kept. A
 * restore puts back the ranges, the scalar and, where the state carries it, the sum.
 */
#include "medialib/timeline/RationalStaticEditor.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/StaticMediaState.h"

#include <limits>

namespace VtMediaLib {

void RationalStaticEditor::move(long long offset, TrackRange& trackRange, MediaRange&) {
    trackRange.setStart(trackRange.start() + offset);
}

void RationalStaticEditor::trimStart(long long offset, TrackRange& trackRange, MediaRange&) {
    // The scalar is read before anything changes, so that nothing changes if the read fails.
    SafeRational const scalar = media->rationalScalar();
    // Start and duration change by opposite amounts, so the track end stays fixed. Trimming 20
    // from start 100, duration 250 at scalar 2 gives 120 and 230 and adds 10 to the sum.
    trackRange.setStart(trackRange.start() + offset);
    trackRange.setDuration(trackRange.duration() - offset);
    if (m_trimStartSum)
        *m_trimStartSum = *m_trimStartSum + RationalTime(SafeRational(offset) / scalar);
}

bool RationalStaticEditor::validTrimStart(long long, TrackRange const&, MediaRange const&) const {
    return true;
}

void RationalStaticEditor::trimEnd(long long offset, TrackRange& trackRange, MediaRange&) {
    trackRange.setDuration(trackRange.duration() - offset);
}

bool RationalStaticEditor::validTrimEnd(long long, TrackRange const&, MediaRange const&) const {
    return true;
}

// Callers should compare with this value before calculating with it, since negating it overflows.
long long RationalStaticEditor::trimEndLimit(TrackRange const&, MediaRange const&, SafeRational,
                                             SafeRational) const {
    return std::numeric_limits<long long>::min();
}

long long RationalStaticEditor::trimStartLimit(TrackRange const&, MediaRange const&, SafeRational,
                                               SafeRational) const {
    return std::numeric_limits<long long>::min();
}

void RationalStaticEditor::restoreState(TrackRange& trackRange, MediaRange& mediaRange, SafeRational& scalar,
                                        SafeRational, SafeRational,
                                        std::shared_ptr<MediaState const> const& state) {
    trackRange = state->trackRange;
    mediaRange = state->mediaRange;
    scalar = state->scalar;
    // A state of another kind leaves the sum unchanged. The state pointer itself must not be null.
    if (m_trimStartSum)
        if (auto const* staticState = dynamic_cast<StaticMediaState const*>(state.get()))
            *m_trimStartSum = staticState->trimStartSum;
}

} // namespace VtMediaLib

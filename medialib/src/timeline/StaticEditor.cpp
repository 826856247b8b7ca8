/*
 * Changes clip timing by plain arithmetic on the track range, without checking the offset or
 * touching the media range; a start trim also reports its offset into the counter, if there is
 * one.
 */
#include "medialib/timeline/StaticEditor.h"

#include <limits>

namespace VtMediaLib {

void StaticEditor::move(long long offset, TrackRange& trackRange, MediaRange&) {
    trackRange.setStart(trackRange.start() + offset);
}

// Start and duration change by opposite amounts, so the clip's end stays put: start 100, duration
// 50, trimmed by 10 gives start 110, duration 40, end still 150.
void StaticEditor::trimStart(long long offset, TrackRange& trackRange, MediaRange&) {
    trackRange.setStart(trackRange.start() + offset);
    trackRange.setDuration(trackRange.duration() - offset);
    if (m_trimStartSum)
        *m_trimStartSum += offset;
}

bool StaticEditor::validTrimStart(long long, TrackRange const&, MediaRange const&) const {
    return true;
}

void StaticEditor::trimEnd(long long offset, TrackRange& trackRange, MediaRange&) {
    trackRange.setDuration(trackRange.duration() - offset);
}

bool StaticEditor::validTrimEnd(long long, TrackRange const&, MediaRange const&) const {
    return true;
}

// The lowest long long stands for "no limit"; callers must not negate it, as that overflows.
long long StaticEditor::trimEndLimit(TrackRange const&, MediaRange const&, double, double) const {
    return std::numeric_limits<long long>::min();
}

long long StaticEditor::trimStartLimit(TrackRange const&, MediaRange const&, double, double) const {
    return std::numeric_limits<long long>::min();
}

} // namespace VtMediaLib

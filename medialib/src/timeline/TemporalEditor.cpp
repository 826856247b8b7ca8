/*
 * Keeps a clip's track range in ticks and its media range in step while the clip is moved or
 * trimmed. The track range is changed first, and the media duration is then derived from it
 * through the clip's scalar.
 */
#include "medialib/timeline/TemporalEditor.h"

#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"

#include <cmath>

namespace VtMediaLib {

void TemporalEditor::move(long long offset, TrackRange& trackRange, MediaRange&) {
    trackRange.setStart(trackRange.start() + offset);
}

void TemporalEditor::trimStart(long long offset, TrackRange& trackRange, MediaRange& mediaRange) {
    // A start trim shifts the media start as well as the length, so both are checked, and before
    // anything is written: a refused trim leaves both ranges as they were.
    if (!validMediaStartWithTrimOffset(offset) || !validMediaDurationWithTrimOffset(offset))
        throw ValueException<long long>("invalid media trim start offset", offset);
    double const maxEnd = media->maxMediaEnd();
    double const scalar = media->scalar();
    trackRange.setStart(trackRange.start() + offset);
    trackRange.setDuration(trackRange.duration() - offset);
    double const oldDuration = mediaRange.duration();
    mediaRange.setDuration(
        roundIfClose(maxEnd, static_cast<double>(trackRange.duration()) / scalar, tolerance));
    // The start moves by what the duration lost, which holds the media end still. With scalar 2,
    // media start 10 and duration 50, trimming 100 track ticks by 20 gives duration 40 and start
    // 20; the end stays 60.
    mediaRange.setStart(
        roundIfClose(0.0, mediaRange.start() + (oldDuration - mediaRange.duration()), tolerance));
}

bool TemporalEditor::validTrimStart(long long offset, TrackRange const&, MediaRange const&) const {
    return validMediaStartWithTrimOffset(offset) && validMediaDurationWithTrimOffset(offset);
}

void TemporalEditor::trimEnd(long long offset, TrackRange& trackRange, MediaRange& mediaRange) {
    if (!validMediaDurationWithTrimOffset(offset))
        throw ValueException<long long>("invalid media trim end offset", offset);
    double const maxEnd = media->maxMediaEnd();
    double const scalar = media->scalar();
    trackRange.setDuration(trackRange.duration() - offset);
    mediaRange.setDuration(
        roundIfClose(maxEnd, static_cast<double>(trackRange.duration()) / scalar, tolerance));
}

bool TemporalEditor::validTrimEnd(long long offset, TrackRange const&, MediaRange const&) const {
    return validMediaDurationWithTrimOffset(offset);
}

long long TemporalEditor::trimEndLimit(TrackRange const&, MediaRange const& mediaRange, double scalar,
                                       double maxMediaEnd) const {
    // Limits are negative because a negative offset lengthens the clip. Rounding down before the
    // sign change keeps within the media: 10 units left at scalar 2.55 are 25.5 ticks, so the
    // limit is -25.
    return static_cast<long long>(-std::floor((maxMediaEnd - mediaRange.end()) * scalar));
}

long long TemporalEditor::trimStartLimit(TrackRange const&, MediaRange const& mediaRange, double scalar,
                                         double minMediaStart) const {
    return static_cast<long long>(-std::floor((mediaRange.start() - minMediaStart) * scalar));
}

} // namespace VtMediaLib

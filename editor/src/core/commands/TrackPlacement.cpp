/*
 * Offers two checks that leave the model unchanged: one answers whether a track has room, the
 * other throws when a range falls outside what a project can hold.
 */
#include "editor/core/commands/TrackPlacement.h"

#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <climits>
#include <string>

namespace VtEditor {

bool isTrackFree(VtMediaLib::Track const& track, VtMediaLib::Range<long long> const& range) {
    // The typed null pointer names no clip to ignore.
    return track.mediasIntersectingRange(range, std::shared_ptr<VtMediaLib::Media const>())->empty();
}

// The end is clamped for the report alone: a start of LLONG_MAX - 5 with duration 10 would
// overflow, so LLONG_MAX is given, both in the message and as the exception's value.
void requireSavableRange(VtMediaLib::Range<long long> const& range) {
    namespace Ranges = VtMediaLib::DocumentRanges;
    if (Ranges::liesOnTimeline(range.start(), range.duration()))
        return;
    // Worked out without overflow: the two may each lie anywhere a long long reaches.
    long long const end = range.duration() > 0 && range.start() > LLONG_MAX - range.duration()
                              ? LLONG_MAX
                              : range.start() + range.duration();
    throw VtMediaLib::ValueException<long long>(
        "The clips would lie from tick " + std::to_string(range.start()) + " to tick " + std::to_string(end) +
            ", but a project holds ticks 0 to " + std::to_string(Ranges::lastTick) +
            " only: they would not open again once saved.",
        end);
}

} // namespace VtEditor

#include "editor/core/commands/TrackPlacement.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

bool isTrackFree(VtMediaLib::Track const& track, VtMediaLib::Range<long long> const& range) {
    return track.mediasIntersectingRange(range, std::shared_ptr<VtMediaLib::Media const>())->empty();
}

} // namespace VtEditor

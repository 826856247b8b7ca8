/*
 * Answers whether a region touches any clip, asking its tracks in turn and stopping at the first
 * hit.
 */
#include "editor/core/selection/SelectedRegion.h"

#include "medialib/timeline/Track.h"

namespace VtEditor {

bool SelectedRegion::isEmpty() const {
    VtMediaLib::Range<long long> const span = range();
    for (TrackPtr const& track : m_tracks) {
        if (!track->mediasIntersectingRange(span, std::shared_ptr<VtMediaLib::Media const>())->empty())
            return false;
    }
    return true;
}

} // namespace VtEditor

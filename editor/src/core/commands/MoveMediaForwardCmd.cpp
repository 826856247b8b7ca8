/*
 * Picks the track for a one-step move towards higher indexes. Tracks are recorded before the
 * removal, and destinations are searched afterwards among the clips that stay. Unlike the backward
 * move, this search can itself add a track as a step, so the mixer may grow before any clip is
 * placed.
 */
#include "editor/core/commands/MoveMediaForwardCmd.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

MoveMediaForwardCmd::MoveMediaForwardCmd(MediaList medias, std::shared_ptr<Mixer const> mixer)
    : MoveMediaInZOrderCmd("MoveMediaForwardCmd", std::move(medias), std::move(mixer)) {}

std::shared_ptr<MoveMediaForwardCmd> MoveMediaForwardCmd::create(MediaList medias,
                                                                 std::shared_ptr<Mixer const> mixer) {
    return std::make_shared<MoveMediaForwardCmd>(std::move(medias), std::move(mixer));
}

MoveMediaForwardCmd* MoveMediaForwardCmd::clone() const {
    return new MoveMediaForwardCmd(*this);
}

void MoveMediaForwardCmd::sortMedia() {
    sortMediaByAscendingTrackOrder();
}

void MoveMediaForwardCmd::preMediaRemovalProcessing(MediaList const& medias,
                                                    std::shared_ptr<Mixer const> const&) {
    recordTracks(medias, m_formerTracks);
}

void MoveMediaForwardCmd::preMediaPlacementProcessing(MediaList const& medias,
                                                      std::shared_ptr<Mixer const> const& mixer) {
    for (auto const& media : medias) {
        auto const former = m_formerTracks[media];
        auto& destination = m_destinations[media];
        destination = former;
        if (!former)
            continue;
        // Read again for each clip, since an earlier one may have appended a track.
        int const count = mixer->numTracks();
        for (int k = mixer->indexForTrack(former) + 1; k < count; ++k) {
            if (!holdsOverlap(*mixer->trackAtIndex(k), *media))
                continue;
            // The destination is the track above the overlap, so one must exist there. With three
            // tracks and the overlap on track 2, a fourth is appended and track 3 becomes the
            // destination; a later clip with the same overlap finds it and appends nothing.
            if (k == count - 1)
                newTrack(mixer, -1);
            destination = mixer->trackAtIndex(k + 1);
            break;
        }
    }
}

int MoveMediaForwardCmd::indexForMedia(std::shared_ptr<Media const> const& media,
                                       std::shared_ptr<Mixer const> const& mixer) {
    return indexOfFreeDestination(media, m_destinations[media], mixer);
}
} // namespace VtEditor

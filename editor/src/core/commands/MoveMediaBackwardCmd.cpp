/*
 * Picks the track for a one-step move towards lower indexes. The base class calls the hooks in a
 * fixed order: tracks are recorded while the clips still lie on them, destinations are worked out
 * once all moved clips are off, and placing then looks those up. Because of that, clips that move
 * together do not count as obstacles for one another when destinations are chosen.
 */
#include "editor/core/commands/MoveMediaBackwardCmd.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

MoveMediaBackwardCmd::MoveMediaBackwardCmd(MediaList medias, std::shared_ptr<Mixer const> mixer)
    : MoveMediaInZOrderCmd("MoveMediaBackwardCmd", std::move(medias), std::move(mixer)) {}

std::shared_ptr<MoveMediaBackwardCmd> MoveMediaBackwardCmd::create(MediaList medias,
                                                                   std::shared_ptr<Mixer const> mixer) {
    return std::make_shared<MoveMediaBackwardCmd>(std::move(medias), std::move(mixer));
}

MoveMediaBackwardCmd* MoveMediaBackwardCmd::clone() const {
    return new MoveMediaBackwardCmd(*this);
}

void MoveMediaBackwardCmd::sortMedia() {
    sortMediaByDescendingTrackOrder();
}

void MoveMediaBackwardCmd::preMediaRemovalProcessing(MediaList const& medias,
                                                     std::shared_ptr<Mixer const> const&) {
    recordTracks(medias, m_formerTracks);
}

void MoveMediaBackwardCmd::preMediaPlacementProcessing(MediaList const& medias,
                                                       std::shared_ptr<Mixer const> const& mixer) {
    for (auto const& media : medias) {
        auto const former = m_formerTracks[media];
        auto& destination = m_destinations[media];
        destination = former;
        // A clip without a former track keeps a null destination, which indexOfFreeDestination
        // rejects with an exception.
        if (!former)
            continue;
        // The destination is the overlapping clip's own track: placing inserts a new track below it.
        for (int k = mixer->indexForTrack(former) - 1; k >= 0; --k) {
            // The nearest overlap wins. From track 4, with overlaps on tracks 2 and 0, the
            // destination is track 2; placing inserts a track at index 2 and the overlapping
            // clip's track becomes 3.
            if (holdsOverlap(*mixer->trackAtIndex(k), *media)) {
                destination = mixer->trackAtIndex(k);
                break;
            }
        }
    }
}

int MoveMediaBackwardCmd::indexForMedia(std::shared_ptr<Media const> const& media,
                                        std::shared_ptr<Mixer const> const& mixer) {
    return indexOfFreeDestination(media, m_destinations[media], mixer);
}
} // namespace VtEditor

/*
 * Supplies two choices to the z-order base command: the order in which the clips are handled, and
 * the track index for each clip, adding a top track when that index does not exist yet.
 */
#include "editor/core/commands/MoveMediaToFrontCmd.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

MoveMediaToFrontCmd::MoveMediaToFrontCmd(MediaList medias, std::shared_ptr<Mixer const> mixer)
    : MoveMediaInZOrderCmd("MoveMediaToFrontCmd", std::move(medias), std::move(mixer)) {}

std::shared_ptr<MoveMediaToFrontCmd> MoveMediaToFrontCmd::create(MediaList medias,
                                                                 std::shared_ptr<Mixer const> mixer) {
    return std::make_shared<MoveMediaToFrontCmd>(std::move(medias), std::move(mixer));
}

MoveMediaToFrontCmd* MoveMediaToFrontCmd::clone() const {
    return new MoveMediaToFrontCmd(*this);
}

void MoveMediaToFrontCmd::sortMedia() {
    sortMediaByAscendingTrackOrder();
}

int MoveMediaToFrontCmd::indexForMedia(std::shared_ptr<Media const> const& media,
                                       std::shared_ptr<Mixer const> const& mixer) {
    int const count = mixer->numTracks();
    int index = 0;
    // The scan runs from the top down, so the first hit is the highest overlap. With four tracks,
    // an overlap on track 1 gives index 2.
    for (int k = count - 1; k >= 0; --k) {
        if (holdsOverlap(*mixer->trackAtIndex(k), *media)) {
            index = k + 1;
            break;
        }
    }
    // True when the top track overlaps, and also for a mixer without tracks, where both are 0.
    if (index == count)
        newTrack(mixer, -1);
    return index;
}
} // namespace VtEditor

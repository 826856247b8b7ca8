/*
 * Places each clip just under the lowest track that holds something overlapping it, adding a
 * bottom track when there is no room beneath. Clips placed earlier in the run count as overlaps
 * too, so the search is made anew for each clip.
 */
#include "editor/core/commands/MoveMediaToBackCmd.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

MoveMediaToBackCmd::MoveMediaToBackCmd(MediaList medias, std::shared_ptr<Mixer const> mixer)
    : MoveMediaInZOrderCmd("MoveMediaToBackCmd", std::move(medias), std::move(mixer)) {}

std::shared_ptr<MoveMediaToBackCmd> MoveMediaToBackCmd::create(MediaList medias,
                                                               std::shared_ptr<Mixer const> mixer) {
    return std::make_shared<MoveMediaToBackCmd>(std::move(medias), std::move(mixer));
}

MoveMediaToBackCmd* MoveMediaToBackCmd::clone() const {
    return new MoveMediaToBackCmd(*this);
}

// Higher clips are placed first, so a lower one that overlaps them ends up beneath them and their
// order is kept.
void MoveMediaToBackCmd::sortMedia() {
    sortMediaByDescendingTrackOrder();
}

int MoveMediaToBackCmd::indexForMedia(std::shared_ptr<Media const> const& media,
                                      std::shared_ptr<Mixer const> const& mixer) {
    int const count = mixer->numTracks();
    // Without any overlap the clip goes onto the top track.
    int index = count - 1;
    for (int k = 0; k < count; ++k) {
        if (holdsOverlap(*mixer->trackAtIndex(k), *media)) {
            // The scan runs upwards, so the track below the first hit is free: an overlap on track
            // 2 gives 1, and one on track 0 gives -1, which leads to a new track at index 0.
            index = k - 1;
            break;
        }
    }
    if (index < 0) {
        newTrack(mixer, 0);
        index = 0;
    }
    return index;
}
} // namespace VtEditor

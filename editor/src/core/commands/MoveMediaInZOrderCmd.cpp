/*
 * Runs the shared sequence of the stacking-order moves: sort, prepare, take every clip off,
 * prepare again, then place the clips one by one. Subclasses fill in the sort, the two
 * preparations and the choice of index. Anything that depends on a clip's present track belongs
 * before the removal, and anything that must see the tracks without the moved clips belongs after
 * it. Tracks can be inserted between placements, so indexes are looked up afresh for each clip.
 */
#include "editor/core/commands/MoveMediaInZOrderCmd.h"

#include "editor/core/commands/RemoveMediaAloneCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

MoveMediaInZOrderCmd::MoveMediaInZOrderCmd(char const* className, MediaList medias,
                                           std::shared_ptr<Mixer const> mixer)
    : EditorMultiCommand(className), m_medias(std::move(medias)), m_mixer(std::move(mixer)) {}

void MoveMediaInZOrderCmd::executeCommands(CommandHandler const*) {
    // Sorting reads parent tracks, so it has to come before the removal; it reorders the command's
    // own list.
    sortMedia();
    preMediaRemovalProcessing(m_medias, m_mixer);
    for (auto const& media : m_medias) {
        if (auto const track = media->parentTrack().lock())
            execute(RemoveMediaAloneCmd::create(media));
    }
    preMediaPlacementProcessing(m_medias, m_mixer);
    for (auto const& media : m_medias) {
        // A clip that already has a track again is skipped, for example one that is in the list
        // twice.
        if (media->parentTrack().lock())
            continue;
        // The index is settled first because finding it may insert a track; only then is the track
        // at that index fetched.
        int const index = indexForMedia(media, m_mixer);
        execute(AddMediaCmd::create(m_mixer->trackAtIndex(index), media, media->trackRange().start()));
    }
}

void MoveMediaInZOrderCmd::preMediaRemovalProcessing(MediaList const&, std::shared_ptr<Mixer const> const&) {}

void MoveMediaInZOrderCmd::preMediaPlacementProcessing(MediaList const&,
                                                       std::shared_ptr<Mixer const> const&) {}

void MoveMediaInZOrderCmd::sortMediaByAscendingTrackOrder() {
    // std::list::sort is stable.
    m_medias.sort([this](auto const& a, auto const& b) {
        return m_mixer->indexForTrack(a->parentTrack().lock()) <
               m_mixer->indexForTrack(b->parentTrack().lock());
    });
}

void MoveMediaInZOrderCmd::sortMediaByDescendingTrackOrder() {
    m_medias.sort([this](auto const& a, auto const& b) {
        return m_mixer->indexForTrack(a->parentTrack().lock()) >
               m_mixer->indexForTrack(b->parentTrack().lock());
    });
}

// The range is the clip's own, still readable while the clip is off its track. The empty pointer
// names no clip to leave out.
bool MoveMediaInZOrderCmd::holdsOverlap(Track const& track, Media const& media) {
    return !track.mediasIntersectingRange(media.trackRange(), std::shared_ptr<Media const>())->empty();
}

// A clip on no track is entered with a null track.
void MoveMediaInZOrderCmd::recordTracks(MediaList const& medias, MediaTrackMap& tracks) {
    for (auto const& media : medias)
        tracks[media] = media->parentTrack().lock();
}

int MoveMediaInZOrderCmd::indexOfFreeDestination(std::shared_ptr<Media const> const& media,
                                                 std::shared_ptr<Track const> const& destination,
                                                 std::shared_ptr<Mixer const> const& mixer) {
    if (!destination)
        throw std::runtime_error("a clip to move in the stacking order lies on no track");
    int const index = mixer->indexForTrack(destination);
    // The new track takes over the index and pushes the destination up by one. If the destination
    // is track 2 and is taken, the clip goes onto the new track 2 and the old one becomes 3, so
    // the returned index holds in both cases.
    if (holdsOverlap(*destination, *media))
        newTrack(mixer, index);
    return index;
}

void MoveMediaInZOrderCmd::newTrack(std::shared_ptr<Mixer const> const& mixer, int index) {
    execute(NewTrackCmd<Mixer, Track>::create(mixer, index));
}

} // namespace VtEditor

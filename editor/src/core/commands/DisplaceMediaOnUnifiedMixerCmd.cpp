/*
 * Pushes clips from track to track, depth first: before a clip moves, displaceMedia calls itself
 * to clear that clip's range on the destination track, so the farthest clips move first. All
 * levels write to the one displacement map of the caller. New tracks can shift the indices
 * meanwhile, so positions are found again from a remembered track.
 */
#include "editor/core/commands/DisplaceMediaOnUnifiedMixerCmd.h"

#include "editor/core/commands/RemoveMediaAloneCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <utility>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;

// The excluded set and the displacement map are kept as references: both must outlive the
// execution, and a clone refers to the same two.
DisplaceMediaOnUnifiedMixerCmd::DisplaceMediaOnUnifiedMixerCmd(Range<long long> const& range,
                                                               MediaPtr displacingMedia, int trackIndex,
                                                               std::shared_ptr<Mixer const> mixer,
                                                               MediaSet const& excluded,
                                                               DisplacementMap& displaced, int direction)
    : EditorMultiCommand("DisplaceMediaOnUnifiedMixerCmd"), m_range(range), m_trackIndex(trackIndex),
      m_displacingMedia(std::move(displacingMedia)), m_mixer(std::move(mixer)), m_excluded(excluded),
      m_displaced(displaced), m_direction(direction) {}

void DisplaceMediaOnUnifiedMixerCmd::executeCommands(CommandHandler const*) {
    displaceMedia(m_trackIndex, m_displacingMedia, m_excluded, m_range, m_displaced);
}

void DisplaceMediaOnUnifiedMixerCmd::displaceMedia(int trackIndex, MediaPtr const& displacingMedia,
                                                   MediaSet const& excluded, Range<long long> const& range,
                                                   DisplacementMap& displaced) {
    // Reached when clips of track 0 are pushed downwards. The new track takes index 0 and holds
    // nothing, so the call ends at the empty test below.
    if (trackIndex < 0) {
        createTracksBelowTrackZero();
        trackIndex = 0;
    }
    auto const inTheWay =
        m_mixer->trackAtIndex(static_cast<unsigned>(trackIndex))->mediasIntersectingRange(range, excluded);
    if (inTheWay->empty())
        return;
    // Makes the destination only when something has to move there. With three tracks, index 2 and
    // direction 1, 2 + 1 equals 3 and a track is added at the end.
    if (trackIndex + m_direction == m_mixer->numTracks())
        execute(NewTrackCmd<Mixer, Track>::create(m_mixer, -1));

    // Noted for all the clips before any of them moves, since the loop below takes them off their
    // tracks.
    std::vector<std::shared_ptr<Track const>> formerTracks;
    for (auto const& clip : *inTheWay)
        formerTracks.push_back(clip->parentTrack().lock());

    int current = trackIndex;
    auto former = formerTracks.begin();
    for (auto const& clip : *inTheWay) {
        // A clip pushed earlier gets only its pusher replaced: one that went from track 1 to 2 and
        // now goes on to 3 still has track 1 in the map.
        auto entry = displaced.find(clip);
        if (entry != displaced.end() && entry->second.first)
            entry->second.first = displacingMedia;
        else
            displaced[clip] = {displacingMedia, *former};
        ++former;

        // A track inserted below zero by the deeper calls shifts every index by one.
        std::shared_ptr<Track const> const remembered = m_mixer->trackAtIndex(static_cast<unsigned>(current));
        Range<long long> const clipRange = clip->trackRange();
        displaceMedia(current + m_direction, clip, excluded, clipRange, displaced);
        // Example: from track 0 with direction -1, the deeper call inserts a track at 0, the
        // remembered track is now at 1, and the clip goes to 1 - 1 = 0, the new track.
        current = m_mixer->indexForTrack(remembered);

        // A clip that is already off its track only needs adding.
        if (!clip->parentTrack().expired())
            execute(RemoveMediaAloneCmd::create(clip));
        // The deeper call passed over excluded clips, so those still in the range are taken off
        // before the clip is added.
        removeConflictingDraggedMedia(m_mixer, current + m_direction, clipRange);
        execute(AddMediaCmd::create(m_mixer->trackAtIndex(static_cast<unsigned>(current + m_direction)), clip,
                                    clipRange.start()));
    }
}

void DisplaceMediaOnUnifiedMixerCmd::createTracksBelowTrackZero() {
    execute(NewTrackCmd<Mixer, Track>::create(m_mixer, 0));
}

void DisplaceMediaOnUnifiedMixerCmd::removeConflictingDraggedMedia(std::shared_ptr<Mixer const> const& mixer,
                                                                   int trackIndex,
                                                                   Range<long long> const& range) {
    // The empty pointer exempts no clip, unlike the excluded set used in displaceMedia.
    auto const inTheWay =
        mixer->trackAtIndex(static_cast<unsigned>(trackIndex))->mediasIntersectingRange(range, MediaPtr());
    for (auto const& clip : *inTheWay)
        execute(RemoveMediaAloneCmd::create(clip));
}

DisplaceMediaOnUnifiedMixerCmd* DisplaceMediaOnUnifiedMixerCmd::clone() const {
    return new DisplaceMediaOnUnifiedMixerCmd(*this);
}

} // namespace VtEditor

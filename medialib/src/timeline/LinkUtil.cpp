/*
 * Answers questions about linked clips by following each clip's links and gathering the outcome in
 * sets. Two functions thin a set of clips or tracks down to representatives, taking them in set
 * order, and the third widens a set of tracks to those reached through links. None of them changes
 * a clip or a track.
 */
#include "medialib/timeline/LinkUtil.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

namespace VtMediaLib {

namespace {

bool linked(std::shared_ptr<Media const> const& a, std::shared_ptr<Media const> const& b) {
    return a && a->isLinkedWith(b);
}

// Whether the clips of the two tracks at the tick are linked: the first clips
// with each other, or failing that the second ones.
bool tracksHaveLinksAtTime(long long tick, Track const& candidate, Track const& kept) {
    auto const candidatePair = candidate.mediaAtTime(tick);
    auto const keptPair = kept.mediaAtTime(tick);
    // First clips are compared only with first clips and second only with second; a link running
    // across the two positions is not noticed.
    return linked(candidatePair.first, keptPair.first) || linked(candidatePair.second, keptPair.second);
}

} // namespace

void LinkUtil::minimumSetOfLinkedMedia(MediaSet const& medias, MediaSet* result) {
    MediaSet exempt;
    for (auto const& media : medias) {
        // A clip is skipped when one kept earlier is linked with it. With A and B linked and C
        // alone, A is kept and exempts B, then C is kept. Only direct links count, so a group must
        // be linked each with each to shrink to one clip.
        if (exempt.count(media) != 0)
            continue;
        result->insert(media);
        for (auto it = media->linkBegin(); it != media->linkEnd(); ++it) {
            if (auto linkedMedia = it->lock())
                exempt.insert(std::move(linkedMedia));
        }
    }
}

void LinkUtil::minimumSetOfLinkedTracks(long long tick, TrackSet const& tracks, TrackSet* result) {
    for (auto const& track : tracks) {
        bool hasLinks = false;
        // Tracks the caller had already put in the result count as kept, and so can keep others
        // out.
        for (auto const& kept : *result) {
            if (tracksHaveLinksAtTime(tick, *track, *kept)) {
                hasLinks = true;
                break;
            }
        }
        if (!hasLinks)
            result->insert(track);
    }
}

void LinkUtil::tracksAffectedByRangeWithLinks(Range<long long> const& range, TrackSet const& tracks,
                                              TrackSet* result) {
    for (auto const& track : tracks) {
        auto const medias = track->mediasIntersectingRange(range, std::shared_ptr<Media const>());
        if (medias) {
            for (auto const& media : *medias) {
                for (auto it = media->linkBegin(); it != media->linkEnd(); ++it) {
                    auto const linkedMedia = it->lock();
                    if (!linkedMedia)
                        continue;
                    // The lock fails when the linked clip has no living parent track, and the clip
                    // then adds nothing.
                    if (auto linkedTrack = linkedMedia->parentTrack().lock())
                        result->insert(std::move(linkedTrack));
                }
            }
        }
        // Done whether or not a clip meets the range, so each input track ends up in the result;
        // the set absorbs repeats.
        result->insert(track);
    }
}

} // namespace VtMediaLib

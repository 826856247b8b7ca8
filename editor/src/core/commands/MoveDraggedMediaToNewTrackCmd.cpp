/*
 * Puts dragged clips onto their target tracks and finds a new place for what lay there. First the
 * dragged clips leave their tracks, then each target range is cleared and filled, and last a work
 * list of displaced clips is walked until it is empty. That walk can displace further clips, which
 * join the end of the same list. Clips change track but keep their start time, and each change
 * runs as a nested step.
 */
#include "editor/core/commands/MoveDraggedMediaToNewTrackCmd.h"

#include "editor/core/commands/RemoveMediaAloneCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <set>

namespace VtEditor {

using namespace VtMediaLib;

// The drag records are held through copied shared pointers, but the displaced-clip list is held by
// reference: it must still exist whenever executeCommands runs, and a clone writes to the same
// list.
MoveDraggedMediaToNewTrackCmd::MoveDraggedMediaToNewTrackCmd(int trackIndex, DraggedMedia const& dragged,
                                                             std::shared_ptr<Mixer const> mixer,
                                                             DisplacedMediaList& displaced)
    : EditorMultiCommand("MoveDraggedMediaToNewTrack"), m_trackIndex(trackIndex), m_dragged(dragged),
      m_mixer(std::move(mixer)), m_displaced(displaced) {}

std::shared_ptr<MoveDraggedMediaToNewTrackCmd>
MoveDraggedMediaToNewTrackCmd::create(int trackIndex, DraggedMedia const& dragged,
                                      std::shared_ptr<Mixer const> mixer, DisplacedMediaList& displaced) {
    return std::make_shared<MoveDraggedMediaToNewTrackCmd>(trackIndex, dragged, std::move(mixer), displaced);
}

void MoveDraggedMediaToNewTrackCmd::executeCommands(CommandHandler const*) {
    if (m_dragged.empty())
        return;
    // Displaced clips travel towards the side the dragged clips came from.
    int const from = m_mixer->indexForTrack(m_dragged.front()->media->parentTrack().lock());
    // The first record alone decides the direction. A drag from track 1 to track 3 gives step -1,
    // so a clip displaced from track 3 tries track 2 first; a drag from 3 to 1 gives step 1.
    bool const upwards = from < m_trackIndex;
    int const step = upwards ? -1 : 1;

    Track::MediaList draggedList;
    // Clips that have their final place or are about to get it; the walk below must not displace
    // them.
    std::set<MediaPtr> taken;
    for (auto const& record : m_dragged) {
        draggedList.push_back(record->media);
        taken.insert(record->media);
    }
    // All dragged clips come off before any is placed. A clip that lies on no track needs no
    // removal.
    for (auto const& clip : draggedList)
        if (!clip->parentTrack().expired())
            execute(RemoveMediaAloneCmd::create(clip));

    Displacements displacements;
    for (auto const& record : m_dragged) {
        auto const track = m_mixer->trackAtIndex(static_cast<unsigned>(m_trackIndex + record->trackOffset));
        Range<long long> const range = record->media->trackRange();
        auto const inTheWay = track->mediasIntersectingRange(range, draggedList);
        for (auto const& clip : *inTheWay)
            displaceAMedia(clip, displacements);
        // Added only after the clips in the way have left the range.
        execute(AddMediaCmd::create(track, record->media, range.start()));
    }

    // Clips nearest the far end of the travel direction's start go first: when travelling down,
    // one from track 3 is handled before one from track 2. Clips of the same track keep their
    // order.
    std::stable_sort(displacements.begin(), displacements.end(), [upwards](auto const& a, auto const& b) {
        return upwards ? a.second > b.second : a.second < b.second;
    });

    // Clips displaced on the way are appended and handled later in the same walk.
    for (std::size_t i = 0; i < displacements.size(); ++i) {
        // Copied, and the loop uses an index, because displaceAMedia may append to the vector and
        // so invalidate references and iterators.
        MediaPtr const clip = displacements[i].first;
        // Marked before a place is sought, so no later clip can push this one out again. That is
        // what brings the walk to an end.
        taken.insert(clip);
        Range<long long> const range = clip->trackRange();
        int const numTracks = m_mixer->numTracks();
        int candidate = displacements[i].second + step;
        while (candidate >= 0 && candidate < numTracks) {
            auto const there = m_mixer->trackAtIndex(static_cast<unsigned>(candidate))
                                   ->mediasIntersectingRange(range, MediaPtr());
            // Only taken clips block a track; others are displaced in turn. Going down from track
            // 3 with a dragged clip in the way on track 2, the candidate becomes 1, and an untaken
            // clip there moves on to try track 0.
            if (std::none_of(there->begin(), there->end(),
                             [&](auto const& c) { return taken.count(c) != 0; }))
                break;
            candidate += step;
        }
        // Past the top a track is appended, and past the bottom one is inserted at index 0; either
        // is empty, so nothing has to be displaced.
        if (candidate >= numTracks) {
            execute(NewTrackCmd<Mixer, Track>::create(m_mixer, -1));
            candidate = m_mixer->numTracks() - 1;
        } else if (candidate < 0) {
            execute(NewTrackCmd<Mixer, Track>::create(m_mixer, 0));
            candidate = 0;
        } else {
            auto const inTheWay = m_mixer->trackAtIndex(static_cast<unsigned>(candidate))
                                      ->mediasIntersectingRange(range, MediaPtr());
            for (auto const& other : *inTheWay)
                displaceAMedia(other, displacements);
        }
        execute(AddMediaCmd::create(m_mixer->trackAtIndex(static_cast<unsigned>(candidate)), clip,
                                    range.start()));
    }
}

// Takes a clip off its track and queues it for the walk in executeCommands. The track and its
// index are read before the removal, since the clip no longer has a parent track afterwards.
void MoveDraggedMediaToNewTrackCmd::displaceAMedia(MediaPtr const& clip, Displacements& displacements) {
    auto const track = clip->parentTrack().lock();
    if (!track)
        return;
    displacements.emplace_back(clip, m_mixer->indexForTrack(track));
    // A clip listed by an earlier displacement keeps its first entry, and with it the track it
    // originally left.
    bool const listed = std::any_of(m_displaced.begin(), m_displaced.end(),
                                    [&](auto const& pair) { return pair.first == clip; });
    if (!listed)
        m_displaced.emplace_back(clip, track);
    execute(RemoveMediaAloneCmd::create(clip));
}

MoveDraggedMediaToNewTrackCmd* MoveDraggedMediaToNewTrackCmd::clone() const {
    return new MoveDraggedMediaToNewTrackCmd(*this);
}

} // namespace VtEditor

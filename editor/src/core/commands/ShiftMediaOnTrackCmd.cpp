/*
 * Clears a range on one track by pushing the clips in it to one side, recursively: clips standing
 * where the pushed ones must land are pushed first. The side-specific subclass decides the landing
 * room, the order and the amounts. Each clip's first start goes into the caller's map, which is
 * held by reference, and links taken apart on the way are made again in one step after the
 * outermost call returns.
 */
#include "editor/core/commands/ShiftMediaOnTrackCmd.h"

#include "editor/core/commands/RelinkMediaCmd.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <utility>

namespace VtEditor {

using namespace VtMediaLib;

ShiftMediaOnTrackCmd::ShiftMediaOnTrackCmd(Range<long long> const& range, int trackIndex,
                                           std::set<int> const& tracks, std::shared_ptr<Mixer const> mixer,
                                           ShiftedMediaMap& shiftedMedia)
    : EditorMultiCommand("ShiftMediaOnTrackCmd"), m_range(range), m_trackIndex(trackIndex), m_tracks(tracks),
      m_mixer(std::move(mixer)), m_shiftedMedia(shiftedMedia) {}

int ShiftMediaOnTrackCmd::indexOf(std::shared_ptr<Mixer const> const& mixer,
                                  std::shared_ptr<Track const> const& track) {
    return mixer->indexForTrack(track);
}

void ShiftMediaOnTrackCmd::executeCommands(CommandHandler const*) {
    MediaLinkRecord links;
    shiftMediaOnTrack(m_range, m_trackIndex, m_tracks, m_mixer, MediaSet(), links);
    if (!links.empty())
        execute(RelinkMediaCmd::create(links));
}

void ShiftMediaOnTrackCmd::shiftMediaOnTrack(Range<long long> const& range, int trackIndex,
                                             std::set<int> const& tracks,
                                             std::shared_ptr<Mixer const> const& mixer, MediaSet excluded,
                                             MediaLinkRecord& links) {
    // Clips already being shifted by this or an outer call are left out, so the recursion meets
    // only new clips and ends when there are none.
    std::shared_ptr<MediaList const> const list =
        mixer->trackAtIndex(trackIndex)->mediasIntersectingRange(range, excluded);
    if (list->empty())
        return;

    // The clips are packed without gaps, so the room they need is the sum of their durations: 30
    // and 40 need 70, however far apart they lie. The set is this call's own copy, so additions
    // made here do not reach the caller.
    long long total = 0;
    for (auto const& clip : *list) {
        excluded.insert(clip);
        total += clip->trackRange().duration();
    }
    // The clips in the way of the shifted ones go first.
    shiftMediaOnTrack(nextRange(range, total), trackIndex, tracks, mixer, excluded, links);

    // Outlives the loop on purpose: the value of the last clip visited is used again for the other
    // tracks.
    long long amount = 0;
    for (auto cursor = createListCursor(list); !cursor->atLastItem(); cursor->goToNextItem()) {
        auto const& clip = cursor->currentItem();
        amount = calculateMoveAmount(range, clip, list);
        shiftClip(clip, amount, links);
    }

    // The dragged clips' other tracks: what lies over the range moves as a block with the clip next
    // to the range.
    for (int index : tracks) {
        // The clips on this track have already been moved above.
        if (index == trackIndex)
            continue;
        std::shared_ptr<MediaList const> const others =
            mixer->trackAtIndex(index)->mediasIntersectingRange(range, excluded);
        for (auto cursor = createListCursor(others); !cursor->atLastItem(); cursor->goToNextItem())
            shiftClip(cursor->currentItem(), amount, links);
    }
}

void ShiftMediaOnTrackCmd::shiftClip(std::shared_ptr<Media const> const& clip, long long amount,
                                     MediaLinkRecord& links) {
    long long const start = clip->trackRange().start();
    // A shift to the left may end exactly at 0 but not before it: by -30, a clip at 30 lands at 0,
    // while one at 20 raises the exception and the command fails.
    if (amount < 0 && start + amount < 0)
        throw CollisionException(clip);
    // An entry already in the map is kept, so a clip shifted more than once still has the start it
    // had before the first shift. The start is read before the move for the same reason.
    m_shiftedMedia.emplace(clip, start);
    moveAloneAndRecord(*this, clip, amount, links);
}

} // namespace VtEditor

/*
 * Makes one pass over the displaced pairs, and for each clip tries the tracks from its former one
 * towards its current one, moving it to the first that is free over its range. A move is a remove
 * followed by an add, both run as recorded steps, so the next pair is tested against a timeline
 * that already shows the moves before it. The list belongs to the caller and is held by reference,
 * so it must outlive the execution.
 */
#include "editor/core/commands/RestoreDisplacedMediaCmd.h"

#include "editor/core/commands/RemoveMediaAloneCmd.h"
#include "editor/core/commands/TrackPlacement.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <utility>

namespace VtEditor {

using namespace VtMediaLib;

RestoreDisplacedMediaCmd::RestoreDisplacedMediaCmd(std::shared_ptr<Mixer const> mixer,
                                                   DisplacedMediaList& displaced)
    : EditorMultiCommand("RestoreDisplacedMediaCmd"), m_mixer(std::move(mixer)), m_displaced(displaced) {}

std::shared_ptr<RestoreDisplacedMediaCmd> RestoreDisplacedMediaCmd::create(std::shared_ptr<Mixer const> mixer,
                                                                           DisplacedMediaList& displaced) {
    return std::make_shared<RestoreDisplacedMediaCmd>(std::move(mixer), displaced);
}

void RestoreDisplacedMediaCmd::executeCommands(CommandHandler const*) {
    // Worked on a copy: when a step fails, every clip is where it was and keeps its pair.
    DisplacedMediaList remaining = m_displaced;
    for (auto pair = remaining.begin(); pair != remaining.end();) {
        auto const& [clip, formerTrack] = *pair;
        int const former = m_mixer->indexForTrack(formerTrack);
        int const current = m_mixer->indexForTrack(clip->parentTrack().lock());
        // A clip already on its former track skips the scan below, and its pair is simply dropped.
        bool home = former == current;
        // From the former track towards the current one, the first track free over the clip's range.
        for (int index = former; index != current; index += current > index ? 1 : -1) {
            // With former track 1 and current track 4, tracks 1, 2 and 3 are tried in that order;
            // track 4 is not tested, so if none is free the clip stays put and keeps its pair.
            auto const track = m_mixer->trackAtIndex(static_cast<unsigned>(index));
            if (!isTrackFree(*track, clip->trackRange()))
                continue;
            moveMediaToTrack(clip, m_mixer, index);
            // A clip that only got closer is not home: its pair stays, so that a later command can
            // bring it the rest of the way.
            home = index == former;
            break;
        }
        // Erased last, because clip and formerTrack are references into this pair.
        pair = home ? remaining.erase(pair) : std::next(pair);
    }
    m_displaced = std::move(remaining);
}

void RestoreDisplacedMediaCmd::moveMediaToTrack(std::shared_ptr<Media const> const& clip,
                                                std::shared_ptr<Mixer const> const& mixer, int trackIndex) {
    if (!clip->parentTrack().expired())
        execute(RemoveMediaAloneCmd::create(clip));
    // The start is read after the removal, so this counts on the clip keeping its range while it
    // is on no track.
    execute(AddMediaCmd::create(mixer->trackAtIndex(static_cast<unsigned>(trackIndex)), clip,
                                clip->trackRange().start()));
}

RestoreDisplacedMediaCmd* RestoreDisplacedMediaCmd::clone() const {
    return new RestoreDisplacedMediaCmd(*this);
}

} // namespace VtEditor

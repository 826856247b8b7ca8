/*
 * Repeatedly scans the map for a clip whose home range is free, moves it there alone and starts
 * the scan again, until a whole scan finds none to move. Links taken apart by the moves gather in
 * one record and are made again in a single step after the last move.
 */
#include "editor/core/commands/RestoreShiftedMediaCmd.h"

#include "editor/core/commands/RelinkMediaCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <utility>

namespace VtEditor {

using namespace VtMediaLib;

RestoreShiftedMediaCmd::RestoreShiftedMediaCmd(std::shared_ptr<Mixer const> mixer,
                                               ShiftedMediaMap& shiftedMedia)
    : EditorMultiCommand("RestoreShiftedMediaCmd"), m_mixer(std::move(mixer)), m_shiftedMedia(shiftedMedia) {}

std::shared_ptr<RestoreShiftedMediaCmd> RestoreShiftedMediaCmd::create(std::shared_ptr<Mixer const> mixer,
                                                                       ShiftedMediaMap& shiftedMedia) {
    return std::make_shared<RestoreShiftedMediaCmd>(std::move(mixer), shiftedMedia);
}

void RestoreShiftedMediaCmd::executeCommands(CommandHandler const*) {
    // Worked on a copy: when a step fails, every clip is where it was and keeps its entry.
    ShiftedMediaMap remaining = m_shiftedMedia;
    MediaLinkRecord links;
    auto entry = remaining.begin();
    while (entry != remaining.end()) {
        auto const& [clip, home] = *entry;
        int const index = m_mixer->indexForTrack(clip->parentTrack().lock());
        std::shared_ptr<Track const> const track = m_mixer->trackAtIndex(static_cast<unsigned>(index));
        Range<long long> const current = clip->trackRange();
        // The clip itself is left out of the test, since it may overlap its own home: one of
        // length 100 now at 130 with home 100 covers part of 100 to 200.
        if (!track->mediasIntersectingRange(Range<long long>(home, current.duration()), clip)->empty()) {
            ++entry;
            continue;
        }
        // For home 100 and current start 130 the amount is -30. The move comes before the erase
        // because clip and home refer into the entry.
        moveAloneAndRecord(*this, clip, home - current.start(), links);
        remaining.erase(entry);
        // Entries passed over earlier are tested again, as this move may have freed their homes.
        // The loop ends because each restart has one entry fewer.
        entry = remaining.begin();
    }
    if (!links.empty())
        execute(RelinkMediaCmd::create(links));
    m_shiftedMedia = std::move(remaining);
}

RestoreShiftedMediaCmd* RestoreShiftedMediaCmd::clone() const {
    return new RestoreShiftedMediaCmd(*this);
}

} // namespace VtEditor

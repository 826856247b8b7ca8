/*
 * Places a clip above whatever it would overlap. The tracks are searched from the top down, and
 * the search ends at the first occupied one, so the clip gets the lowest track of the free run at
 * the top. If that run is empty, a new track is added before the clip.
 */
#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"

#include "editor/core/commands/TrackPlacement.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

AddMediaOnTopAtTimeCmd::AddMediaOnTopAtTimeCmd(std::shared_ptr<Media const> media,
                                               std::shared_ptr<Mixer const> mixer, long long time)
    : EditorMultiCommand("AddMediaOnTopAtTimeCmd"), m_media(std::move(media)), m_mixer(std::move(mixer)),
      m_time(time) {}

std::shared_ptr<AddMediaOnTopAtTimeCmd> AddMediaOnTopAtTimeCmd::create(std::shared_ptr<Media const> media,
                                                                       std::shared_ptr<Mixer const> mixer,
                                                                       long long time) {
    return std::make_shared<AddMediaOnTopAtTimeCmd>(std::move(media), std::move(mixer), time);
}

AddMediaOnTopAtTimeCmd* AddMediaOnTopAtTimeCmd::clone() const {
    return new AddMediaOnTopAtTimeCmd(*this);
}

void AddMediaOnTopAtTimeCmd::executeCommands(CommandHandler const*) {
    Range<long long> const footprint(m_time, m_media->trackRange().duration());
    // A free track below an occupied one is never used: the clip goes above what it overlaps.
    int index = m_mixer->numTracks();
    // index is the lowest track known to be free so far, and index - 1 is the one tested. With
    // four tracks and only track 1 occupied, it falls from 4 to 2 and stops there, although track
    // 0 is free too.
    while (index > 0 && isTrackFree(*m_mixer->trackAtIndex(index - 1), footprint))
        --index;
    // index still equals the track count when the top track is occupied or the mixer has no
    // tracks; the added track then takes that index.
    if (index >= m_mixer->numTracks())
        execute(NewTrackCmd<Mixer, Track>::create(m_mixer, -1));
    execute(AddMediaCmd::create(m_mixer->trackAtIndex(index), m_media, m_time));
}

} // namespace VtEditor

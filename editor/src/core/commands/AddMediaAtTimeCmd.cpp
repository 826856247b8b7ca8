/*
 * Places a clip on the first track, searching upwards from a start index, that has room for it at
 * the given tick. The search changes nothing; after it, a track is added if the index ran off the
 * end, and the clip is then added by index. Unlike AddMediaOnTopAtTimeCmd, it may put the clip
 * beneath clips that overlap it on higher tracks.
 */
#include "editor/core/commands/AddMediaAtTimeCmd.h"

#include "editor/core/commands/TrackPlacement.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

AddMediaAtTimeCmd::AddMediaAtTimeCmd(std::shared_ptr<Media const> media, std::shared_ptr<Mixer const> mixer,
                                     int startTrackIndex, long long time)
    : EditorMultiCommand("AddMediaAtTimeCmd"), m_media(std::move(media)), m_mixer(std::move(mixer)),
      m_startTrackIndex(startTrackIndex), m_time(time) {}

std::shared_ptr<AddMediaAtTimeCmd> AddMediaAtTimeCmd::create(std::shared_ptr<Media const> media,
                                                             std::shared_ptr<Mixer const> mixer,
                                                             int startTrackIndex, long long time) {
    return std::make_shared<AddMediaAtTimeCmd>(std::move(media), std::move(mixer), startTrackIndex, time);
}

AddMediaAtTimeCmd* AddMediaAtTimeCmd::clone() const {
    return new AddMediaAtTimeCmd(*this);
}

void AddMediaAtTimeCmd::executeCommands(CommandHandler const*) {
    // The span the clip will occupy: its current duration, starting at the requested tick.
    Range<long long> const footprint(m_time, m_media->trackRange().duration());
    int index = m_startTrackIndex;
    // The bound is tested first, so trackAtIndex isn't asked for a track past the top. From index
    // 1 of three tracks, with track 1 occupied and track 2 free, the search stops at 2.
    while (index < m_mixer->numTracks() && !isTrackFree(*m_mixer->trackAtIndex(index), footprint))
        ++index;
    // If all three tracks from 0 were occupied, index is 3; adding one track makes 3 a valid
    // index, and the next test is then false.
    if (index == m_mixer->numTracks())
        execute(NewTrackCmd<Mixer, Track>::create(m_mixer, -1));
    // Only a start index past the tracks gets here; the lookup below then refuses it.
    if (index >= m_mixer->numTracks())
        execute(NewTrackCmd<Mixer, Track>::create(m_mixer, -1));
    // The track is looked up by index after any track has been added, so a new track is found the
    // same way as an old one.
    execute(AddMediaCmd::create(m_mixer->trackAtIndex(index), m_media, m_time));
}

} // namespace VtEditor

/*
 * Walks every track of a mixer and hands each clip from the given time onwards to unlinkAndRecord,
 * together with this multi-command and the caller's record. The record stays the caller's property
 * and is held by reference only, so it must still exist whenever the command executes.
 */
#include "editor/core/commands/UnlinkMediaAfterTimeOnMixerCmd.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <utility>

using namespace VtMediaLib;

UnlinkMediaAfterTimeOnMixerCmd::UnlinkMediaAfterTimeOnMixerCmd(long long time,
                                                               std::shared_ptr<Mixer const> mixer,
                                                               VtEditor::MediaLinkRecord& record)
    : EditorMultiCommand("UnlinkMediaAfterTimeOnMixerCmd"), m_time(time), m_mixer(std::move(mixer)),
      m_record(record) {}

std::shared_ptr<UnlinkMediaAfterTimeOnMixerCmd>
UnlinkMediaAfterTimeOnMixerCmd::create(long long time, std::shared_ptr<Mixer const> mixer,
                                       VtEditor::MediaLinkRecord& record) {
    return std::make_shared<UnlinkMediaAfterTimeOnMixerCmd>(time, std::move(mixer), record);
}

void UnlinkMediaAfterTimeOnMixerCmd::executeCommands(CommandHandler const*) {
    for (int index = 0; index < m_mixer->numTracks(); ++index)
        unlinkMediaAfterTimeOnTrack(m_mixer->trackAtIndex(index));
}

// The clip found by lower_bound may start exactly at m_time. With time 100 and clips starting at
// 50, 100 and 180, those at 100 and 180 are taken; the one at 50 is not, even if it runs past 100.
void UnlinkMediaAfterTimeOnMixerCmd::unlinkMediaAfterTimeOnTrack(std::shared_ptr<Track const> const& track) {
    // Unlinking changes no clip's place on its track, so the walk may go on over the steps.
    for (auto it = track->lower_bound(m_time); it != track->mediaEnd(); ++it)
        VtEditor::unlinkAndRecord(*this, it->second, m_record);
}

UnlinkMediaAfterTimeOnMixerCmd* UnlinkMediaAfterTimeOnMixerCmd::clone() const {
    // The copy shares the mixer and refers to the same record.
    return new UnlinkMediaAfterTimeOnMixerCmd(*this);
}

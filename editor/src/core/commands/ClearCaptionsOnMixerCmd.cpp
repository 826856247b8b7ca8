/*
 * Walks the mixer track by track and hands each clip to a ClearCaptionsOnMediaCmd of its own,
 * which decides by the clip's type what to remove.
 */
#include "editor/core/commands/ClearCaptionsOnMixerCmd.h"

#include "editor/core/commands/ClearCaptionsOnMediaCmd.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

ClearCaptionsOnMixerCmd::ClearCaptionsOnMixerCmd(std::shared_ptr<Mixer const> mixer)
    : EditorMultiCommand("ClearCaptionsOnMixerCmd"), m_mixer(std::move(mixer)) {}

std::shared_ptr<ClearCaptionsOnMixerCmd> ClearCaptionsOnMixerCmd::create(std::shared_ptr<Mixer const> mixer) {
    return std::make_shared<ClearCaptionsOnMixerCmd>(std::move(mixer));
}

ClearCaptionsOnMixerCmd* ClearCaptionsOnMixerCmd::clone() const {
    return new ClearCaptionsOnMixerCmd(*this);
}

void ClearCaptionsOnMixerCmd::executeCommands(CommandHandler const*) {
    // Without a mixer the command succeeds with no steps.
    if (!m_mixer)
        return;
    // Each clip's command is one step here and holds its own smaller steps inside.
    for (int i = 0; i < m_mixer->numTracks(); ++i)
        for (auto const& clip : m_mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias())
            execute(ClearCaptionsOnMediaCmd::create(clip));
}

} // namespace VtEditor

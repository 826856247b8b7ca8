/*
 * Runs the model's track-adding command as its single step and takes the new track from it. The
 * track is read only after that step has been executed, because execution is what adds it.
 */
#include "editor/core/commands/NewNamedTrackCmd.h"

#include "medialib/commands/NewTrackCmd.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

using namespace VtMediaLib;

NewNamedTrackCmd::NewNamedTrackCmd(std::shared_ptr<Mixer const> mixer, int index)
    : EditorMultiCommand("NewNamedTrackCmd"), m_mixer(std::move(mixer)), m_index(index) {}

NewNamedTrackCmd* NewNamedTrackCmd::clone() const {
    return new NewNamedTrackCmd(*this);
}

void NewNamedTrackCmd::executeCommands(CommandHandler const*) {
    auto const add = NewTrackCmd<Mixer, Track>::create(m_mixer, m_index);
    execute(add);
    m_createdTrack = add->createdTrack();
}

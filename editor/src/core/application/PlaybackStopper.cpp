/*
 * Listens to the project's commands and switches the shared play state off just before one runs,
 * unless the skip flag or the command's type exempts it.
 */
#include "editor/core/application/PlaybackStopper.h"

#include "editor/core/commands/SaveSelectionCmd.h"
#include "engine/playback/SharedPlayState.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/project/Project.h"

namespace VtEditor {

PlaybackStopper::PlaybackStopper(std::shared_ptr<VtMediaLib::Project> project,
                                 std::shared_ptr<VtRenderLib::SharedPlayState> playState)
    : m_project(std::move(project)), m_playState(std::move(playState)) {
    // The project is given a plain this, hence the deleted copies and the detach in the
    // destructor; the shared m_project is still alive at that point.
    m_project->attachCommandObserver(this);
}

PlaybackStopper::~PlaybackStopper() {
    m_project->detachCommandObserver(this);
}

void PlaybackStopper::preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) {
    // Tested before the command's type, so an exempt command such as a SaveSelectionCmd uses up
    // the skip as well.
    if (m_skipNext) {
        m_skipNext = false;
        return;
    }
    if (dynamic_cast<SaveSelectionCmd*>(command.get()) || dynamic_cast<VtMediaLib::NullCmd*>(command.get()))
        return;
    m_playState->setIsPlaying(false);
}

void PlaybackStopper::postCommandNotify() {}

} // namespace VtEditor

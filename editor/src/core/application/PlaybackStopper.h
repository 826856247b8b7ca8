// Stops playback before the project executes, undoes or redoes a command, so that no edit happens
// under a running playback. Selection saves and the null command that opens a gesture let playback
// run on. One per project window, attached to the project while it lives; editing thread only.
#pragma once

#include "medialib/commands/CommandObserver.h"

#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {
class SharedPlayState;
}

namespace VtEditor {

class PlaybackStopper : public VtMediaLib::CommandObserver {
public:
    PlaybackStopper(std::shared_ptr<VtMediaLib::Project> project,
                    std::shared_ptr<VtRenderLib::SharedPlayState> playState);
    ~PlaybackStopper() override;
    PlaybackStopper(PlaybackStopper const&) = delete;
    PlaybackStopper& operator=(PlaybackStopper const&) = delete;

    // The very next notification, whatever its command, lets playback run on.
    void skipNextCommand() { m_skipNext = true; }

    void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override;
    void postCommandNotify() override;

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    bool m_skipNext = false;
};

} // namespace VtEditor

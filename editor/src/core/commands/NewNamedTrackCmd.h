// Adds a track to a mixer as a step of another command and keeps the new track for that command:
// pasting adds tracks on top, displacing clips inserts one at the bottom, and a new project's
// set-up adds its tracks with it. Held by shared pointer; main thread, inside the project's command
// execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>

namespace VtMediaLib {
class Mixer;
class Track;
} // namespace VtMediaLib

class NewNamedTrackCmd : public VtEditor::EditorMultiCommand {
public:
    // An index of -1 appends after the last track; 0 to the number of tracks inserts there; any
    // other index is refused on execution with the model's ValueException "invalid index".
    NewNamedTrackCmd(std::shared_ptr<VtMediaLib::Mixer const> mixer, int index);

    // The track the first execution added; empty before. Undo and redo keep the same object.
    std::shared_ptr<VtMediaLib::Track const> createdTrack() const { return m_createdTrack; }

    NewNamedTrackCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Track const> m_createdTrack;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    int m_index;
};

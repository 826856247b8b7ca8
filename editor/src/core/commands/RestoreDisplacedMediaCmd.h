// Brings clips that a drag displaced to other tracks back to the tracks they came from, or as close
// to them as is free, once the dragged clips have moved on; a clip back home leaves the drag's
// displaced-clip list. Made by the drop controller after each drag update; the list changes during
// the first execution only, and only when it succeeds; undo and redo replay the recorded steps.
// Main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/commands/MoveDraggedMediaToNewTrackCmd.h"

#include <memory>

namespace VtEditor {

class RestoreDisplacedMediaCmd : public EditorMultiCommand {
public:
    RestoreDisplacedMediaCmd(std::shared_ptr<VtMediaLib::Mixer const> mixer, DisplacedMediaList& displaced);

    static std::shared_ptr<RestoreDisplacedMediaCmd> create(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                            DisplacedMediaList& displaced);

    // Puts the clip alone on the track at the index, at its start: its linked partners stay.
    void moveMediaToTrack(std::shared_ptr<VtMediaLib::Media const> const& clip,
                          std::shared_ptr<VtMediaLib::Mixer const> const& mixer, int trackIndex);

    RestoreDisplacedMediaCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    DisplacedMediaList& m_displaced;
};

} // namespace VtEditor

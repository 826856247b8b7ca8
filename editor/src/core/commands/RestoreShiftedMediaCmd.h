// Brings clips that a drag shifted aside back to the starts recorded in the drag's shifted-clip map,
// each as soon as its home range is free again (one clip's return may free another's home), and
// takes their entries out of the map. Made by the drop controller after each drag update; the map
// changes during the first execution only, and only when it succeeds; undo and redo replay the
// recorded steps. Main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/commands/ShiftMediaOnTrackCmd.h"

#include <memory>

namespace VtMediaLib {
class Mixer;
}

namespace VtEditor {

class RestoreShiftedMediaCmd : public EditorMultiCommand {
public:
    RestoreShiftedMediaCmd(std::shared_ptr<VtMediaLib::Mixer const> mixer, ShiftedMediaMap& shiftedMedia);

    static std::shared_ptr<RestoreShiftedMediaCmd> create(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                          ShiftedMediaMap& shiftedMedia);

    RestoreShiftedMediaCmd* clone() const override;

protected:
    // Each clip goes home alone: its links are taken apart around the moves and made again at the end.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    ShiftedMediaMap& m_shiftedMedia;
};

} // namespace VtEditor

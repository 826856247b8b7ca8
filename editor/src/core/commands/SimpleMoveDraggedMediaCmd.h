// Moves the dragged clips along their tracks by one common amount, cut back so that no dragged clip
// lands on a clip that is not dragged. The links of the dragged clips are taken apart around the
// moves and made again, so that each clip moves on its own. Made by the drop controller for each
// pointer movement of a sideways drag and merged into the drag's undo step; redo replays the recorded
// moves without deciding the amount again. Main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/commands/MoveDraggedMediaToNewTrackCmd.h"

#include <memory>

namespace VtMediaLib {
class Timeline;
}

namespace VtEditor {

class SimpleMoveDraggedMediaCmd : public EditorMultiCommand {
public:
    using DraggedMedia = MoveDraggedMediaToNewTrackCmd::DraggedMedia;

    // `amount` in ticks, negative towards the timeline's start. The timeline is kept for the drag's
    // bookkeeping; the track index and the displaced-clip list are taken as the drop controller's other
    // moves take them, and not read: the move reads only the amount and the records.
    SimpleMoveDraggedMediaCmd(long long amount, DraggedMedia const& dragged, int trackIndex,
                              std::shared_ptr<VtMediaLib::Timeline const> timeline,
                              DisplacedMediaList& displaced);

    SimpleMoveDraggedMediaCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    // The amount cut back until every dragged clip fits beside the clips that stay.
    long long fittingAmount() const;

    DraggedMedia m_dragged;
    long long m_amount;
    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
};

} // namespace VtEditor

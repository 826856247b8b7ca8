// Takes apart the links of every dragged clip and writes them into a link record, so that a drag that
// moves its clips one by one can make them again with a RelinkMediaCmd. Holds the caller's records and
// link record by reference and uses them during its first execution only; undo and redo replay its
// unlink steps. Main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/commands/MediaLinkRecord.h"
#include "editor/core/dragndrop/AdjustableDraggedMediaData.h"

#include <memory>
#include <vector>

namespace VtEditor {

class UnlinkDraggedMediaCmd : public EditorMultiCommand {
public:
    using DraggedMedia = std::vector<std::shared_ptr<AdjustableDraggedMediaData>>;

    UnlinkDraggedMediaCmd(DraggedMedia const& dragged, MediaLinkRecord& record);

    UnlinkDraggedMediaCmd* clone() const override;

protected:
    // Two dragged clips linked with each other: the first records the link, the second finds it gone.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    DraggedMedia const& m_dragged;
    MediaLinkRecord& m_record;
};

} // namespace VtEditor

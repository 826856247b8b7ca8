/*
 * Hands each dragged clip in turn to unlinkAndRecord, passing this command along to run the unlink
 * steps and the caller's record to receive the links.
 */
#include "editor/core/commands/UnlinkDraggedMediaCmd.h"

namespace VtEditor {

using namespace VtMediaLib;

UnlinkDraggedMediaCmd::UnlinkDraggedMediaCmd(DraggedMedia const& dragged, MediaLinkRecord& record)
    : EditorMultiCommand("UnlinkDraggedMediaCmd"), m_dragged(dragged), m_record(record) {}

void UnlinkDraggedMediaCmd::executeCommands(CommandHandler const*) {
    for (auto const& record : m_dragged)
        unlinkAndRecord(*this, record->media, m_record);
}

UnlinkDraggedMediaCmd* UnlinkDraggedMediaCmd::clone() const {
    return new UnlinkDraggedMediaCmd(*this);
}

} // namespace VtEditor

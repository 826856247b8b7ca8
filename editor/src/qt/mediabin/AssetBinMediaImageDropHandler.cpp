/*
 * Turns a dropped picture into a file first, because the project imports by path, and then imports
 * that file. The writer reports failure with an empty path, which is logged and ends the drop
 * without an import.
 */
#include "editor/qt/mediabin/AssetBinMediaImageDropHandler.h"

#include "editor/qt/documents/PromisedFileHandler.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "vtlog/Log.h"

#include <QDropEvent>
#include <QMimeData>

namespace VtEditor {

Qt::DropAction
AssetBinMediaImageDropHandler::dragOperationForDraggingPasteboard(QMimeData const& pasteboard) {
    // The bin's own drags may carry a picture of what they drag; they are never taken as one.
    if (!m_project || !pasteboard.hasImage() || CocoaDragAdaptor::isVtEditorDragObjectContained(pasteboard))
        return Qt::IgnoreAction;
    return Qt::CopyAction;
}

// True means the drop needs no further handling, not that something was imported: a null project,
// a drag without a picture and a failed write give it too.
bool AssetBinMediaImageDropHandler::performDropOperation(QDropEvent& dropInfo) {
    QMimeData const* const pasteboard = dropInfo.mimeData();
    if (!m_project || !pasteboard || !pasteboard->hasImage())
        return true;
    std::string const path = PromisedFileHandler::writeToFileImageOnPasteboard(*pasteboard, *m_project);
    if (path.empty()) {
        VtLog::warn("AssetBinMediaImageDropHandler - the dropped picture could not be written");
        return true;
    }
    m_project->importFiles({path});
    return true;
}

} // namespace VtEditor

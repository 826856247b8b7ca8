#include "editor/qt/mediabin/AssetBinMediaPromisedFileDropHandler.h"

#include "editor/qt/documents/PromisedFileHandler.h"

#include <QDropEvent>

namespace VtEditor {

Qt::DropAction
AssetBinMediaPromisedFileDropHandler::dragOperationForDraggingPasteboard(QMimeData const& pasteboard) {
    return m_project && PromisedFileHandler::validPromisedFilesOnPasteboard(&pasteboard) ? Qt::CopyAction
                                                                                         : Qt::IgnoreAction;
}

// No drag of this window system promises files, so there is never anything to ask for; the drop is
// answered as taken, as it is wherever the files arrive later.
bool AssetBinMediaPromisedFileDropHandler::performDropOperation(QDropEvent&) {
    return true;
}

} // namespace VtEditor

/*
 * Takes media files dragged onto the asset bin's list. While the drag hovers, only the project's
 * list of known files decides whether it is accepted. On the drop, the paths are split into files
 * the media library can open, which go to the project's import, and the rest, which are reported
 * on the main window. Both steps do nothing without a project.
 */
#include "editor/qt/mediabin/AssetBinMediaFileDropHandler.h"

#include "editor/core/dragndrop/DragController.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaWidgetViewDragHandler.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "vtlog/Log.h"

#include <QDropEvent>
#include <QMimeData>
#include <algorithm>

namespace VtEditor {

bool AssetBinMediaFileDropHandler::isSupportedFileType(std::string const& path) {
    return VtMediaLib::MediaFileStats::isFileOpenable(path);
}

namespace {

std::vector<std::string> supportedDroppedFiles(std::vector<std::string> const& paths) {
    std::vector<std::string> supported;
    try {
        for (std::string const& path : paths)
            if (AssetBinMediaFileDropHandler::isSupportedFileType(path))
                supported.push_back(path);
    } catch (std::exception const& e) {
        VtLog::warn("AssetBinMediaFileDropHandler - testing the dragged files failed: ", e.what());
        // One exception discards the files already accepted as well, so the result is complete or
        // empty. A drop then treats each path the project doesn't hold as refused.
        supported.clear();
    }
    return supported;
}

} // namespace

std::vector<std::string>
AssetBinMediaFileDropHandler::supportedFilesInPasteboard(QMimeData const& pasteboard) {
    return supportedDroppedFiles(CocoaWidgetViewDragHandler::filePaths(pasteboard));
}

Qt::DropAction AssetBinMediaFileDropHandler::dragOperationForDraggingPasteboard(QMimeData const& pasteboard) {
    if (!m_project)
        return Qt::IgnoreAction;
    // A file the model cannot open is taken too, so that the drop can say why it adds nothing.
    std::vector<std::string> const paths = CocoaWidgetViewDragHandler::filePaths(pasteboard);
    // One new file is enough: of two dragged files with one already in the project, the drag is
    // still a copy. No paths gives false, so the drag is ignored.
    bool const somethingNew = std::any_of(paths.begin(), paths.end(), [this](std::string const& path) {
        return !m_project->containsFile(path);
    });
    return somethingNew ? Qt::CopyAction : Qt::IgnoreAction;
}

bool AssetBinMediaFileDropHandler::performDropOperation(QDropEvent& dropInfo) {
    QMimeData const* const pasteboard = dropInfo.mimeData();
    if (!pasteboard || !m_project)
        return false;
    // The drag's data comes from its source each time it is read: once here.
    std::vector<std::string> const paths = CocoaWidgetViewDragHandler::filePaths(*pasteboard);
    std::vector<std::string> const supported = supportedDroppedFiles(paths);
    std::vector<std::string> refused;
    // A file the project already holds is never refused, even when it can't be opened.
    for (std::string const& path : paths)
        if (std::find(supported.begin(), supported.end(), path) == supported.end() &&
            !m_project->containsFile(path))
            refused.push_back(path);
    if (DragController* drags = AssetBinUtil::dragController(); drags && drags->isDragging())
        drags->endDrag(true);
    // The import names the files it could not load itself; a second alert would only cover the first.
    bool imported = false;
    bool reported = false;
    if (!supported.empty()) {
        imported = m_project->importFiles(supported);
        reported = !imported;
    }
    // With one openable and one refused file, a successful import still reports the refused one
    // and returns true. With refused files only, the result is false.
    if (!refused.empty() && !reported) {
        EditorDocument* const document = m_project->editorDocument();
        if (CocoaMainEditorWindow* const window = document ? document->mainEditorWindow() : nullptr)
            window->reportUnsupportedOrDamagedImport(refused);
    }
    return imported;
}

} // namespace VtEditor

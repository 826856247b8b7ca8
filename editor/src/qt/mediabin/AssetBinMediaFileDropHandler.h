// Takes files dragged from the file manager (`text/uri-list` with local files) onto the media list:
// the files the model can open are imported into the project's source bin as one step; the others
// are named in the window's "unsupported or damaged" alert, so that a refused file is never dropped
// without a word. Holds the project object without owning it. Main thread only.
#pragma once

#include "editor/qt/mediabin/DropHandler.h"

#include <string>
#include <vector>

namespace VtEditor {

class VeltranoProject;

class AssetBinMediaFileDropHandler : public DropHandler {
public:
    explicit AssetBinMediaFileDropHandler(VeltranoProject* project) : m_project(project) {}

    // Whether one of the model's statistics loaders opens the file.
    static bool isSupportedFileType(std::string const& path);
    // The drag's local files that pass `isSupportedFileType`, in the drag's order; none when it
    // carries no files or testing one fails.
    static std::vector<std::string> supportedFilesInPasteboard(QMimeData const& pasteboard);

    // Copy when the drag carries a local file the project does not hold yet.
    Qt::DropAction dragOperationForDraggingPasteboard(QMimeData const& pasteboard) override;
    // Ends a core drag under way as dropped, imports the supported files (those already in the project
    // too) and reports the rest; the import's answer, false when nothing could be imported.
    bool performDropOperation(QDropEvent& dropInfo) override;

private:
    VeltranoProject* m_project;
};

} // namespace VtEditor

// Takes files another program promises to write after the drop, and imports them once they are on
// disk through the promised-file handler. The X11 drag protocol has no promised files, so on this
// platform it takes no drag; it keeps its place in the media list's order of handlers. Holds the
// project object without owning it. Main thread only.
#pragma once

#include "editor/qt/mediabin/DropHandler.h"

namespace VtEditor {

class VeltranoProject;

class AssetBinMediaPromisedFileDropHandler : public DropHandler {
public:
    explicit AssetBinMediaPromisedFileDropHandler(VeltranoProject* project) : m_project(project) {}

    // Copy when the drag carries promised files of a type the editor imports.
    Qt::DropAction dragOperationForDraggingPasteboard(QMimeData const& pasteboard) override;
    // Asks for the promised files and imports them when they arrive; true in every case.
    bool performDropOperation(QDropEvent& dropInfo) override;

private:
    VeltranoProject* m_project;
};

} // namespace VtEditor

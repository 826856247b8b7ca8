// Takes a picture dragged onto the media list as image data (any image type Qt reads), unless the
// drag is one of the editor's own: the picture is written into a new media folder of the project and
// that file imported. Holds the project object without owning it. Main thread only.
#pragma once

#include "editor/qt/mediabin/DropHandler.h"

namespace VtEditor {

class VeltranoProject;

class AssetBinMediaImageDropHandler : public DropHandler {
public:
    explicit AssetBinMediaImageDropHandler(VeltranoProject* project) : m_project(project) {}

    // Copy for image data without "VtEditorDragObject".
    Qt::DropAction dragOperationForDraggingPasteboard(QMimeData const& pasteboard) override;
    // Writes and imports the picture; true in every case.
    bool performDropOperation(QDropEvent& dropInfo) override;

private:
    VeltranoProject* m_project;
};

} // namespace VtEditor

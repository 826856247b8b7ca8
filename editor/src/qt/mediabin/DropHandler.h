// One way of taking something dropped onto the asset bin's media list: it says whether it takes a
// drag (copy or none) and performs the drop it took. The media controller owns its handlers and asks
// them in a fixed order; the first that takes a drag performs its drop. Main thread only.
#pragma once

#include <Qt>

class QDropEvent;
class QMimeData;

namespace VtEditor {

class DropHandler {
public:
    virtual ~DropHandler() = default;
    // Qt::CopyAction when the handler takes the drag, else Qt::IgnoreAction.
    virtual Qt::DropAction dragOperationForDraggingPasteboard(QMimeData const& pasteboard) = 0;
    // Whether the drop was taken.
    virtual bool performDropOperation(QDropEvent& dropInfo) = 0;
};

} // namespace VtEditor

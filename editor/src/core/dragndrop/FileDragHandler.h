// A file dragged from the platform's file manager over a widget that takes files (the timeline, the
// canvas): the handler makes the file's source drag object on entry, feeds the widget's drag
// destination directly (there is no drag controller in a file drag), takes everything back when the
// drag leaves and keeps it, as one undo step, on a drop. Owned by its widget; main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "medialib/commands/CommandHistoryState.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Project;
class Source;
} // namespace VtMediaLib

namespace VtEditor {

class DragDestination;
class Preferences;
class SourceDragObject;

class FileDragHandler {
public:
    FileDragHandler();
    ~FileDragHandler();
    FileDragHandler(FileDragHandler const&) = delete;
    FileDragHandler& operator=(FileDragHandler const&) = delete;

    void setDragDestination(DragDestination* destination) { m_dragDestination = destination; }

    // Whether the file became a source the destination took.
    bool dragEntered(std::string const& path, Point const& point);
    bool dragUpdated(Point const& point);
    void dragExited();
    bool dragDropped();
    std::shared_ptr<VtMediaLib::Source const> draggedSource() const;

private:
    // Undoes everything since the entry, the file's loading included, and forgets the drag.
    void rollBack();
    std::shared_ptr<VtMediaLib::Project> project() const;

    DragDestination* m_dragDestination = nullptr;
    std::unique_ptr<SourceDragObject> m_dragObject;
    std::shared_ptr<VtMediaLib::CommandHistoryState> m_savedCommandState;
    // The history's length right after the entry's own step was opened.
    std::size_t m_undoEntriesAtEntry = 0;
    Preferences* m_preferences;
};

} // namespace VtEditor

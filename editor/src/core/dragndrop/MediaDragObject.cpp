/*
 * Collects the clips of one drag as records, starting with the clip given to the constructor and
 * growing by addMedia, which keeps each clip unique.
 */
#include "editor/core/dragndrop/MediaDragObject.h"

#include <stdexcept>

namespace VtEditor {

// Without a widget, there is nothing for the object to own, hence the final false.
MediaDragObject::MediaDragObject(DragController* controller, MediaPtr const& clip, ProjectPtr project)
    : DispatchedDragObject(controller, nullptr, std::move(project), Point(0, 0), false),
      m_fromTimeline(false) {
    m_draggedMedia.push_back(std::make_shared<DraggedMediaData>(clip));
}

MediaDragObject::MediaDragObject(DragController* controller, MediaPtr const& clip, Rect const& rect,
                                 Point const& locationRelativeToMouse, Widget* widget, ProjectPtr project,
                                 bool ownsWidget, bool fromTimeline)
    : DispatchedDragObject(controller, widget, std::move(project), locationRelativeToMouse, ownsWidget),
      m_fromTimeline(fromTimeline) {
    m_geometry = rect;
    // The record starts at tick 0 on track 0, its defaults.
    m_draggedMedia.push_back(std::make_shared<DraggedMediaData>(clip));
}

void MediaDragObject::addMedia(MediaPtr const& clip, int) {
    for (auto const& record : m_draggedMedia) {
        // Clips are the same if their pointers are equal. The throw comes before the insertion, so
        // a refused duplicate, the constructor's clip included, leaves the list unchanged.
        if (record->media == clip)
            throw std::runtime_error("Adding duplicate to list of dragged media");
    }
    m_draggedMedia.push_back(std::make_shared<DraggedMediaData>(clip));
}

} // namespace VtEditor

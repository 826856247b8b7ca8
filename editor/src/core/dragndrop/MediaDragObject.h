// A drag of one or more existing clips, the pressed one first: the timeline's clip controller makes
// it with the pressed clip's widget as the floating widget and adds the other selected clips. Held by
// shared pointers; main thread only.
#pragma once

#include "editor/core/dragndrop/DragDestination.h"
#include "editor/core/dragndrop/DraggedMediaData.h"

#include <memory>
#include <vector>

namespace VtEditor {

class MediaDragObject : public DispatchedDragObject<MediaDragObject> {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    // No widget, grabbed at (0, 0), not from the timeline.
    MediaDragObject(DragController* controller, MediaPtr const& clip, ProjectPtr project);
    // The geometry is `rect`, not the widget's own.
    MediaDragObject(DragController* controller, MediaPtr const& clip, Rect const& rect,
                    Point const& locationRelativeToMouse, Widget* widget, ProjectPtr project, bool ownsWidget,
                    bool fromTimeline);

    // Throws std::runtime_error for a clip already in the drag.
    void addMedia(MediaPtr const& clip, int unused);
    std::shared_ptr<DraggedMediaData> media(int index) const { return m_draggedMedia[index]; }
    std::vector<std::shared_ptr<DraggedMediaData>> const& draggedMedia() const { return m_draggedMedia; }
    int numberOfMedia() const { return static_cast<int>(m_draggedMedia.size()); }
    bool isFromTimeline() const { return m_fromTimeline; }

private:
    std::vector<std::shared_ptr<DraggedMediaData>> m_draggedMedia;
    bool m_fromTimeline;
};

} // namespace VtEditor

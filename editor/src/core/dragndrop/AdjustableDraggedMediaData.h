// One clip of a drag over the timeline, placed relative to the drag's first clip (the anchor): the
// drop handling keeps one per dragged clip while the drag is over the timeline, and the drag
// commands take vectors of them. Held by shared pointers; main thread.
#pragma once

#include "editor/core/dragndrop/DraggedMediaData.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

struct AdjustableDraggedMediaData {
    // Both track offsets start as `trackOffset`.
    AdjustableDraggedMediaData(std::shared_ptr<VtMediaLib::Media const> clip, int trackOffset,
                               long long timeOffset)
        : media(std::move(clip)), timeOffset(timeOffset), initialTrackOffset(trackOffset),
          trackOffset(trackOffset) {}

    // What the orders of DraggedMediaData read.
    int trackOrder() const { return trackOffset; }
    long long timeOrder() const { return timeOffset; }

    std::shared_ptr<VtMediaLib::Media const> media;
    // The clip's start minus the anchor's start, in ticks (0 for the anchor).
    long long timeOffset;
    // The clip's track index minus the anchor's, as the record was made; negative below the anchor.
    int initialTrackOffset;
    // The offset the clip's widget is laid out with.
    int trackOffset;
};

} // namespace VtEditor

// One clip of a drag of existing clips, and the orders in which the timeline's drag commands walk
// dragged clips: by track, then by time. Plain records held by shared pointers; main thread.
#pragma once

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

struct DraggedMediaData {
    DraggedMediaData() = default;
    explicit DraggedMediaData(std::shared_ptr<VtMediaLib::Media const> clip) : media(std::move(clip)) {}

    // What the orders below read of a record.
    int trackOrder() const { return trackIndex; }
    long long timeOrder() const { return start; }

    // The orders work on any record with trackOrder() and timeOrder(), for example
    // sortDraggedMediaDataAscending<AdjustableDraggedMediaData>. Tracks 0, 1, 2, ... come first in
    // ascending order, then the negative ones -1, -2, ... in descending order: both indexes 0 or more
    // compare ascending, otherwise descending.
    template <class Record>
    static bool sortDraggedMediaDataByTrack(std::shared_ptr<Record> const& a,
                                            std::shared_ptr<Record> const& b) {
        int const first = a->trackOrder();
        int const second = b->trackOrder();
        if (first >= 0 && second >= 0)
            return first < second;
        return first > second;
    }
    // Records of one track: the earlier first.
    template <class Record>
    static bool sortDraggedMediaDataAscending(std::shared_ptr<Record> const& a,
                                              std::shared_ptr<Record> const& b) {
        if (a->trackOrder() != b->trackOrder())
            return sortDraggedMediaDataByTrack(a, b);
        return a->timeOrder() < b->timeOrder();
    }
    // Records of one track: the later first.
    template <class Record>
    static bool sortDraggedMediaDataDescending(std::shared_ptr<Record> const& a,
                                               std::shared_ptr<Record> const& b) {
        if (a->trackOrder() != b->trackOrder())
            return sortDraggedMediaDataByTrack(a, b);
        return a->timeOrder() > b->timeOrder();
    }

    std::shared_ptr<VtMediaLib::Media const> media;
    // Tick position and track index, filled by the timeline's drop handling.
    long long start = 0;
    int trackIndex = 0;
};

} // namespace VtEditor

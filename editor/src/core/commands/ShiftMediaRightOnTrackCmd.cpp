/*
 * Works out the rightward layout for the shared shifting algorithm: clips laid end to end from the
 * range's end. The occupied range, the order of moves and the distance of each move all describe
 * that same layout, so they have to change together.
 */
#include "editor/core/commands/ShiftMediaRightOnTrackCmd.h"

#include "medialib/timeline/Media.h"

namespace VtEditor {

using namespace VtMediaLib;

Range<long long> ShiftMediaRightOnTrackCmd::nextRange(Range<long long> const& range, long long length) const {
    return Range<long long>(range.end(), length);
}

std::unique_ptr<ListCursor<std::shared_ptr<Media const>>>
ShiftMediaRightOnTrackCmd::createListCursor(std::shared_ptr<MediaList const> const& list) const {
    // The rightmost clip moves first, so its left neighbour does not land on a clip still waiting
    // to move.
    return std::make_unique<ReverseListCursor<std::shared_ptr<Media const>>>(list);
}

// For a range ending at 100 and clips at 80 (30 long) and 120 (20 long), the first moves by 20 to
// 100 and the second by 10 to 130.
long long ShiftMediaRightOnTrackCmd::calculateMoveAmount(Range<long long> const& range,
                                                         std::shared_ptr<Media const> const& clip,
                                                         std::shared_ptr<MediaList const> const& list) const {
    // Packed from the range's end on, the first clip first.
    long long newStart = range.end();
    for (auto const& each : *list) {
        Range<long long> const current = each->trackRange();
        if (each == clip)
            return newStart - current.start();
        newStart += current.duration();
    }
    return 0;
}

} // namespace VtEditor

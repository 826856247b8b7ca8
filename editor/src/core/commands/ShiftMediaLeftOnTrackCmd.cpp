/*
 * Supplies the leftward geometry for the shared shifting algorithm: where the displaced clips need
 * room, in which order they move, and how far each one goes.
 */
#include "editor/core/commands/ShiftMediaLeftOnTrackCmd.h"

#include "medialib/timeline/Media.h"

namespace VtEditor {

using namespace VtMediaLib;

Range<long long> ShiftMediaLeftOnTrackCmd::nextRange(Range<long long> const& range, long long length) const {
    // For a range starting at 100 and a length of 70, the room needed is 30 to 100.
    return Range<long long>(range.start() - length, length);
}

std::unique_ptr<ListCursor<std::shared_ptr<Media const>>>
ShiftMediaLeftOnTrackCmd::createListCursor(std::shared_ptr<MediaList const> const& list) const {
    // Leftmost first, so that each clip moves into room already cleared; this relies on the list
    // being ordered by start.
    return std::make_unique<ForwardListCursor<std::shared_ptr<Media const>>>(list);
}

long long ShiftMediaLeftOnTrackCmd::calculateMoveAmount(Range<long long> const& range,
                                                        std::shared_ptr<Media const> const& clip,
                                                        std::shared_ptr<MediaList const> const& list) const {
    // Packed from the range's start back, the last clip first.
    long long newStart = range.start();
    // With the range at 100 and clips at 50 to 80 and 90 to 130, the last goes to 60 (amount -30)
    // and the first to 30 (amount -20).
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        Range<long long> const current = (*it)->trackRange();
        newStart -= current.duration();
        if (*it == clip)
            return newStart - current.start();
    }
    return 0;
}

} // namespace VtEditor

// Shifts the clips in the way to the right of the range: the first of them starts where the range ends. Made
// by the drop controller for one drag update; see ShiftMediaOnTrackCmd. Main thread.
#pragma once

#include "editor/core/commands/ShiftMediaOnTrackCmd.h"

namespace VtEditor {

class ShiftMediaRightOnTrackCmd : public ShiftMediaOnTrackSide<ShiftMediaRightOnTrackCmd> {
public:
    using ShiftMediaOnTrackSide::ShiftMediaOnTrackSide;

    VtMediaLib::Range<long long> nextRange(VtMediaLib::Range<long long> const& range,
                                           long long length) const override;
    std::unique_ptr<ListCursor<std::shared_ptr<VtMediaLib::Media const>>>
    createListCursor(std::shared_ptr<MediaList const> const& list) const override;
    long long calculateMoveAmount(VtMediaLib::Range<long long> const& range,
                                  std::shared_ptr<VtMediaLib::Media const> const& clip,
                                  std::shared_ptr<MediaList const> const& list) const override;
};

} // namespace VtEditor

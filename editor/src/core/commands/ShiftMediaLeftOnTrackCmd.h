// Shifts the clips in the way to the left of the range: the last of them ends where the range starts. Made by
// the drop controller for one drag update; see ShiftMediaOnTrackCmd. Main thread.
#pragma once

#include "editor/core/commands/ShiftMediaOnTrackCmd.h"

namespace VtEditor {

class ShiftMediaLeftOnTrackCmd : public ShiftMediaOnTrackSide<ShiftMediaLeftOnTrackCmd> {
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

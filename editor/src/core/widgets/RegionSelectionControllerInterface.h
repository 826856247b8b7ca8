// What the timeline's area-selection widget needs of the range-selection controller: its mouse
// events, the resize cursor for the ends of the range, and deleting the selected range from the
// range's context menu. Implemented by the range-selection controller; main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"

#include <string>

namespace VtEditor {

class AreaSelectionWidget;
class Cursor;

class RegionSelectionControllerInterface : public MouseHandler<AreaSelectionWidget> {
public:
    virtual Cursor* cursorWithName(std::string const& name) = 0;
    virtual bool isSelectedRegionEmpty() const = 0;
    // With ripple the later clips move up into the gap.
    virtual void deleteRegion(bool ripple) = 0;
};

} // namespace VtEditor

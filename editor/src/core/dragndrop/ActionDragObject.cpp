/*
 * Builds the drag with no widget and a location of (0, 0), moving the description, bin and project
 * in; std::max needs both arguments of one type, hence 1LL.
 */
#include "editor/core/dragndrop/ActionDragObject.h"

#include <algorithm>

namespace VtEditor {

ActionDragObject::ActionDragObject(DragController* controller, ZuMediaLib::ActionDescription description,
                                   std::shared_ptr<ZuMediaLib::ActionBin const> bin, long long durationTicks,
                                   ProjectPtr project)
    : DispatchedDragObject(controller, nullptr, std::move(project), Point(0, 0), true),
      m_duration(std::max(durationTicks, 1LL)), m_description(std::move(description)), m_bin(std::move(bin)) {
}

} // namespace VtEditor

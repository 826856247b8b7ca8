// An action (an animation, or an audio action) dragged from the asset bin onto clips: its kind and
// parameters, the bin that takes it and its length. The timeline's action applier places a real
// action of that length under the mouse while the drag moves. Held by shared pointers; main thread.
#pragma once

#include "actionlib/ActionDescription.h"
#include "editor/core/dragndrop/DragDestination.h"

#include <memory>

namespace ZuMediaLib {
class ActionBin;
}

namespace VtEditor {

class ActionDragObject : public DispatchedDragObject<ActionDragObject> {
public:
    // A duration below 1 tick becomes 1.
    ActionDragObject(DragController* controller, ZuMediaLib::ActionDescription description,
                     std::shared_ptr<ZuMediaLib::ActionBin const> bin, long long durationTicks,
                     ProjectPtr project);

    long long duration() const { return m_duration; }
    ZuMediaLib::ActionDescription const& actionDescription() const { return m_description; }
    std::shared_ptr<ZuMediaLib::ActionBin const> actionBin() const { return m_bin; }

private:
    long long m_duration;
    ZuMediaLib::ActionDescription m_description;
    std::shared_ptr<ZuMediaLib::ActionBin const> m_bin;
};

} // namespace VtEditor

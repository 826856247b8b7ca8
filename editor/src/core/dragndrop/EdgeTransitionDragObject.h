// A transition dragged from the asset bin onto a clip's edge: the edge-transition bin (its group)
// that takes it, the transition's description and its length. Held by shared pointers; main thread.
#pragma once

#include "actionlib/TransitionDescription.h"
#include "editor/core/dragndrop/DragDestination.h"

#include <memory>
#include <string>

namespace ZuMediaLib {
class EdgeTransitionBin;
}

namespace VtEditor {

class EdgeTransitionDragObject : public DispatchedDragObject<EdgeTransitionDragObject> {
public:
    using BinPtr = std::shared_ptr<ZuMediaLib::EdgeTransitionBin const>;

    // A duration below 1 tick becomes 1; the widget is owned by the object.
    EdgeTransitionDragObject(DragController* controller, BinPtr bin,
                             ZuMediaLib::TransitionDescription description, long long durationTicks,
                             Rect const& geometry, Point const& locationRelativeToMouse, Widget* widget,
                             ProjectPtr project);
    EdgeTransitionDragObject(DragController* controller, BinPtr bin,
                             ZuMediaLib::TransitionDescription description, long long durationTicks,
                             ProjectPtr project);

    BinPtr edgeTransitionBin() const { return m_bin; }
    ZuMediaLib::TransitionDescription const& transitionDescription() const { return m_description; }
    long long duration() const { return m_duration; }
    std::string const& groupName() const;

private:
    BinPtr m_bin;
    ZuMediaLib::TransitionDescription m_description;
    long long m_duration;
};

} // namespace VtEditor

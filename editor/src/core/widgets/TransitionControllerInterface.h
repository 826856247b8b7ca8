// What the clip widgets and the edge-transition widgets need of the transition controller: placing
// a clip's edge-transition widgets, their selection, their cursor and their mouse events (resizing
// a transition or dragging it). Implemented by the timeline's transition controller; main thread.
#pragma once

#include "editor/core/widgets/MouseHandler.h"

#include <memory>
#include <string>

namespace ZuMediaLib {
class EdgeTransition;
}

namespace VtEditor {

class Cursor;
class LeftEdgeTransitionWidget;
class MediaWidget;
class RightEdgeTransitionWidget;

class TransitionControllerInterface : public MouseHandler<LeftEdgeTransitionWidget>,
                                      public MouseHandler<RightEdgeTransitionWidget> {
public:
    using EdgeTransitionPtr = std::shared_ptr<ZuMediaLib::EdgeTransition const>;

    // Both sides' mouse events under one name.
    using MouseHandler<LeftEdgeTransitionWidget>::mousePressEvent;
    using MouseHandler<RightEdgeTransitionWidget>::mousePressEvent;
    using MouseHandler<LeftEdgeTransitionWidget>::mouseDragEvent;
    using MouseHandler<RightEdgeTransitionWidget>::mouseDragEvent;
    using MouseHandler<LeftEdgeTransitionWidget>::mouseReleaseEvent;
    using MouseHandler<RightEdgeTransitionWidget>::mouseReleaseEvent;

    // Makes the clip's edge-transition widgets anew and places them over its ends.
    virtual void updateTransitionWidgets(MediaWidget* clipWidget) = 0;
    // The clip widget took a new size: its transitions' widgets follow it. The clip's own changes
    // come through updateTransitionWidgets.
    virtual void clipWidgetResized(MediaWidget* clipWidget) { updateTransitionWidgets(clipWidget); }
    virtual bool isEdgeTransitionSelected(EdgeTransitionPtr transition) const = 0;
    virtual Cursor* cursorWithName(std::string const& name) = 0;
    virtual void selectTransitionOnRightClick(EdgeTransitionPtr transition) = 0;
};

} // namespace VtEditor

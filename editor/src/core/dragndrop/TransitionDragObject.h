// The drag kind of clip transitions. Every destination has a handler for it, but the editor makes no
// drag object of this kind: the timeline lets one enter and leave and refuses its updates and drops.
// Main thread only.
#pragma once

#include "editor/core/dragndrop/DragDestination.h"

namespace VtEditor {

class TransitionDragObject : public DispatchedDragObject<TransitionDragObject> {
public:
    using DispatchedDragObject::DispatchedDragObject;
};

} // namespace VtEditor

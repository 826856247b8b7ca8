// Where a drag came from: told once when the drag ends, dropped or not. The timeline's clip
// controller is the source of clip drags. Main thread only.
#pragma once

#include <memory>

namespace VtEditor {

class DragObject;

class DragSource {
public:
    virtual ~DragSource() = default;
    virtual void dragFinished(std::shared_ptr<DragObject> const& object, bool dropped) = 0;
};

} // namespace VtEditor

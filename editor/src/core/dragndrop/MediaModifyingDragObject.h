// A drag object that changes the clip it is dropped on (an effect, clip speed, a caption): the drop
// controllers put the modifier on the clip under the mouse while the drag is over it and take it off
// again when the mouse moves on, each change a command merged into the drag's undo step. Main thread.
#pragma once

#include "editor/core/dragndrop/DragObject.h"

#include <memory>

namespace VtMediaLib {
class Media;
}
namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class MediaModifyingDragObject : public DragObject {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using ZuProjectPtr = std::shared_ptr<ZuMediaLib::ZuProject>;

    using DragObject::DragObject;

    // `time`: the timeline tick under the mouse.
    virtual bool isMediaModifiableAtTime(MediaPtr const& clip, long long time) const = 0;
    virtual void removeModifierFromMedia(MediaPtr const& clip, ZuProjectPtr const& project) const = 0;
    virtual bool addModifierToMedia(MediaPtr const& clip, long long time, ZuProjectPtr const& project) const = 0;
    virtual bool isMediaEffectedAtTime(MediaPtr const& clip, long long time) const = 0;
};

} // namespace VtEditor

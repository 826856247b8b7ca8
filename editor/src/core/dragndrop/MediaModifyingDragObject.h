// A drag object that changes the clip it is dropped on (an effect, clip speed, a caption): the drop
// controllers put the modifier on the clip under the mouse while the drag is over it and take it off
// again when the mouse moves on, each change a command merged into the drag's undo step. Main thread.
#pragma once

#include "editor/core/dragndrop/DragObject.h"

#include <memory>

namespace VtMediaLib {
class Command;
class Media;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

class MediaModifyingDragObject : public DragObject {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using EditedProject = std::shared_ptr<VtMediaLib::Project>;

    using DragObject::DragObject;

    // `time`: the timeline tick under the mouse.
    virtual bool isMediaModifiableAtTime(MediaPtr const& clip, long long time) const = 0;
    virtual void removeModifierFromMedia(MediaPtr const& clip, EditedProject const& project) const = 0;
    virtual bool addModifierToMedia(MediaPtr const& clip, long long time,
                                    EditedProject const& project) const = 0;
    virtual bool isMediaEffectedAtTime(MediaPtr const& clip, long long time) const = 0;

protected:
    // Runs the command on the project; only a recorded command joins the drag's step.
    static void executeAndCombine(EditedProject const& project,
                                  std::shared_ptr<VtMediaLib::Command> const& command);
};

} // namespace VtEditor

/*
 * Runs a modifier's command and merges it into the step before it, provided the project reports
 * that it ran.
 */
#include "editor/core/dragndrop/MediaModifyingDragObject.h"

#include "medialib/project/Project.h"

namespace VtEditor {

void MediaModifyingDragObject::executeAndCombine(EditedProject const& project,
                                                 std::shared_ptr<VtMediaLib::Command> const& command) {
    if (project->execute(command))
        project->combineLastCommands();
}

} // namespace VtEditor

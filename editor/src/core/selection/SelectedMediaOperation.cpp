/*
 * Runs a command through the project first and then folds it into the step before it.
 */
#include "editor/core/selection/SelectedMediaOperation.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/ZuCommand.h"

namespace VtEditor {

void SelectedMediaOperation::execute(std::shared_ptr<VtMediaLib::Command> command) {
    m_project->execute(std::move(command));
    joinStep();
}

void SelectedMediaOperation::zuExecute(std::shared_ptr<ZuMediaLib::ZuCommand> command) {
    m_project->zuExecute(std::move(command));
    joinStep();
}

void SelectedMediaOperation::joinStep() {
    // Three commands combine twice, after the second and the third; the first has nothing of this
    // operation before it.
    if (!m_firstCommand)
        m_project->combineLastCommands();
    m_firstCommand = false;
}

} // namespace VtEditor

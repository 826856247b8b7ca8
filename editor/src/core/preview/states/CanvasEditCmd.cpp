/*
 * Wraps a function as a project command, and drops that function as soon as the command has run
 * and before it is merged.
 */
#include "editor/core/preview/states/CanvasEditCmd.h"

#include "actionlib/ZuProject.h"
#include "medialib/datatypes/XMLOptions.h"

namespace VtEditor {

CanvasEditCmd::CanvasEditCmd(std::string name, Steps steps)
    : m_name(std::move(name)), m_steps(std::move(steps)) {}

void CanvasEditCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << m_name;
}

void CanvasEditCmd::executeCommands(VtMediaLib::CommandHandler const*) {
    // An empty function makes a command that does nothing.
    if (m_steps)
        m_steps(*this);
}

void CanvasEditCmd::executeMerged(std::shared_ptr<ZuMediaLib::ZuProject> const& project, std::string name,
                                  Steps steps) {
    auto const command = std::make_shared<CanvasEditCmd>(std::move(name), std::move(steps));
    project->zuExecute(command);
    // The steps ran once; what they referred to need not outlive the event.
    command->m_steps = nullptr;
    // Must follow the execution, since it joins the newest command to the one before it.
    project->combineLastCommands();
}

} // namespace VtEditor

/*
 * Registers as the project's command observer for exactly its own lifetime, and acts only once a
 * command has run.
 */
#include "editor/core/project/CommandCombiner.h"

#include "actionlib/ZuProject.h"

namespace VtEditor {

CommandCombiner::CommandCombiner(std::shared_ptr<ZuMediaLib::ZuProject> project)
    : m_project(std::move(project)) {
    m_project->attachCommandObserver(this);
}

CommandCombiner::~CommandCombiner() {
    m_project->detachCommandObserver(this);
}

void CommandCombiner::preCommandNotify(std::shared_ptr<VtMediaLib::Command>) {}

void CommandCombiner::postCommandNotify() {
    // The first command is skipped: combining then would swallow the step before the gesture.
    if (m_seenCommand)
        m_project->combineLastCommands();
    m_seenCommand = true;
}

} // namespace VtEditor

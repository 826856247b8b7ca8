/*
 * Records the project's command history when built and puts it back on request; a null project
 * makes both do nothing.
 */
#include "editor/core/selection/UndoStepRollback.h"

#include "medialib/project/Project.h"
#include "vtlog/Log.h"

#include <exception>

namespace VtEditor {

UndoStepRollback::UndoStepRollback(std::shared_ptr<VtMediaLib::Project> project)
    : m_project(std::move(project)),
      m_state(m_project ? m_project->commandState() : VtMediaLib::CommandHistoryState()) {}

void UndoStepRollback::rollBack() noexcept {
    if (!m_project)
        return;
    try {
        VtMediaLib::CommandHistoryState const now = m_project->commandState();
        // Skips the restore when the history is unchanged, as when an edit throws before its first
        // command.
        if (now.undoTop() == m_state.undoTop() && now.redoStack() == m_state.redoStack())
            return;
        m_project->restoreCommandState(m_state);
    } catch (std::exception const& error) {
        // Logged rather than thrown, since an exception leaving a noexcept function would end the
        // program.
        VtLog::error("An edit of the selection failed and its undo step could not be taken back: ",
                     error.what());
    }
}

} // namespace VtEditor

#include "editor/core/project/VeltranoZuUndoManager.h"

#include "editor/core/project/StepNames.h"
#include "editor/core/util/Localizer.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/project/Project.h"

#include <utility>

namespace VtEditor {

VeltranoZuUndoManager::VeltranoZuUndoManager(std::shared_ptr<VtMediaLib::Project> project,
                                             std::function<void()> updateAfterUndoRedo)
    : m_project(std::move(project)), m_updateAfterUndoRedo(std::move(updateAfterUndoRedo)),
      m_baseSize(int(m_project->commandHistory()->numUndoCommands())) {}

bool VeltranoZuUndoManager::canUndo() const {
    return !m_disabled && int(m_project->commandHistory()->numUndoCommands()) > m_baseSize;
}

bool VeltranoZuUndoManager::canRedo() const {
    return !m_disabled && m_project->commandHistory()->numRedoCommands() > 0;
}

void VeltranoZuUndoManager::undo() {
    if (m_beforeUndoRedo && canUndo())
        m_beforeUndoRedo();
    {
        VtMediaLib::ReadWriteMutex::ScopedWriteLock const lock(m_project->mutex());
        if (!canUndo())
            return;
        m_project->undo();
    }
    if (m_updateAfterUndoRedo)
        m_updateAfterUndoRedo();
}

void VeltranoZuUndoManager::redo() {
    if (m_beforeUndoRedo && canRedo())
        m_beforeUndoRedo();
    {
        VtMediaLib::ReadWriteMutex::ScopedWriteLock const lock(m_project->mutex());
        if (!canRedo())
            return;
        m_project->redo();
    }
    if (m_updateAfterUndoRedo)
        m_updateAfterUndoRedo();
}

std::string VeltranoZuUndoManager::undoMenuItemTitle() {
    return Localizer::localizeString("Undo", "");
}

std::string VeltranoZuUndoManager::redoMenuItemTitle() {
    return Localizer::localizeString("Redo", "");
}

namespace {

std::string titled(std::string title, std::string const& step) {
    if (!step.empty())
        title += " " + step;
    return title;
}

} // namespace

std::string VeltranoZuUndoManager::undoTitle() const {
    return titled(undoMenuItemTitle(),
                  canUndo() ? StepNames::undoStepName(*m_project->commandHistory()) : "");
}

std::string VeltranoZuUndoManager::redoTitle() const {
    return titled(redoMenuItemTitle(),
                  canRedo() ? StepNames::redoStepName(*m_project->commandHistory()) : "");
}

} // namespace VtEditor

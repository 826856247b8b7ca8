/*
 * Moves through the project's command history by whole edits. canUndo and canRedo look for a step
 * that changes something, undo and redo then run through the steps until one such step has been
 * moved, and the titles rest on the same two tests. Undo and redo keep a fixed order: preparation,
 * the moves under the write lock, then the update handler once the lock is released.
 */
#include "editor/core/project/VeltranoZuUndoManager.h"

#include "editor/core/project/EditedHistory.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/util/Localizer.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/project/Project.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace VtEditor {

VeltranoZuUndoManager::VeltranoZuUndoManager(std::shared_ptr<VtMediaLib::Project> project,
                                             std::function<void()> updateAfterUndoRedo)
    : m_project(std::move(project)), m_updateAfterUndoRedo(std::move(updateAfterUndoRedo)),
      m_baseSize(int(m_project->commandHistory()->numUndoCommands())) {}

namespace {

// Whether any of the steps from `first` on changes the project; the newest, looked at first, mostly does.
bool anyChanges(VtMediaLib::CommandList const& steps, std::size_t first) {
    // i stays one above the index looked at, so the unsigned count cannot run below zero. With 5
    // steps and first 3 it looks at index 4, then 3; with first at or past the size it looks at
    // none.
    for (std::size_t i = steps.size(); i > first; --i)
        if (!EditedHistory::changesNothing(*steps[i - 1]))
            return true;
    return false;
}

} // namespace

bool VeltranoZuUndoManager::canUndo() const {
    return !m_disabled && anyChanges(m_project->commandHistory()->undoStack(),
                                     static_cast<std::size_t>(std::max(m_baseSize, 0)));
}

bool VeltranoZuUndoManager::canRedo() const {
    return !m_disabled && anyChanges(m_project->commandHistory()->redoStack(), 0);
}

void VeltranoZuUndoManager::undo() {
    if (m_beforeUndoRedo && canUndo())
        m_beforeUndoRedo();
    {
        VtMediaLib::ReadWriteMutex::ScopedWriteLock const lock(m_project->mutex());
        // Tested again under the lock, since the preparation ran before it was taken and may have
        // changed the history.
        if (!canUndo())
            return;
        // A step that changed nothing (a click's, a gesture that came back to where it began) is no
        // step of the user's: it goes back with the edit below it, and comes again after that edit
        // on redo.
        auto const history = m_project->commandHistory();
        bool changed = false;
        // canUndo has just found a changing step above the base, so the loop ends there at the
        // latest and does not dig into the steps below.
        while (!changed) {
            // Must be read before the undo, which takes this step off the top.
            changed = !EditedHistory::changesNothing(*history->getCurrentUndoStackTop());
            m_project->undo();
        }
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
        auto const history = m_project->commandHistory();
        bool changed = false;
        // With edit A, a click's step and edit B, two undos take back B, then the click's step and
        // A. The first redo makes A again and stops; the second makes the click's step and B.
        while (!changed) {
            changed = !EditedHistory::changesNothing(*history->redoStack().back());
            m_project->redo();
        }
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

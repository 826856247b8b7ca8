// The undo manager of a project window: Undo and Redo go straight to the project's command history.
// The commands that built the project while it was read are not the user's: Undo is available only
// past them. Nor is a step that changes nothing in the project (the empty step of a click, a selection
// saved): Undo and Redo pass over it to the next step that edits, and offer nothing when none does. Disabled
// (while the canvas is being resized) it offers neither. After every undo and redo its handler is told, so
// that the document can drop clips that left their tracks from the selection. Before each, its preparation
// runs outside the project's lock (the document takes media whose files went offline there). Made by the
// document for its window; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class VeltranoZuUndoManager {
public:
    VeltranoZuUndoManager(std::shared_ptr<VtMediaLib::Project> project,
                          std::function<void()> updateAfterUndoRedo);

    bool canUndo() const;
    bool canRedo() const;
    // Each under the project's write lock; nothing when unavailable.
    void undo();
    void redo();

    // Runs before every undo and redo that is available.
    void setBeforeUndoRedo(std::function<void()> prepare) { m_beforeUndoRedo = std::move(prepare); }

    int baseSizeUndoStack() const { return m_baseSize; }
    void disable() { m_disabled = true; }
    void enable() { m_disabled = false; }
    bool isDisabled() const { return m_disabled; }

    // The menu titles alone, and with the name of the step each would take back or make again when
    // that step has one ("Undo Delete Animation").
    static std::string undoMenuItemTitle();
    static std::string redoMenuItemTitle();
    std::string undoTitle() const;
    std::string redoTitle() const;

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    std::function<void()> m_updateAfterUndoRedo;
    std::function<void()> m_beforeUndoRedo;
    int m_baseSize = 0;
    bool m_disabled = false;
};

} // namespace VtEditor

// One undo stack for an editor in which text editing and model commands mix (the canvas's in-place
// text editor, the caption editor): the adapter watches the project's command history and turns each
// new model command into one entry of a `QUndoStack` that also holds the text document's own entries.
// Model commands are committed lazily, before the next text entry and before an undo, so that both
// kinds keep their order. Owned by the editor that uses it; main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>
#include <memory>

class QTextDocument;

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

// Told when a model command became pending, or was combined into its predecessor.
class UndoAdapterObserver {
public:
    virtual ~UndoAdapterObserver() = default;
    virtual void undoItemAdded() = 0;
    virtual void undoItemCombined() = 0;
};

class UndoAdapterUndoManager : public QObject {
public:
    explicit UndoAdapterUndoManager(std::shared_ptr<VtMediaLib::Project> project);

    // The text document's own undo entries join this stack.
    void attachTextDocument(QTextDocument* document);

    // Makes one entry of each pending model command, in order.
    void commitPendingCommands();
    // The same, nothing while committing or without pending commands.
    void commitPendingCommandsAndCloseGroup();
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    bool isUndoing() const { return m_undoing; }
    bool isRedoing() const { return m_redoing; }
    int numberOfPendingCommands() const { return m_pending; }
    void setNumberOfPendingCommands(int count) { m_pending = count; }
    QUndoStack& stack() { return m_stack; }

private:
    friend class ModelCommandEntry;
    void undoVtMediaLibCommand();
    void redoVtMediaLibCommand();

    std::shared_ptr<VtMediaLib::Project> m_project;
    QUndoStack m_stack;
    int m_pending = 0;
    bool m_committing = false;
    bool m_undoing = false;
    bool m_redoing = false;
};

class UndoAdapter : public VtMediaLib::Observer {
public:
    explicit UndoAdapter(std::shared_ptr<VtMediaLib::Project> project);
    ~UndoAdapter() override;
    UndoAdapter(UndoAdapter const&) = delete;
    UndoAdapter& operator=(UndoAdapter const&) = delete;

    // The next notification of the history is ignored: that command gets no entry of its own.
    void skipNextCommand() { m_skip = true; }
    UndoAdapterUndoManager* undoManager() const { return m_undoManager.get(); }
    void setUndoObserver(UndoAdapterObserver* observer) { m_undoObserver = observer; }

    void observerUpdate() override;

private:
    std::shared_ptr<VtMediaLib::Project> m_project;
    std::unique_ptr<UndoAdapterUndoManager> m_undoManager;
    UndoAdapterObserver* m_undoObserver = nullptr;
    std::size_t m_undoSize = 0;
    std::size_t m_redoSize = 0;
    bool m_skip = false;
};

} // namespace VtEditor

/*
 * Merges text edits and model commands into one undo order by counting the commands first and
 * making their entries later. UndoAdapter::observerUpdate compares the history's sizes with the
 * last seen ones and adjusts the manager's pending count; the manager pushes that many entries
 * before a text entry or an undo. An entry stores no command: it steps the project's history or
 * the text document by one, so entries must stand in the order the changes happened.
 */
#include "editor/qt/documents/UndoAdapter.h"

#include "editor/qt/documents/EditorDocument.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/project/Project.h"

#include <QTextDocument>
#include <QUndoCommand>
#include <algorithm>
#include <utility>

namespace VtEditor {

// One model command of the project's history. Pushing runs redo once: the command has run already.
class ModelCommandEntry : public QUndoCommand {
public:
    explicit ModelCommandEntry(UndoAdapterUndoManager* manager) : m_manager(manager) {}
    void undo() override { m_manager->undoVtMediaLibCommand(); }
    void redo() override {
        if (m_pushed)
            m_manager->redoVtMediaLibCommand();
        m_pushed = true;
    }

private:
    UndoAdapterUndoManager* m_manager;
    bool m_pushed = false;
};

namespace {

// One edit of the text document, undone and redone by the document itself.
class TextEntry : public QUndoCommand {
public:
    explicit TextEntry(QTextDocument* document) : m_document(document) {}
    void undo() override {
        if (m_document)
            m_document->undo();
    }
    void redo() override {
        if (m_pushed && m_document)
            m_document->redo();
        m_pushed = true;
    }

private:
    QPointer<QTextDocument> m_document;
    bool m_pushed = false;
};

} // namespace

UndoAdapterUndoManager::UndoAdapterUndoManager(std::shared_ptr<VtMediaLib::Project> project)
    : m_project(std::move(project)) {}

void UndoAdapterUndoManager::attachTextDocument(QTextDocument* document) {
    QObject::connect(document, &QTextDocument::undoCommandAdded, this, [this, document] {
        // Commands made before this edit must lie beneath it: two pending commands and then typing
        // give model, model, text, and undo takes the text first.
        commitPendingCommandsAndCloseGroup();
        m_stack.push(new TextEntry(document));
    });
}

void UndoAdapterUndoManager::undoVtMediaLibCommand() {
    EditorDocument::takeMediaWithGoneFilesOfflineBeforeUndoRedo(m_project);
    m_undoing = true;
    m_project->undo();
    m_undoing = false;
}

void UndoAdapterUndoManager::redoVtMediaLibCommand() {
    EditorDocument::takeMediaWithGoneFilesOfflineBeforeUndoRedo(m_project);
    // A redo raises the undo size just as a new command does, say from 2 to 3; the flag keeps
    // observerUpdate from counting it, provided the history notifies within this call.
    m_redoing = true;
    m_project->redo();
    m_redoing = false;
}

void UndoAdapterUndoManager::commitPendingCommands() {
    // push emits the stack's signals while m_pending still has its old value; a slot that came
    // back here would push the same commands again.
    if (m_committing)
        return;
    m_committing = true;
    for (int i = 0; i < m_pending; ++i)
        m_stack.push(new ModelCommandEntry(this));
    m_pending = 0;
    m_committing = false;
}

void UndoAdapterUndoManager::commitPendingCommandsAndCloseGroup() {
    if (m_committing || m_pending == 0)
        return;
    commitPendingCommands();
}

bool UndoAdapterUndoManager::canUndo() const {
    return m_pending > 0 || m_stack.canUndo();
}

bool UndoAdapterUndoManager::canRedo() const {
    // Pushing the pending entries drops the stack's redo entries, so none is offered once a new
    // command is counted.
    return m_pending == 0 && m_stack.canRedo();
}

void UndoAdapterUndoManager::undo() {
    commitPendingCommands();
    m_stack.undo();
}

void UndoAdapterUndoManager::redo() {
    m_stack.redo();
}

UndoAdapter::UndoAdapter(std::shared_ptr<VtMediaLib::Project> project)
    : m_project(std::move(project)), m_undoManager(std::make_unique<UndoAdapterUndoManager>(m_project)) {
    auto const history = m_project->commandHistory();
    // Commands already in the history are the starting level and get no entries.
    m_undoSize = history->numUndoCommands();
    m_redoSize = history->numRedoCommands();
    history->attachWithoutNotifyDelay(this);
}

UndoAdapter::~UndoAdapter() {
    m_project->commandHistory()->detach(this);
}

void UndoAdapter::observerUpdate() {
    if (m_skip) {
        m_skip = false;
        // The sizes must still move on, or the skipped command would be counted at the next
        // notification.
        auto const history = m_project->commandHistory();
        m_undoSize = history->numUndoCommands();
        m_redoSize = history->numRedoCommands();
        return;
    }
    auto const history = m_project->commandHistory();
    std::size_t const undoSize = history->numUndoCommands();
    std::size_t const redoSize = history->numRedoCommands();
    // An undo lowers the undo size too, but raises the redo size: 5 and 0 becoming 4 and 0 is a
    // combination, 4 and 1 an undo.
    if (undoSize < m_undoSize && redoSize == m_redoSize) {
        // Two commands became one.
        m_undoManager->setNumberOfPendingCommands(std::max(0, m_undoManager->numberOfPendingCommands() - 1));
        if (m_undoObserver)
            m_undoObserver->undoItemCombined();
    } else if (!m_undoManager->isUndoing() && !m_undoManager->isRedoing() && undoSize > m_undoSize) {
        m_undoManager->setNumberOfPendingCommands(m_undoManager->numberOfPendingCommands() + 1);
        if (m_undoObserver)
            m_undoObserver->undoItemAdded();
    }
    m_undoSize = undoSize;
    m_redoSize = redoSize;
}

} // namespace VtEditor

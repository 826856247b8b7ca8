// The undo and redo lists of executed commands. Each project owns one, made with its own
// CommandHandler, and each compound command owns a private one for its steps. No lock of its own:
// the project calls it under its write lock (state() under its read lock); observers attached
// through Subject are told after every change of the lists.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/datatypes/XMLable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VtMediaLib {

class Command;
class CommandHandler;

class CommandHistory : public VtObject, public Cloneable, public Subject, public XMLable {
public:
    explicit CommandHistory(CommandHandler* handler = nullptr);
    // The copy holds clones of every command, no handler and no observers.
    CommandHistory(CommandHistory const& other);
    CommandHistory& operator=(CommandHistory const&) = delete;
    ~CommandHistory() override;

    // The history's own XML.
    std::string description() const override;
    CommandHistory* clone() const override;

    // Runs the command and records it when it reports success (which clears the redo list, unless
    // the command tells that it changes nothing in the project).
    bool execute(std::shared_ptr<Command> const& command);
    // Throw VtMediaLibException "no commands to undo" / "no commands to redo" on an empty list.
    void undo();
    void redo();
    void undoAll();
    void redoAll();
    // Merges the two newest undo entries into one through the older one's combine.
    void combineLastCommands();

    CommandHistoryState state() const;
    // Brings the lists back to the state: undoes what was executed since, or redoes what was
    // undone since. Throws ValueException<CommandHistoryState> when the state's newest command is
    // in neither list any more.
    void restoreState(CommandHistoryState const& state);

    // A negative limit keeps every entry; trimming drops the oldest entries without undoing them.
    void setUndoLimit(std::int32_t limit);
    std::int32_t undoLimit() const { return m_undoLimit; }

    // Counts executes, undos, redos and restores, so that a reader can tell whether anything happened.
    virtual std::int32_t transactionNumber() const;
    std::size_t numUndoCommands() const { return m_undoStack.size(); }
    std::size_t numRedoCommands() const { return m_redoStack.size(); }
    std::shared_ptr<Command> getCurrentUndoStackTop() const;

    void setCommandHandler(CommandHandler* handler) { m_commandHandler = handler; }
    CommandHandler* commandHandler() const { return m_commandHandler; }

    CommandList const& undoStack() const { return m_undoStack; }
    CommandList const& redoStack() const { return m_redoStack; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    void removeExcessCommands();
    void unrollEverything();
    void unrollPortion(std::shared_ptr<const Command> const& undoTop);

    CommandHandler* m_commandHandler = nullptr;
    CommandList m_undoStack;
    CommandList m_redoStack;
    std::int32_t m_undoLimit = -1;
    std::int32_t m_transactionNumber = 0;
};

} // namespace VtMediaLib

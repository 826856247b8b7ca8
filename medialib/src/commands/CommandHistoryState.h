// A snapshot of a command history: its newest undo entry and its redo list, so that the history can
// later be brought back to this point. A value; it keeps the commands it names alive. Taken and
// restored on the editing thread.
#pragma once

#include <list>
#include <memory>
#include <utility>

namespace VtMediaLib {

class Command;

class CommandHistoryState {
public:
    CommandHistoryState() = default;
    CommandHistoryState(std::shared_ptr<const Command> undoTop, std::list<std::shared_ptr<Command>> redoStack)
        : m_undoTop(std::move(undoTop)), m_redoStack(std::move(redoStack)) {}

    // Empty when the undo list was empty.
    std::shared_ptr<const Command> const& undoTop() const { return m_undoTop; }
    std::list<std::shared_ptr<Command>> const& redoStack() const { return m_redoStack; }

private:
    std::shared_ptr<const Command> m_undoTop;
    std::list<std::shared_ptr<Command>> m_redoStack;
};

} // namespace VtMediaLib

// A snapshot of a command history: its newest undo entry and its redo list, so that the history can
// later be brought back to this point. A value; it keeps the commands it names alive. Taken and
// restored on the editing thread.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace VtMediaLib {

class Command;

// A history's list of commands, oldest first: one block for the whole list, since a project read
// records one entry per edit it makes.
using CommandList = std::vector<std::shared_ptr<Command>>;

class CommandHistoryState {
public:
    CommandHistoryState() = default;
    CommandHistoryState(std::shared_ptr<const Command> undoTop, CommandList redoStack)
        : m_undoTop(std::move(undoTop)), m_redoStack(std::move(redoStack)) {}

    // Empty when the undo list was empty.
    std::shared_ptr<const Command> const& undoTop() const { return m_undoTop; }
    CommandList const& redoStack() const { return m_redoStack; }

private:
    std::shared_ptr<const Command> m_undoTop;
    CommandList m_redoStack;
};

} // namespace VtMediaLib

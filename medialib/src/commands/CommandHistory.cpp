/*
 * Runs commands and keeps them on two lists used as stacks, newest entry at the back, so that undo
 * and redo move a command from the back of one list to the back of the other. A caller can take
 * state() before a series of edits and later pass it to restoreState(), which walks the undo or
 * redo list to that point and then puts the saved redo list in place. Commands run against the one
 * handler held here. Entries are matched by address, so a clone of a command does not count as the
 * same entry.
 */
#include "medialib/commands/CommandHistory.h"

#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace VtMediaLib {

namespace {

bool holds(CommandList const& list, Command const* command) {
    return std::any_of(list.begin(), list.end(),
                       [command](std::shared_ptr<Command> const& entry) { return entry.get() == command; });
}

void writeList(XMLOptions& options, int indent, char const* name, CommandList const& list) {
    std::ostream& out = options.outStream();
    out << XMLable::genIndent(indent) << '<' << name << ">\n";
    for (auto const& command : list)
        command->toXML(options, indent + 1, std::string());
    out << XMLable::genIndent(indent) << "</" << name << ">\n";
}

} // namespace

CommandHistory::CommandHistory(CommandHandler* handler) : m_commandHandler(handler) {}

// XMLIdentified is a virtual base, so this constructor has to initialise it itself, and it starts
// fresh rather than copied. The limit and the transaction count carry over, while the handler
// stays null until setCommandHandler() is called.
CommandHistory::CommandHistory(CommandHistory const& other)
    : XMLIdentified(), VtObject(other), Cloneable(other), Subject(other), XMLable(other),
      m_undoLimit(other.m_undoLimit), m_transactionNumber(other.m_transactionNumber) {
    for (auto const& command : other.m_undoStack)
        m_undoStack.push_back(std::shared_ptr<Command>(command->clone()));
    for (auto const& command : other.m_redoStack)
        m_redoStack.push_back(std::shared_ptr<Command>(command->clone()));
}

CommandHistory::~CommandHistory() = default;

std::string CommandHistory::description() const {
    std::ostringstream out;
    toXML(out);
    return out.str();
}

CommandHistory* CommandHistory::clone() const {
    return new CommandHistory(*this);
}

// If the command throws, the lists and the count stay as they were. If it returns false, the
// attempt is still counted, but nothing is recorded and observers are not told.
bool CommandHistory::execute(std::shared_ptr<Command> const& command) {
    bool const done = command->execute(m_commandHandler);
    if (done) {
        // A history that keeps nothing (a document being read) lets the command go at once.
        if (m_undoLimit != 0)
            m_undoStack.push_back(command);
        // What was undone can still be made again on a project that nothing has changed since: a
        // click that opens a gesture's empty step or saves the selection keeps Redo. The first
        // command that changes the project, whether it stays a step or joins one, clears it.
        if (!ChangedMediasTeller::changesNothing(*command))
            m_redoStack.clear();
        removeExcessCommands();
        notify();
    }
    ++m_transactionNumber;
    return done;
}

void CommandHistory::undo() {
    if (m_undoStack.empty())
        throw VtMediaLibException("no commands to undo");
    std::shared_ptr<Command> command = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    command->unexecute(m_commandHandler);
    // With undo entries A, B, C, two undos leave the redo list as C, B, so the next redo takes B
    // from the back and the original order returns.
    m_redoStack.push_back(std::move(command));
    ++m_transactionNumber;
    notify();
}

void CommandHistory::redo() {
    if (m_redoStack.empty())
        throw VtMediaLibException("no commands to redo");
    std::shared_ptr<Command> command = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    command->reexecute(m_commandHandler);
    m_undoStack.push_back(std::move(command));
    ++m_transactionNumber;
    notify();
}

void CommandHistory::undoAll() {
    while (!m_undoStack.empty())
        undo();
}

void CommandHistory::redoAll() {
    while (!m_redoStack.empty())
        redo();
}

void CommandHistory::combineLastCommands() {
    if (m_undoStack.size() < 2)
        return;
    std::shared_ptr<Command> newer = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    std::shared_ptr<Command> older = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    // The older command decides what the merged entry is, so the returned pointer must be stored.
    // Neither command runs again: A, B, C becomes A and the result of B combined with C.
    m_undoStack.push_back(older->combine(newer));
    notify();
}

std::shared_ptr<Command> CommandHistory::getCurrentUndoStackTop() const {
    return m_undoStack.empty() ? std::shared_ptr<Command>() : m_undoStack.back();
}

CommandHistoryState CommandHistory::state() const {
    return CommandHistoryState(getCurrentUndoStackTop(), m_redoStack);
}

void CommandHistory::restoreState(CommandHistoryState const& state) {
    Command const* undoTop = state.undoTop().get();
    // An empty top means the state was taken with nothing to undo, so everything on the undo list
    // is taken back.
    if (!undoTop) {
        unrollEverything();
    } else if (holds(m_undoStack, undoTop)) {
        unrollPortion(state.undoTop());
    } else if (holds(m_redoStack, undoTop)) {
        // Redo up to and including the state's newest entry.
        for (;;) {
            // With undo list A, redo list C, B and a state whose top is B, one pass re-executes B
            // and stops. The holds() check above guarantees that the loop meets the top before the
            // list runs out.
            std::shared_ptr<Command> command = std::move(m_redoStack.back());
            m_redoStack.pop_back();
            command->reexecute(m_commandHandler);
            m_undoStack.push_back(command);
            if (command.get() == undoTop)
                break;
        }
    } else {
        // Neither list has been touched at this point, so the log shows the history as the caller
        // left it.
        VtLog::error("State cannot be restored, cannot find undo top; the history:\n", description());
        throw ValueException<CommandHistoryState>("State cannot be restored, cannot find undo top", state);
    }
    // The saved list replaces whatever the walk left, so commands undone on the way back do not
    // become redoable.
    m_redoStack = state.redoStack();
    ++m_transactionNumber;
    notify();
}

void CommandHistory::setUndoLimit(std::int32_t limit) {
    m_undoLimit = limit;
    removeExcessCommands();
    notify();
}

std::int32_t CommandHistory::transactionNumber() const {
    return m_transactionNumber;
}

// Trims the front of the undo list: with a limit of 3 and 5 entries, the first 2 go. A limit of 0
// empties it. The redo list is not trimmed.
void CommandHistory::removeExcessCommands() {
    if (m_undoLimit < 0)
        return;
    auto const limit = static_cast<std::size_t>(m_undoLimit);
    if (m_undoStack.size() > limit)
        m_undoStack.erase(m_undoStack.begin(),
                          m_undoStack.begin() + static_cast<std::ptrdiff_t>(m_undoStack.size() - limit));
}

// Unlike undoAll(), puts nothing on the redo list and tells no observer; restoreState() sets that
// list and notifies once at the end.
void CommandHistory::unrollEverything() {
    while (!m_undoStack.empty()) {
        std::shared_ptr<Command> command = std::move(m_undoStack.back());
        m_undoStack.pop_back();
        command->unexecute(m_commandHandler);
    }
}

// The top itself stays executed. It must be on the undo list, which restoreState() checks first,
// because the loop has no test for an empty list.
void CommandHistory::unrollPortion(std::shared_ptr<const Command> const& undoTop) {
    while (m_undoStack.back() != undoTop) {
        std::shared_ptr<Command> command = std::move(m_undoStack.back());
        m_undoStack.pop_back();
        command->unexecute(m_commandHandler);
    }
}

void CommandHistory::xmlName(XMLOptions& options) const {
    options << "CommandHistory";
}

void CommandHistory::xmlAttributes(XMLOptions&) const {}

void CommandHistory::xmlBody(XMLOptions& options, int indent) const {
    writeList(options, indent, "UndoStack", m_undoStack);
    writeList(options, indent, "RedoStack", m_redoStack);
}

} // namespace VtMediaLib

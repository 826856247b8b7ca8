/*
 * Keeps two stacks with the latest command at the back, so undo runs backwards through the
 * executed commands and redo forwards again. After executing A then B, undo moves B to the redo
 * list, and redo brings B back behind A.
 */
#include "actionlib/commands/ZuCommandHistory.h"

#include "actionlib/ZuException.h"
#include "actionlib/commands/ZuCommand.h"

namespace ZuMediaLib {

void ZuCommandHistory::execute(std::shared_ptr<ZuCommand> const& command) {
    command->execute(m_handler);
    m_undoList.push_back(command);
    m_redoList.clear();
}

void ZuCommandHistory::undo() {
    if (m_undoList.empty())
        throw ZuException("no commands to undo");
    std::shared_ptr<ZuCommand> command = std::move(m_undoList.back());
    m_undoList.pop_back();
    command->unexecute(m_handler);
    m_redoList.push_back(std::move(command));
}

void ZuCommandHistory::redo() {
    if (m_redoList.empty())
        throw ZuException("no commands to redo");
    std::shared_ptr<ZuCommand> command = std::move(m_redoList.back());
    m_redoList.pop_back();
    command->reexecute(m_handler);
    m_undoList.push_back(std::move(command));
}

void ZuCommandHistory::undoAll() {
    // Each undo removes its command before running it; an exception ends the loop with the older
    // commands still listed.
    while (!m_undoList.empty())
        undo();
}

void ZuCommandHistory::redoAll() {
    while (!m_redoList.empty())
        redo();
}

} // namespace ZuMediaLib

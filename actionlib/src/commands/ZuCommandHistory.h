// A plain undo and redo list of action commands run against one model handler: no limit, no
// snapshots, no observers, no merging. The project keeps its action commands in its model history
// instead; this list is for running action commands on their own.
#pragma once

#include <memory>
#include <vector>

namespace VtMediaLib {
class CommandHandler;
}

namespace ZuMediaLib {

class ZuCommand;

class ZuCommandHistory {
public:
    void setCommandHandler(VtMediaLib::CommandHandler* handler) { m_handler = handler; }

    // Recorded only when the command's execute returns; empties the redo list.
    void execute(std::shared_ptr<ZuCommand> const& command);
    // Throw ZuException "no commands to undo" / "no commands to redo" on an empty list. A command
    // whose undo or redo throws is dropped from both lists.
    void undo();
    void redo();
    void undoAll();
    void redoAll();

private:
    std::vector<std::shared_ptr<ZuCommand>> m_undoList;
    std::vector<std::shared_ptr<ZuCommand>> m_redoList;
    VtMediaLib::CommandHandler* m_handler = nullptr;
};

} // namespace ZuMediaLib

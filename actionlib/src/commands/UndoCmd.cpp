/*
 * Swaps the directions of a held command: execute and reexecute both unexecute it, and unexecute
 * reexecutes it. The held command must therefore have run before this one does, and it must not be
 * null, as the pointer is used unchecked.
 */
#include "actionlib/commands/UndoCmd.h"

#include "actionlib/commands/ZuCommandExecutor.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

UndoCmd::UndoCmd(std::shared_ptr<VtMediaLib::Command> command) : m_command(std::move(command)) {}

UndoCmd::~UndoCmd() = default;

std::shared_ptr<UndoCmd> UndoCmd::create(std::shared_ptr<VtMediaLib::Command> command) {
    return std::make_shared<UndoCmd>(std::move(command));
}

std::shared_ptr<UndoCmd> UndoCmd::zuCreate(std::shared_ptr<ZuCommand> command) {
    return create(ZuCommandExecutor::create(std::move(command)));
}

void UndoCmd::execute(VtMediaLib::CommandHandler* handler) {
    m_command->unexecute(handler);
}

// Redo rather than a first execute, because the held command has already run once.
void UndoCmd::unexecute(VtMediaLib::CommandHandler* handler) {
    m_command->reexecute(handler);
}

void UndoCmd::reexecute(VtMediaLib::CommandHandler* handler) {
    m_command->unexecute(handler);
}

void UndoCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "UndoCmd";
}

} // namespace ZuMediaLib

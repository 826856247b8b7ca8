/*
 * Carries an action command through the model's command interface by passing execute, unexecute
 * and reexecute straight to it. The wrapped command reports failure by throwing, so the true
 * results are reached only on success and an exception goes on to the caller.
 */
#include "actionlib/commands/ZuCommandExecutor.h"

#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

ZuCommandExecutor::ZuCommandExecutor(std::shared_ptr<ZuCommand> command) : m_command(std::move(command)) {}

ZuCommandExecutor::~ZuCommandExecutor() = default;

std::shared_ptr<ZuCommandExecutor> ZuCommandExecutor::create(std::shared_ptr<ZuCommand> command) {
    return std::make_shared<ZuCommandExecutor>(std::move(command));
}

std::string ZuCommandExecutor::description() const {
    return std::string();
}

VtMediaLib::Command* ZuCommandExecutor::clone() const {
    return nullptr;
}

bool ZuCommandExecutor::execute(VtMediaLib::CommandHandler* handler) {
    m_command->execute(handler);
    return true;
}

bool ZuCommandExecutor::unexecute(VtMediaLib::CommandHandler* handler) {
    m_command->unexecute(handler);
    return true;
}

bool ZuCommandExecutor::reexecute(VtMediaLib::CommandHandler* handler) {
    m_command->reexecute(handler);
    return true;
}

// The cast finds out at run time whether the wrapped command can name its clips; if it can't, the
// answer is false and the list is left untouched.
bool ZuCommandExecutor::addChangedMedias(MediaList& clips) const {
    auto const* teller = dynamic_cast<VtMediaLib::ChangedMediasTeller const*>(m_command.get());
    return teller && teller->addChangedMedias(clips);
}

std::shared_ptr<VtMediaLib::Command>
ZuCommandExecutor::combine(std::shared_ptr<VtMediaLib::Command> const& other) {
    // Merging needs an executor on both sides, since tryCombine takes action commands.
    if (auto const next = std::dynamic_pointer_cast<ZuCommandExecutor>(other)) {
        if (auto merged = m_command->tryCombine(next->m_command))
            return create(std::move(merged));
    }
    // shared_from_this needs this executor to be held by a shared pointer already, as create
    // arranges.
    return groupCommands(shared_from_this(), other);
}

void ZuCommandExecutor::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "ZuCommandExecutor";
}

void ZuCommandExecutor::xmlAttributes(VtMediaLib::XMLOptions&) const {}

void ZuCommandExecutor::xmlBody(VtMediaLib::XMLOptions&, int) const {}

} // namespace ZuMediaLib

#include "medialib/commands/AddEffectCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/project/CommandHandler.h"

namespace VtMediaLib {

AddEffectCmd::AddEffectCmd(std::shared_ptr<Effectable const> effectable, std::shared_ptr<Effect const> effect)
    : m_effectable(std::move(effectable)), m_effectToAdd(std::move(effect)) {}

AddEffectCmd::AddEffectCmd(AddEffectCmd const& other) : Command(other) {}

std::shared_ptr<AddEffectCmd> AddEffectCmd::create(std::shared_ptr<Effectable const> effectable,
                                                   std::shared_ptr<Effect const> effect) {
    return std::make_shared<AddEffectCmd>(std::move(effectable), std::move(effect));
}

std::string AddEffectCmd::description() const {
    return std::string();
}

AddEffectCmd* AddEffectCmd::clone() const {
    return new AddEffectCmd(*this);
}

bool AddEffectCmd::execute(CommandHandler* handler) {
    if (m_removed.first)
        handler->insertEffect(m_effectable, m_removed.first, m_removed.second);
    else
        handler->addEffect(m_effectable, m_effectToAdd);
    return true;
}

bool AddEffectCmd::unexecute(CommandHandler* handler) {
    m_removed = handler->removeEffect(m_effectable, m_effectToAdd);
    return true;
}

void AddEffectCmd::xmlName(XMLOptions& options) const {
    options << "AddEffectCmd";
}

void AddEffectCmd::xmlAttributes(XMLOptions& options) const {
    options << "effectable=\"" << static_cast<void const*>(m_effectable.get()) << "\" effectToAdd=\""
            << static_cast<void const*>(m_effectToAdd.get()) << "\" removedEffect=\""
            << static_cast<void const*>(m_removed.first.get()) << "\" removedEffectIndex=\""
            << m_removed.second << '"';
}

void AddEffectCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

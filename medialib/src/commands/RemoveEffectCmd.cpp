/*
 * Removes one effect through the handler and stores the returned pair of effect and list index,
 * from which undo reinserts it. The pair is the only link between the two directions, so unexecute
 * relies on an earlier execute. Undo also copes with a list that has shrunk in between, by reading
 * its present length from the effectable.
 */
#include "medialib/commands/RemoveEffectCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/project/CommandHandler.h"

namespace VtMediaLib {

RemoveEffectCmd::RemoveEffectCmd(std::shared_ptr<Effectable const> effectable,
                                 std::shared_ptr<Effect const> effect)
    : m_effectable(std::move(effectable)), m_effectToRemove(std::move(effect)) {}

// Only the base is copied; m_removed falls back to its initializer, a null effect at index 0.
RemoveEffectCmd::RemoveEffectCmd(RemoveEffectCmd const& other) : Command(other) {}

std::shared_ptr<RemoveEffectCmd> RemoveEffectCmd::create(std::shared_ptr<Effectable const> effectable,
                                                         std::shared_ptr<Effect const> effect) {
    return std::make_shared<RemoveEffectCmd>(std::move(effectable), std::move(effect));
}

std::string RemoveEffectCmd::description() const {
    return std::string();
}

RemoveEffectCmd* RemoveEffectCmd::clone() const {
    return new RemoveEffectCmd(*this);
}

bool RemoveEffectCmd::execute(CommandHandler* handler) {
    m_removed = handler->removeEffect(m_effectable, m_effectToRemove);
    return true;
}

// With a remembered index of 5 and 3 effects left, the first insert throws, 5 <= 3 is false, and
// the effect goes in at 3. With index 2 and 3 effects the index was within the list, so its length
// does not explain the exception, which is passed on.
bool RemoveEffectCmd::unexecute(CommandHandler* handler) {
    try {
        handler->insertEffect(m_effectable, m_removed.first, m_removed.second);
    } catch (IndexException const&) {
        // The list lost effects by other means since the removal; dropping the effect here would lose
        // it for good, so it goes back at the end instead.
        if (m_removed.second <= m_effectable->numEffects())
            throw;
        handler->insertEffect(m_effectable, m_removed.first, m_effectable->numEffects());
    }
    return true;
}

void RemoveEffectCmd::xmlName(XMLOptions& options) const {
    options << "RemoveEffectCmd";
}

// Objects are written as addresses, which identify them only within the running process. Before
// the first execute the removed effect is null and its index 0.
void RemoveEffectCmd::xmlAttributes(XMLOptions& options) const {
    options << "effectable=\"" << static_cast<void const*>(m_effectable.get()) << "\" effectToRemove=\""
            << static_cast<void const*>(m_effectToRemove.get()) << "\" removedEffect=\""
            << static_cast<void const*>(m_removed.first.get()) << "\" removedEffectIndex=\""
            << m_removed.second << '"';
}

void RemoveEffectCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

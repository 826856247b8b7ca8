/*
 * Finds the place for an effect by comparing names with those already in the owner's list, then
 * inserts it there as a single recorded step. It derives straight from MultiCommand, so it
 * supplies its own description and XML name.
 */
#include "editor/core/commands/InsertEffectByNameCmd.h"

#include "medialib/commands/InsertEffectCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"

namespace VtEditor {

using namespace VtMediaLib;

InsertEffectByNameCmd::InsertEffectByNameCmd(std::shared_ptr<Effectable const> effectable,
                                             std::shared_ptr<Effect const> effect)
    : m_effectable(std::move(effectable)), m_effect(std::move(effect)) {}

std::shared_ptr<InsertEffectByNameCmd>
InsertEffectByNameCmd::create(std::shared_ptr<Effectable const> effectable,
                              std::shared_ptr<Effect const> effect) {
    return std::make_shared<InsertEffectByNameCmd>(std::move(effectable), std::move(effect));
}

std::string InsertEffectByNameCmd::description() const {
    return "InsertEffectByNameCmd";
}

// Made from the two inputs, so the clone does not take over steps already recorded.
InsertEffectByNameCmd* InsertEffectByNameCmd::clone() const {
    return new InsertEffectByNameCmd(m_effectable, m_effect);
}

void InsertEffectByNameCmd::executeCommands(CommandHandler const*) {
    int index = m_effectable->numEffects();
    // Runs to the end so that the last match wins. Inserting A into A, B, A, C sets the index to
    // 1, then 3, which is just before C; with no match it stays at 4, the end.
    for (int i = 0; i < m_effectable->numEffects(); ++i)
        if (m_effectable->effectAtIndex(i)->name() == m_effect->name())
            index = i + 1;
    execute(InsertEffectCmd::create(m_effectable, m_effect, index));
}

void InsertEffectByNameCmd::xmlName(XMLOptions& options) const {
    options << "InsertEffectByNameCmd";
}
void InsertEffectByNameCmd::xmlAttributes(XMLOptions&) const {}
void InsertEffectByNameCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtEditor

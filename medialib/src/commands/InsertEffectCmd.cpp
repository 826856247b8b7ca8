/*
 * Runs one insertion in both directions through the handler, with m_removed as the state that
 * joins them. Undo stores there the effect and index that the handler hands back, and a later
 * execute reads that record instead of the constructor's arguments. An execute must therefore come
 * before each unexecute.
 */
#include "medialib/commands/InsertEffectCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/project/CommandHandler.h"

namespace VtMediaLib {

InsertEffectCmd::InsertEffectCmd(std::shared_ptr<Effectable const> effectable,
                                 std::shared_ptr<Effect const> effect, int index)
    : m_effectable(std::move(effectable)), m_effectToInsert(std::move(effect)), m_atIndex(index) {}

InsertEffectCmd::InsertEffectCmd(InsertEffectCmd const& other) : Command(other) {}

std::shared_ptr<InsertEffectCmd> InsertEffectCmd::create(std::shared_ptr<Effectable const> effectable,
                                                         std::shared_ptr<Effect const> effect, int index) {
    return std::make_shared<InsertEffectCmd>(std::move(effectable), std::move(effect), index);
}

std::string InsertEffectCmd::description() const {
    return std::string();
}

InsertEffectCmd* InsertEffectCmd::clone() const {
    return new InsertEffectCmd(*this);
}

bool InsertEffectCmd::execute(CommandHandler* handler) {
    // The record is empty on the first run, so the constructor's effect and index apply; once an
    // undo has filled it, its pair wins over m_atIndex.
    if (m_removed.first)
        handler->insertEffect(m_effectable, m_removed.first, m_removed.second);
    else
        handler->insertEffect(m_effectable, m_effectToInsert, m_atIndex);
    return true;
}

bool InsertEffectCmd::unexecute(CommandHandler* handler) {
    // Overwritten by each undo, so a redo uses the place found by the latest removal.
    m_removed = handler->removeEffect(m_effectable, m_effectToInsert);
    return true;
}

void InsertEffectCmd::xmlName(XMLOptions& options) const {
    options << "InsertEffectCmd";
}

// Until the first undo the removed pair prints as a null pointer and index 0.
void InsertEffectCmd::xmlAttributes(XMLOptions& options) const {
    options << "effectable=\"" << static_cast<void const*>(m_effectable.get()) << "\" effectToInsert=\""
            << static_cast<void const*>(m_effectToInsert.get()) << "\" atIndex=\"" << m_atIndex
            << "\" removedEffect=\"" << static_cast<void const*>(m_removed.first.get())
            << "\" removedEffectIndex=\"" << m_removed.second << '"';
}

void InsertEffectCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

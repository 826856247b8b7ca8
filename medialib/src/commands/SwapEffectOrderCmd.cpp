/*
 * Swaps two entries of an effect list through the handler and undoes this with a second swap, so
 * no snapshot is kept. The indices are stored as given and are used again at each execute and
 * unexecute, so they must refer to the same list order that the command left behind.
 */
#include "medialib/commands/SwapEffectOrderCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effectable.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

SwapEffectOrderCmd::SwapEffectOrderCmd(std::shared_ptr<Effectable const> effectable, int index1, int index2)
    : m_effectable(std::move(effectable)), m_index1(index1), m_index2(index2) {}

SwapEffectOrderCmd::SwapEffectOrderCmd(SwapEffectOrderCmd const& other) : Command(other) {}

std::shared_ptr<SwapEffectOrderCmd> SwapEffectOrderCmd::create(std::shared_ptr<Effectable const> effectable,
                                                               int index1, int index2) {
    return std::make_shared<SwapEffectOrderCmd>(std::move(effectable), index1, index2);
}

std::string SwapEffectOrderCmd::description() const {
    return std::string();
}

SwapEffectOrderCmd* SwapEffectOrderCmd::clone() const {
    return new SwapEffectOrderCmd(*this);
}

bool SwapEffectOrderCmd::execute(CommandHandler* handler) {
    handler->swapEffectOrder(m_effectable, m_index1, m_index2);
    return true;
}

// Swapping the same two positions again restores the order: with indices 0 and 2, A B C becomes C
// B A and then A B C. Passing the indices in reverse makes no difference to an exchange.
bool SwapEffectOrderCmd::unexecute(CommandHandler* handler) {
    handler->swapEffectOrder(m_effectable, m_index2, m_index1);
    return true;
}

void SwapEffectOrderCmd::xmlName(XMLOptions& options) const {
    options << "SwapEffectOrderCmd";
}

void SwapEffectOrderCmd::xmlAttributes(XMLOptions& options) const {
    options << "effectable=\"" << static_cast<void const*>(m_effectable.get()) << "\" index1=\"" << m_index1
            << "\" index2=\"" << m_index2 << '"';
}

void SwapEffectOrderCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

/*
 * Cuts a list of clips in two steps, running the stored copy command first and then a removal made
 * from the timeline and clips that command holds. Keeping these in the copy command alone means
 * the two steps cannot be given different selections.
 */
#include "medialib/commands/CutSelectClippingCmd.h"

#include "medialib/commands/RemoveSelectMediaCmd.h"
#include "medialib/datatypes/XMLOptions.h"

#include <utility>

namespace VtMediaLib {

CutSelectClippingCmd::CutSelectClippingCmd(std::shared_ptr<Timeline const> target, MediaVector medias,
                                           std::string name)
    : m_copy(CopySelectClippingCmd::create(std::move(target), std::move(medias), std::move(name))) {}

// A fresh step history: the copy must not replay or disturb the steps of the command it came from.
CutSelectClippingCmd::CutSelectClippingCmd(CutSelectClippingCmd const& other)
    : MultiCommand(), m_copy(std::shared_ptr<CopySelectClippingCmd>(other.m_copy->clone())) {}

std::shared_ptr<CutSelectClippingCmd> CutSelectClippingCmd::create(std::shared_ptr<Timeline const> target,
                                                                   MediaVector medias, std::string name) {
    return std::make_shared<CutSelectClippingCmd>(std::move(target), std::move(medias), std::move(name));
}

std::shared_ptr<Clipping> CutSelectClippingCmd::clipping() const {
    return m_copy->clipping();
}

std::string CutSelectClippingCmd::description() const {
    return std::string();
}

CutSelectClippingCmd* CutSelectClippingCmd::clone() const {
    return new CutSelectClippingCmd(*this);
}

void CutSelectClippingCmd::executeCommands(CommandHandler const*) {
    // Copies while the clips are still on their tracks. No check for an empty list is made here,
    // as the copy step itself refuses to make a clipping without clips.
    execute(m_copy);
    // The removal gets the list as the caller gave it, so a clip listed twice is passed on twice.
    execute(RemoveSelectMediaCmd::create(m_copy->target(), m_copy->medias()));
}

void CutSelectClippingCmd::xmlName(XMLOptions& options) const {
    options << "CutSelectClippingCmd";
}

void CutSelectClippingCmd::xmlAttributes(XMLOptions& options) const {
    // Writes the timeline's address, which tells timelines apart within one run of the program but
    // means nothing in another.
    options << "target=\"" << static_cast<void const*>(m_copy->target().get()) << '"';
}

void CutSelectClippingCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

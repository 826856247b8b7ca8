/*
 * Builds a Clipping from a given list of clips, hands it to the handler and remembers it so that
 * undo can remove that same object. The stored list is left as the caller gave it; duplicates are
 * dropped in a local list on each run.
 */
#include "medialib/commands/CopySelectClippingCmd.h"

#include "medialib/clipbin/Clipping.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

#include <algorithm>
#include <utility>

namespace VtMediaLib {

CopySelectClippingCmd::CopySelectClippingCmd(std::shared_ptr<Timeline const> target, MediaVector medias,
                                             std::string name)
    : m_target(std::move(target)), m_medias(std::move(medias)), m_name(std::move(name)) {}

std::shared_ptr<CopySelectClippingCmd> CopySelectClippingCmd::create(std::shared_ptr<Timeline const> target,
                                                                     MediaVector medias, std::string name) {
    return std::make_shared<CopySelectClippingCmd>(std::move(target), std::move(medias), std::move(name));
}

std::string CopySelectClippingCmd::description() const {
    return std::string();
}

CopySelectClippingCmd* CopySelectClippingCmd::clone() const {
    return new CopySelectClippingCmd(*this);
}

bool CopySelectClippingCmd::execute(CommandHandler* handler) {
    // A clip listed twice is copied once: a second copy would only collide with the first.
    MediaVector medias;
    // Keeps the first occurrence and the given order: A, B, A becomes A, B. Clips are compared by
    // pointer, so two separate clips with equal content both stay. The search is linear for each
    // clip, so the cost grows with the square of the list's length.
    for (auto const& media : m_medias)
        if (std::find(medias.begin(), medias.end(), media) == medias.end())
            medias.push_back(media);
    auto clipping = std::make_shared<Clipping>(m_target, medias, m_name);
    handler->addClipping(clipping);
    // Assigned after addClipping() returns, so if that call throws, the clipping of an earlier run
    // is still the one remembered.
    m_clipping = std::move(clipping);
    return true;
}

bool CopySelectClippingCmd::unexecute(CommandHandler* handler) {
    handler->removeClipping(m_clipping);
    return true;
}

void CopySelectClippingCmd::xmlName(XMLOptions& options) const {
    options << "CopySelectClippingCmd";
}

void CopySelectClippingCmd::xmlAttributes(XMLOptions&) const {}

void CopySelectClippingCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

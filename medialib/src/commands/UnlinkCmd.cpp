/*
 * Unlinks one clip by first collecting its partners through LinkGroup and then running a pair of
 * RemoveLinkCmd steps for each, one per direction.
 */
#include "medialib/commands/UnlinkCmd.h"

#include "medialib/commands/LinkGroup.h"
#include "medialib/commands/RemoveLinkCmd.h"
#include "medialib/datatypes/XMLOptions.h"

#include <utility>

namespace VtMediaLib {

UnlinkCmd::UnlinkCmd(std::shared_ptr<Media const> media) : m_media(std::move(media)) {}

UnlinkCmd::UnlinkCmd(UnlinkCmd const&) : MultiCommand() {}

std::shared_ptr<UnlinkCmd> UnlinkCmd::create(std::shared_ptr<Media const> media) {
    return std::make_shared<UnlinkCmd>(std::move(media));
}

std::string UnlinkCmd::description() const {
    return std::string();
}

UnlinkCmd* UnlinkCmd::clone() const {
    return new UnlinkCmd(*this);
}

void UnlinkCmd::executeCommands(CommandHandler const*) {
    // The partners are copied into a list before the first step, so the loop does not walk links
    // that its own steps remove. With partners B and C, clip A gives four steps: A-B, B-A, A-C,
    // C-A.
    std::vector<std::shared_ptr<Media const>> partners;
    LinkGroup::appendLinkedMedia(*m_media, partners);
    for (auto const& partner : partners) {
        execute(RemoveLinkCmd::create(m_media, partner));
        execute(RemoveLinkCmd::create(partner, m_media));
    }
}

void UnlinkCmd::xmlName(XMLOptions& options) const {
    options << "UnlinkCmd";
}

void UnlinkCmd::xmlAttributes(XMLOptions& options) const {
    options << "media=\"" << static_cast<void const*>(m_media.get()) << '"';
}

void UnlinkCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

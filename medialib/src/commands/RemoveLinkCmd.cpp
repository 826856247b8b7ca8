/*
 * Removes a link and, so that undo can restore the order, first notes which links came after it.
 * The handler calls used here add and remove links but take no position, which is why undo
 * rebuilds the tail of the list instead of inserting in the middle. Both directions work on the
 * link list of m_media, which must not be null.
 */
#include "medialib/commands/RemoveLinkCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtMediaLib {

RemoveLinkCmd::RemoveLinkCmd(std::shared_ptr<Media const> media, std::shared_ptr<Media const> mediaToRemove)
    : m_media(std::move(media)), m_mediaToRemove(std::move(mediaToRemove)) {}

RemoveLinkCmd::RemoveLinkCmd(RemoveLinkCmd const& other) : Command(other) {}

std::shared_ptr<RemoveLinkCmd> RemoveLinkCmd::create(std::shared_ptr<Media const> media,
                                                     std::shared_ptr<Media const> mediaToRemove) {
    return std::make_shared<RemoveLinkCmd>(std::move(media), std::move(mediaToRemove));
}

std::string RemoveLinkCmd::description() const {
    return std::string();
}

RemoveLinkCmd* RemoveLinkCmd::clone() const {
    return new RemoveLinkCmd(*this);
}

// The list is walked before the removal, while the entry still marks its place. With links A, B,
// C, D and B to remove, the walk notes C and D. Links whose clip is gone lock to null and are not
// noted.
bool RemoveLinkCmd::execute(CommandHandler* handler) {
    std::vector<std::shared_ptr<Media const>> following;
    bool found = false;
    for (auto link = m_media->linkBegin(); link != m_media->linkEnd(); ++link) {
        auto const linked = link->lock();
        if (found && linked)
            following.push_back(linked);
        else if (linked == m_mediaToRemove)
            found = true;
    }
    handler->removeLink(m_media, m_mediaToRemove);
    // Stored only after the handler call, so a removal that throws leaves the earlier record
    // intact.
    m_followingLinks = std::move(following);
    return true;
}

// For the list A, C, D with B removed, C and D come off, then B, C and D are added in that order,
// giving A, B, C, D again.
bool RemoveLinkCmd::unexecute(CommandHandler* handler) {
    for (auto const& linked : m_followingLinks)
        handler->removeLink(m_media, linked);
    handler->addLink(m_media, m_mediaToRemove);
    for (auto const& linked : m_followingLinks)
        handler->addLink(m_media, linked);
    return true;
}

void RemoveLinkCmd::xmlName(XMLOptions& options) const {
    options << "RemoveLinkCmd";
}

void RemoveLinkCmd::xmlAttributes(XMLOptions& options) const {
    options << "media=\"" << static_cast<void const*>(m_media.get()) << "\" mediaToRemove=\""
            << static_cast<void const*>(m_mediaToRemove.get()) << '"';
}

void RemoveLinkCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

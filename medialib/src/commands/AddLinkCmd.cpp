#include "medialib/commands/AddLinkCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

AddLinkCmd::AddLinkCmd(std::shared_ptr<Media const> media, std::shared_ptr<Media const> mediaToAdd)
    : m_media(std::move(media)), m_mediaToAdd(std::move(mediaToAdd)) {}

AddLinkCmd::AddLinkCmd(AddLinkCmd const& other) : Command(other) {}

std::shared_ptr<AddLinkCmd> AddLinkCmd::create(std::shared_ptr<Media const> media,
                                               std::shared_ptr<Media const> mediaToAdd) {
    return std::make_shared<AddLinkCmd>(std::move(media), std::move(mediaToAdd));
}

std::string AddLinkCmd::description() const {
    return std::string();
}

AddLinkCmd* AddLinkCmd::clone() const {
    return new AddLinkCmd(*this);
}

bool AddLinkCmd::execute(CommandHandler* handler) {
    handler->addLink(m_media, m_mediaToAdd);
    return true;
}

bool AddLinkCmd::unexecute(CommandHandler* handler) {
    // The entry was appended and the clip listed the other nowhere else, so the list is as before.
    handler->removeLink(m_media, m_mediaToAdd);
    return true;
}

void AddLinkCmd::xmlName(XMLOptions& options) const {
    options << "AddLinkCmd";
}

void AddLinkCmd::xmlAttributes(XMLOptions& options) const {
    options << "media=\"" << static_cast<void const*>(m_media.get()) << "\" mediaToAdd=\""
            << static_cast<void const*>(m_mediaToAdd.get()) << '"';
}

void AddLinkCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

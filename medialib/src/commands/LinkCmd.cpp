/*
 * Gathers the link group of each clip and then records two AddLinkCmd steps, one per direction,
 * for every pairing of a member of one group with a member of the other. Links within a group are
 * not added, as the clips' own link lists are taken to hold them.
 */
#include "medialib/commands/LinkCmd.h"

#include "medialib/commands/AddLinkCmd.h"
#include "medialib/commands/LinkGroup.h"
#include "medialib/datatypes/XMLOptions.h"

#include <utility>

namespace VtMediaLib {

LinkCmd::LinkCmd(std::shared_ptr<Media const> media1, std::shared_ptr<Media const> media2)
    : m_media1(std::move(media1)), m_media2(std::move(media2)) {}

LinkCmd::LinkCmd(LinkCmd const&) : MultiCommand() {}

std::shared_ptr<LinkCmd> LinkCmd::create(std::shared_ptr<Media const> media1,
                                         std::shared_ptr<Media const> media2) {
    return std::make_shared<LinkCmd>(std::move(media1), std::move(media2));
}

std::string LinkCmd::description() const {
    return std::string();
}

LinkCmd* LinkCmd::clone() const {
    return new LinkCmd(*this);
}

void LinkCmd::executeCommands(CommandHandler const*) {
    // Both groups are read in full before the first step runs, because the steps add to the link
    // lists being read here.
    std::vector<std::shared_ptr<Media const>> group1{m_media1};
    LinkGroup::appendLinkedMedia(*m_media1, group1);
    std::vector<std::shared_ptr<Media const>> group2{m_media2};
    LinkGroup::appendLinkedMedia(*m_media2, group2);
    // Groups of 2 and 3 clips give 6 pairs and so 12 steps.
    for (auto const& a : group1)
        for (auto const& b : group2) {
            execute(AddLinkCmd::create(a, b));
            execute(AddLinkCmd::create(b, a));
        }
}

void LinkCmd::xmlName(XMLOptions& options) const {
    options << "LinkCmd";
}

void LinkCmd::xmlAttributes(XMLOptions& options) const {
    options << "media1=\"" << static_cast<void const*>(m_media1.get()) << "\" media2=\""
            << static_cast<void const*>(m_media2.get()) << '"';
}

void LinkCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

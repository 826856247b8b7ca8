#include "medialib/commands/CloneAddLinkMediasCmd.h"

#include "medialib/commands/LinkCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"

#include <vector>

namespace VtMediaLib {

CloneAddLinkMediasCmd::CloneAddLinkMediasCmd(long long time) : CloneAddMediasCmd(time) {}

std::shared_ptr<CloneAddLinkMediasCmd> CloneAddLinkMediasCmd::create(long long time) {
    return std::make_shared<CloneAddLinkMediasCmd>(time);
}

std::string CloneAddLinkMediasCmd::description() const {
    return std::string();
}

CloneAddLinkMediasCmd* CloneAddLinkMediasCmd::clone() const {
    return new CloneAddLinkMediasCmd(*this);
}

void CloneAddLinkMediasCmd::executeCommands(CommandHandler const* handler) {
    CloneAddMediasCmd::executeCommands(handler);
    auto const& copies = cloneMap();
    for (auto const& [source, copy] : copies) {
        // Read the links first: the iterators hold the project's read lock while they live.
        std::vector<std::shared_ptr<Media const>> links;
        for (auto link = source->linkBegin(); link != source->linkEnd(); ++link)
            links.push_back(link->lock());
        for (auto const& linked : links) {
            if (!linked)
                continue;
            auto const other = copies.find(linked);
            if (other == copies.end())
                continue;
            if (!copy->isLinkedWith(other->second))
                execute(LinkCmd::create(copy, other->second));
        }
    }
}

void CloneAddLinkMediasCmd::xmlName(XMLOptions& options) const {
    options << "CloneAddLinkMediasCmd";
}

void CloneAddLinkMediasCmd::xmlAttributes(XMLOptions&) const {}

void CloneAddLinkMediasCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib

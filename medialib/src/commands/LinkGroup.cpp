/*
 * Resolves the weak entries of a clip's link list into owning pointers, added behind whatever the
 * caller's vector holds.
 */
#include "medialib/commands/LinkGroup.h"

#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/timeline/Media.h"

namespace VtMediaLib::LinkGroup {

void appendLinkedMedia(Media const& media, std::vector<std::shared_ptr<Media const>>& out) {
    for (auto link = media.linkBegin(); link != media.linkEnd(); ++link) {
        auto linked = link->lock();
        // Clips appended before the dangling entry stay in `out`.
        if (!linked)
            throw DanglingWeakPtrException<Media const>(*link);
        out.push_back(std::move(linked));
    }
}

} // namespace VtMediaLib::LinkGroup

// Reading a clip's link list for the link commands: the linked clips in list order, every entry
// resolved. Stateless; called by commands on the executing thread under the project's lock.
#pragma once

#include <memory>
#include <vector>

namespace VtMediaLib {

class Media;

namespace LinkGroup {

// Appends the clips that `media` lists, in list order; throws DanglingWeakPtrException<Media const>
// at an entry whose clip is gone, before the caller has changed anything.
void appendLinkedMedia(Media const& media, std::vector<std::shared_ptr<Media const>>& out);

} // namespace LinkGroup
} // namespace VtMediaLib

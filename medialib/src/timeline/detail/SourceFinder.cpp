#include "timeline/detail/SourceFinder.h"

#include "timeline/Group.h"

namespace VtMediaLib {

SourceFinder::Found SourceFinder::find(Media const& media)
{
    Found found;
    // Groups are entered by the caller. File-backed clips will name their source here once the
    // source-finding dispatcher of the clip bin is available.
    if (auto const* group = dynamic_cast<Group const*>(&media))
        found.group = std::dynamic_pointer_cast<Group const>(group->shared_from_this());
    return found;
}

} // namespace VtMediaLib

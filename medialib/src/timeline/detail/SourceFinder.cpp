#include "timeline/detail/SourceFinder.h"

#include "clipbin/SourceForMediaDispatcher.h"
#include "timeline/Media.h"

namespace VtMediaLib {

SourceFinder::Found SourceFinder::find(Media const& media)
{
    SourceForMediaDispatcher dispatcher;
    media.receiveDispatcher(&dispatcher);
    return Found{dispatcher.source(), dispatcher.group()};
}

} // namespace VtMediaLib

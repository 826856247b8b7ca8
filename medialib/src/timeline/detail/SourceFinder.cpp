/*
 * Asks a clip for its source or group by sending a dispatcher through it and reading both results
 * back.
 */
#include "medialib/timeline/detail/SourceFinder.h"

#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/timeline/Media.h"

namespace VtMediaLib {

SourceFinder::Found SourceFinder::find(Media const& media) {
    SourceForMediaDispatcher dispatcher;
    media.receiveDispatcher(&dispatcher);
    return Found{dispatcher.source(), dispatcher.group()};
}

} // namespace VtMediaLib

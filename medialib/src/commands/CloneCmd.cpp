#include "medialib/commands/CloneCmd.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/TrackMediaOps.h"

namespace VtMediaLib::CloneCmdDetail {

std::shared_ptr<Media> copyOf(std::shared_ptr<Media const> const& source) {
    return TrackMediaOps::sharedCopy(*source);
}

} // namespace VtMediaLib::CloneCmdDetail

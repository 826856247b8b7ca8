#include "commands/CloneCmd.h"

#include "timeline/Media.h"
#include "timeline/TrackMediaOps.h"

namespace VtMediaLib::CloneCmdDetail {

std::shared_ptr<Media> copyOf(std::shared_ptr<Media const> const& source) {
    return TrackMediaOps::sharedCopy(*source);
}

} // namespace VtMediaLib::CloneCmdDetail

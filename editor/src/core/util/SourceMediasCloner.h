// Fresh copies of the clips of a source, so that a source can be placed on a timeline again: a video
// clip and the audio clip of the same source track become one joined clip. Static; run on the
// editing thread.
#pragma once

#include <list>
#include <memory>

namespace VtMediaLib {
class Media;
class Source;
} // namespace VtMediaLib

namespace VtEditor {

class SourceMediasCloner {
public:
    using MediaList = std::list<std::shared_ptr<VtMediaLib::Media>>;

    // One clip per source track or track pair, visual tracks walked beside audio tracks. A clip without
    // a length of its own (a still) is given stillLength ticks. The model's exceptions pass.
    static std::shared_ptr<MediaList>
    cloneSourceMedias(std::shared_ptr<VtMediaLib::Source const> const& source, long long stillLength);
};

} // namespace VtEditor

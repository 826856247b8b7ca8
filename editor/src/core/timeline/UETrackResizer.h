// What a clip's effect-drawer controllers are handed to ask for the effect rows of a clip to be
// resized; the effects controller of all clips is one and does nothing. Main thread only.
#pragma once

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class UETrackResizer {
public:
    virtual ~UETrackResizer() = default;
    virtual void resizeUETracksForMedia(std::shared_ptr<VtMediaLib::Media const> media) = 0;
};

} // namespace VtEditor

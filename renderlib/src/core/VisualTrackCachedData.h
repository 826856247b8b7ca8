// Render data kept per visual track and shared by the renderers of its clips, which hand it on to
// the effects that need it. Made once per track; used on the track's rendering thread.
#pragma once

#include <memory>

namespace VtRenderLib {

class VisualTrackCachedData {
public:
    static std::shared_ptr<VisualTrackCachedData> create() {
        return std::make_shared<VisualTrackCachedData>();
    }
};

} // namespace VtRenderLib

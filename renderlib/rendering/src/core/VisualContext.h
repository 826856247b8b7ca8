// The base of the visual contexts through which movies deliver their pictures: holds the handle
// the movie is attached to and forwards to it. The subclass chooses the kind of image.
#pragma once

#include "rendering/core/ImageBuffer.h"
#include "rendering/core/VisualContextHandle.h"

#include <memory>

namespace VtRenderLib {

// The display refresh a picture is asked for; pictures here are taken as they come, so it is only
// passed along.
struct CVTimeStamp {
    long long videoTime = 0;
    int videoTimeScale = 0;
};

struct ImageSize {
    double width = 0;
    double height = 0;
};

class VisualContext {
public:
    virtual ~VisualContext() = default;

    std::shared_ptr<VisualContextHandle> const& visualContext() const { return m_visualContext; }
    bool isNewImageAvailable(CVTimeStamp const* timeStamp) const;
    int copyImageForTime(CVTimeStamp const* timeStamp, CVImageBufferRef* image);
    void task() const;
    // The newest picture as a CPU picture of the size, or null.
    virtual std::shared_ptr<PixelBuffer const> image(ImageSize const& size) = 0;

protected:
    std::shared_ptr<VisualContextHandle> m_visualContext;
};

} // namespace VtRenderLib

// The visual context that delivers a movie's pictures as CPU pixel buffers, for previews drawn
// outside OpenGL (the asset bin's movie preview): the movie hands each picture over at the size
// the context was made with, and image() returns it scaled to the size asked for. Owned by its
// user; the movie may deliver from its own thread.
#pragma once

#include "rendering/core/VisualContext.h"

namespace VtRenderLib {

class VisualContextPixelBuffer : public VisualContext {
public:
    // Throws VtRenderLibException "Error creating visual context" for a negative size.
    VisualContextPixelBuffer(int width, int height);
    ~VisualContextPixelBuffer() override;

    // Null when no new picture came since the last call, and when either side asked for is 0
    // (the picture is taken all the same). The aspect ratio is the caller's to keep.
    std::shared_ptr<PixelBuffer const> image(ImageSize const& size) override;
};

} // namespace VtRenderLib

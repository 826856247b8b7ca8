#include "rendering/platform/CGImage.h"

#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/MovieFrameDecoder.h"

namespace VtRenderLib {

std::shared_ptr<CGImage const> CGImage::createFromFile(std::string const& path) {
    try {
        MovieFrameDecoder decoder(path);
        DecodedFrame frame;
        if (!decoder.nextFrame(frame))
            return nullptr;
        return std::make_shared<CGImage const>(frame.width, frame.height, std::move(frame.rgba));
    } catch (VtRenderLibException const&) {
        // The callers test for null, as they do for any file that is not a picture.
        return nullptr;
    }
}

} // namespace VtRenderLib

/*
 * Turns a picture delivered by a movie into a CPU copy at the size a caller wants. The handle made
 * in the constructor gives delivered frames out unscaled; image() asks whether a new one is there,
 * fetches it and scales it into a buffer of its own, which keeps the frame's time.
 */
#include "rendering/movie/VisualContextPixelBuffer.h"

#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/PixelScaler.h"
#include "vtlog/Log.h"

namespace VtRenderLib {

namespace {

// Hands the delivered pixel buffers on as they are.
class PixelBufferHandle : public VisualContextHandle {
public:
    using VisualContextHandle::VisualContextHandle;

    int copyImage(CVImageBufferRef* image) override {
        // Checked before takeFrame(), so a call with nowhere to put the picture leaves the waiting
        // frame untaken.
        if (image == nullptr)
            return kNoImage;
        std::shared_ptr<PixelBuffer const> frame = takeFrame();
        if (!frame)
            return kNoImage;
        *image = std::const_pointer_cast<PixelBuffer>(std::move(frame));
        return 0;
    }
};

} // namespace

VisualContextPixelBuffer::VisualContextPixelBuffer(int width, int height) {
    if (width < 0 || height < 0)
        throw VtRenderLibException("Error creating visual context");
    m_visualContext = std::make_shared<PixelBufferHandle>(width, height);
}

VisualContextPixelBuffer::~VisualContextPixelBuffer() = default;

std::shared_ptr<PixelBuffer const> VisualContextPixelBuffer::image(ImageSize const& size) {
    if (!isNewImageAvailable(nullptr))
        return nullptr;
    CVImageBufferRef copied;
    // A non-zero status and an empty reference both count as failure; having no new picture
    // returned earlier, without a warning.
    if (copyImageForTime(nullptr, &copied) != 0 || !copied) {
        VtLog::warn("Unable to copy image");
        return nullptr;
    }
    auto const frame = std::dynamic_pointer_cast<PixelBuffer const>(copied);
    // A fractional side is cut to whole pixels, so 0.9 becomes 0 and gives null below.
    auto const width = static_cast<int>(size.width);
    auto const height = static_cast<int>(size.height);
    if (!frame || width <= 0 || height <= 0)
        return nullptr;
    std::vector<unsigned char> scaled =
        PixelScaler::scaleRgba(frame->pixels(), frame->width(), frame->height(), width, height);
    if (scaled.empty())
        return nullptr;
    return std::make_shared<PixelBuffer const>(width, height, std::move(scaled), frame->timeSeconds());
}

} // namespace VtRenderLib

// The receiving end of a movie's pictures: the movie attached to it hands over each decoded
// picture (scaled to the target size when one is set), and the owner of the context takes the
// newest one as its kind of image. A picture not yet taken is replaced by a newer one. Delivery may
// come from the movie's thread while the owner takes pictures on the render thread.
#pragma once

#include "rendering/core/ImageBuffer.h"

#include <memory>
#include <mutex>

namespace VtRenderLib {

class VisualContextHandle {
public:
    // 0 x 0: pictures keep their own size.
    VisualContextHandle(int targetWidth, int targetHeight)
        : m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}
    virtual ~VisualContextHandle() = default;

    VisualContextHandle(VisualContextHandle const&) = delete;
    VisualContextHandle& operator=(VisualContextHandle const&) = delete;

    int targetWidth() const { return m_targetWidth; }
    int targetHeight() const { return m_targetHeight; }
    // Whether pictures should come with their bottom row first, as this kind of image keeps them.
    virtual bool takesBottomRowFirst() const { return false; }
    // Whether pictures should come B, G, R, A, as this kind of image keeps them.
    virtual bool takesBlueFirst() const { return false; }

    void deliverFrame(std::shared_ptr<PixelBuffer const> frame);
    bool isNewImageAvailable() const;
    // The newest picture as this context's kind of image; 0 on success, else an error code (no
    // new picture, or the image cannot be made on this thread).
    virtual int copyImage(CVImageBufferRef* image) = 0;
    // Delivery is immediate; nothing is left to do between pictures.
    void task() {}

    static constexpr int kNoImage = -1;
    static constexpr int kWrongContext = -2;

protected:
    std::shared_ptr<PixelBuffer const> takeFrame();

private:
    int m_targetWidth;
    int m_targetHeight;
    mutable std::mutex m_mutex;
    std::shared_ptr<PixelBuffer const> m_pending;
};

} // namespace VtRenderLib

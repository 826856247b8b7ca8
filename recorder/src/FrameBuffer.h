// A grabbed screen image with the list of rectangles that may differ from the previous frame. The
// list is shared, not copied: the screen source makes a new one per frame and only reads it after.
// Owned by its capture buffer; one holder at a time.
#pragma once

#include "recorder/CaptureGeometry.h"
#include "vtbase/KryImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KryCapture {

class FrameBuffer : public VtBase::KryImage {
public:
    explicit FrameBuffer(VtBase::tagKryImageFormat const* format);
    FrameBuffer(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t bytesPerPixel);
    FrameBuffer(FrameBuffer const& other);

    std::shared_ptr<std::vector<CGRect>> getDirtyRects() const { return m_dirtyRects; }
    void setDirtyRects(std::shared_ptr<std::vector<CGRect>> rects) { m_dirtyRects = std::move(rects); }

private:
    std::shared_ptr<std::vector<CGRect>> m_dirtyRects;
};

} // namespace KryCapture

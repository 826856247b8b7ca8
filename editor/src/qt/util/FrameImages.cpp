#include "editor/qt/util/FrameImages.h"

#include "rendering/core/CPBitmap.h"

#include <cstring>

namespace VtEditor {

QImage imageFromBitmap(VtRenderLib::CPBitmap const& bitmap) {
    int const width = bitmap.width();
    int const height = bitmap.height();
    if (width <= 0 || height <= 0 || bitmap.bytesPerPixel() != 4 ||
        bitmap.bufferLength() < static_cast<std::size_t>(width) * height * 4)
        return {};
    // B, G, R, A bytes are Qt's 32-bit ARGB words on a little-endian machine.
    QImage image(width, height, QImage::Format_ARGB32);
    std::size_t const rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(image.scanLine(row), bitmap.pixels() + row * rowBytes, rowBytes);
    return image;
}

} // namespace VtEditor

// Rendered frames as Qt images: the render library's CPU bitmaps (B, G, R, A bytes, rows packed)
// copied into an image the interface can draw. Any thread.
#pragma once

#include <QImage>

namespace VtRenderLib {
class CPBitmap;
}

namespace VtEditor {

// The bitmap's rows in the order they are stored, first row at the image's top; a null image for
// an empty bitmap or one of another pixel size.
QImage imageFromBitmap(VtRenderLib::CPBitmap const& bitmap);

} // namespace VtEditor

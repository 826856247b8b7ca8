// Rendered frames and movie posters as Qt images: a frame generator's frame fitted into a largest
// size, a frame saved as an opaque PNG, the render library's bitmaps (B, G, R, A bytes, alpha
// premultiplied) as images, drag images, and colours to and from the model's. Each image returned
// is the caller's. Main thread only (the generator renders on the main thread's request).
#pragma once

#include "editor/core/datatypes/Size.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <memory>
#include <string>

namespace VtMediaLib {
class Color;
}
namespace VtRenderLib {
class CPBitmap;
}

namespace VtEditor {

class FrameGenerator;

class CocoaFrameUtil {
public:
    // The bitmap's image, turned upside down with the flip flag; a null image for no bitmap or a
    // colour space other than RGB (logged).
    static QImage createImageFromCPBitmap(std::shared_ptr<VtRenderLib::CPBitmap const> const& bitmap,
                                          bool flip);
    // The frame at the time scaled to fit the largest size with the canvas's proportions.
    static QImage createImageWithSize(long long time, QSizeF largestSize, Size canvasSize,
                                      FrameGenerator const& generator, bool renderData, bool flip);
    // The frame at the nearest whole size, written upright and opaque as PNG; false when it could not
    // be made or written.
    static bool saveFrameAsPNG(long long time, QSizeF size, FrameGenerator const& generator, bool renderData,
                               std::string const& path);
    // The size a frame is asked for to fit the largest size.
    static QSizeF fittedFrameSize(QSizeF largestSize, Size canvasSize);
};

// An image to drag: its own size when smaller than the size both ways, else fitted inside it;
// drawn at 70% opacity.
QImage draggableImageWithSize(QImage const& image, QSize size);
QColor colorWithVtMediaLibColor(VtMediaLib::Color const& color);
VtMediaLib::Color colorToVtMediaLibColor(QColor const& color);
// The same components in the same colour model; a grey is never an RGB colour.
bool isEqualToColor(QColor const& one, QColor const& other);

} // namespace VtEditor

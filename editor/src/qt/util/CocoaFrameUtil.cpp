/*
 * Turns rendered frames into Qt images and converts colours between Qt and the model. For display,
 * a canvas is fitted into the largest size, the generator renders at that size, and the bitmap is
 * checked and wrapped as a premultiplied image. Saving takes its own path from generator to PNG,
 * with whole pixel sizes and no alpha. Failures on the way come back as a null image or false.
 */
#include "editor/qt/util/CocoaFrameUtil.h"

#include "editor/core/preview/FrameGenerator.h"
#include "editor/qt/util/FrameImages.h"
#include "medialib/datatypes/Color.h"
#include "rendering/core/CPBitmap.h"
#include "vtlog/Log.h"

#include <QPainter>
#include <cmath>

namespace VtEditor {

QImage CocoaFrameUtil::createImageFromCPBitmap(std::shared_ptr<VtRenderLib::CPBitmap const> const& bitmap,
                                               bool flip) {
    if (!bitmap)
        return {};
    // The device flag is masked out first, so device RGB and plain RGB both pass the check.
    std::uint32_t const model =
        bitmap->colorSpaceModel() & ~std::uint32_t(VtRenderLib::CPBitmap::kDeviceColorSpace);
    if (model != VtRenderLib::CPBitmap::kColorSpaceModelRGB) {
        // Frames are rendered in RGB; a printer's CMYK has no place on the screen.
        VtLog::error("Unhandled colorspace!");
        return {};
    }
    // Only the format label changes below, not the bytes; a real conversion would multiply the
    // colours by alpha a second time.
    QImage image = imageFromBitmap(*bitmap);
    if (image.isNull())
        return image;
    // The pixels are premultiplied.
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return flip ? image.mirrored(false, true) : image;
}

QSizeF CocoaFrameUtil::fittedFrameSize(QSizeF largestSize, Size canvasSize) {
    if (canvasSize.width() <= 0 || canvasSize.height() <= 0)
        return {};
    // Fits the width first and turns to the height only if the result is too tall. A 1920x1080
    // canvas in 400x200 would be 225 high, so the height decides and gives about 355.6x200. Small
    // canvases are enlarged in the same way.
    double scale = largestSize.width() / canvasSize.width();
    if (largestSize.height() < canvasSize.height() * scale)
        scale = largestSize.height() / canvasSize.height();
    return QSizeF(canvasSize.width() * scale, canvasSize.height() * scale);
}

QImage CocoaFrameUtil::createImageWithSize(long long time, QSizeF largestSize, Size canvasSize,
                                           FrameGenerator const& generator, bool renderData, bool flip) {
    QSizeF const size = fittedFrameSize(largestSize, canvasSize);
    if (size.isEmpty())
        return {};
    return createImageFromCPBitmap(
        generator.generateFrame(time, Size(size.width(), size.height()), renderData), flip);
}

bool CocoaFrameUtil::saveFrameAsPNG(long long time, QSizeF size, FrameGenerator const& generator,
                                    bool renderData, std::string const& path) {
    // Rounds halves up, so 640.5 becomes 641.
    double const width = std::trunc(size.width() + 0.5);
    double const height = std::trunc(size.height() + 0.5);
    std::shared_ptr<VtRenderLib::CPBitmap> const frame =
        generator.generateFrame(time, Size(width, height), renderData);
    if (!frame)
        return false;
    QImage image = imageFromBitmap(*frame);
    if (image.isNull())
        return false;
    // Frames come bottom row first; the file stands upright. A saved frame is opaque: what the viewer
    // sees, never a see-through picture.
    image = image.mirrored(false, true)
                .convertToFormat(QImage::Format_RGB32)
                .convertToFormat(QImage::Format_RGB888);
    return image.save(QString::fromStdString(path), "PNG");
}

QImage draggableImageWithSize(QImage const& image, QSize size) {
    QSize target = image.size();
    // An 800x600 image in a 128x128 limit becomes 128x96.
    if (target.width() >= size.width() || target.height() >= size.height())
        target = image.size().scaled(size, Qt::KeepAspectRatio);
    QImage drag(target, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and painting at partial opacity would blend with them.
    drag.fill(Qt::transparent);
    QPainter painter(&drag);
    painter.setOpacity(0.7);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), target), image);
    return drag;
}

QColor colorWithVtMediaLibColor(VtMediaLib::Color const& color) {
    return QColor::fromRgbF(float(color.red() / 255.0), float(color.green() / 255.0),
                            float(color.blue() / 255.0), float(color.alpha() / 255.0));
}

VtMediaLib::Color colorToVtMediaLibColor(QColor const& color) {
    QColor const rgb = color.toRgb();
    // Rounds instead of cutting off, so that a component survives the trip through QColor's
    // fractions: 128 becomes about 0.50196 and returns as 128, even if the product falls just
    // short.
    auto const component = [](float value) { return int(std::trunc(value * 255.0 + 0.5)); };
    return VtMediaLib::Color(component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()),
                             component(rgb.alphaF()));
}

bool isEqualToColor(QColor const& one, QColor const& other) {
    // Within one model the getters below read the components without converting them, so the
    // comparison can be exact. It is by component, not by look: two HSV blacks with different hues
    // are unequal.
    if (one.spec() != other.spec())
        return false;
    float a[5] = {};
    float b[5] = {};
    int count = 0;
    switch (one.spec()) {
    case QColor::Cmyk:
        one.getCmykF(&a[0], &a[1], &a[2], &a[3], &a[4]);
        other.getCmykF(&b[0], &b[1], &b[2], &b[3], &b[4]);
        // CMYK has four inks plus alpha; the other models have three components plus alpha.
        count = 5;
        break;
    case QColor::Hsv:
        one.getHsvF(&a[0], &a[1], &a[2], &a[3]);
        other.getHsvF(&b[0], &b[1], &b[2], &b[3]);
        count = 4;
        break;
    case QColor::Hsl:
        one.getHslF(&a[0], &a[1], &a[2], &a[3]);
        other.getHslF(&b[0], &b[1], &b[2], &b[3]);
        count = 4;
        break;
    default:
        one.getRgbF(&a[0], &a[1], &a[2], &a[3]);
        other.getRgbF(&b[0], &b[1], &b[2], &b[3]);
        count = 4;
        break;
    }
    for (int i = 0; i < count; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

} // namespace VtEditor

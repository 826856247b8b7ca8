/*
 * Places one picture inside another: scaledPipSize sizes the inset, pipLocation gives its
 * bottom-up corner, and compositeScreenImage flips that place into top-down rows and paints both
 * pictures onto a new image.
 */
#include "editor/qt/recorder/LumRecImageCompositor.h"

#include <QPainter>
#include <cmath>

namespace VtEditor {

// The inset keeps its own aspect ratio, so its height must not be zero: 1280x720 on a 1920x1080
// screen gives 576x324.
QSizeF LumRecImageCompositor::scaledPipSize(QSizeF pipSize, QSizeF screenSize) {
    float const width = float(screenSize.width() * 0.3);
    float const height = float(double(width) / (pipSize.width() / pipSize.height()));
    return {width, height};
}

QRectF LumRecImageCompositor::pipLocation(QSizeF screenSize, QSizeF pipSize, int pipAlignment) {
    double const x = screenSize.width() - pipSize.width();
    // For that 576x324 inset, alignment 1 gives y = 756, which becomes row 0 when flipped;
    // otherwise y = 0 becomes row 756.
    double const y = pipAlignment == 1 ? screenSize.height() - pipSize.height() : 0.0;
    return {QPointF(x, y), pipSize};
}

QImage LumRecImageCompositor::compositeScreenImage(QImage const& screen, QImage const& pip,
                                                   int pipAlignment) {
    if (screen.isNull() || pip.isNull())
        return screen;
    QImage composite(screen.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialised pixels.
    composite.fill(Qt::transparent);
    QSizeF const screenSize(screen.size());
    QSizeF const pipSize = scaledPipSize(QSizeF(pip.size()), screenSize);
    QRectF const place = pipLocation(screenSize, pipSize, pipAlignment);
    QPainter painter(&composite);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), screen);
    // The place is bottom-up; the picture's rows run downward.
    QRectF const target(place.x(), screenSize.height() - place.y() - place.height(), place.width(),
                        place.height());
    painter.drawImage(target, pip);
    return composite;
}

} // namespace VtEditor

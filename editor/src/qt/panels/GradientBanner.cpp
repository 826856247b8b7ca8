/*
 * Paints a banner in layers: a blurred shadow first, the opaque gradient over it, then the
 * outline. The static drawShadowedGradient does the first two for any painter, so other banners
 * can share it and add their own lines. The gradient hides most of the shadow, leaving what the
 * offset and the blur push past its edge.
 */
#include "editor/qt/panels/GradientBanner.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

constexpr double kShadowBlurRadius = 1.5;
constexpr double kShadowAlpha = 0.4;

QColor grey(double brightness) {
    auto const level = static_cast<float>(brightness);
    return QColor::fromRgbF(level, level, level);
}

// A box blur of the image's alpha, `radius` pixels to each side, across then down.
QImage blurred(QImage const& image, int radius) {
    if (radius <= 0)
        return image;
    QImage result = image;
    int const w = image.width();
    int const h = image.height();
    // Source and target must be different images: a pixel already averaged would otherwise be
    // counted again by its neighbours.
    auto const pass = [radius](QImage const& from, QImage& to, bool across) {
        int const length = across ? from.width() : from.height();
        int const lines = across ? from.height() : from.width();
        for (int line = 0; line < lines; ++line)
            for (int at = 0; at < length; ++at) {
                int sum = 0;
                for (int d = -radius; d <= radius; ++d) {
                    // Past the border the edge pixel is repeated, so a shadow that reaches the
                    // view's bottom keeps its full strength there instead of fading.
                    int const i = std::clamp(at + d, 0, length - 1);
                    sum += qAlpha(across ? from.pixel(i, line) : from.pixel(line, i));
                }
                // With radius 2, five samples are averaged: where three of them have alpha 102
                // (0.4 of 255), the result is 306 / 5 = 61.
                int const alpha = sum / (2 * radius + 1);
                QRgb const pixel = qRgba(0, 0, 0, alpha);
                if (across)
                    to.setPixel(at, line, pixel);
                else
                    to.setPixel(line, at, pixel);
            }
    };
    QImage across(w, h, QImage::Format_ARGB32);
    pass(image, across, true);
    pass(across, result, false);
    return result;
}

} // namespace

GradientBanner::GradientBanner(QWidget* parent) : QWidget(parent) {}

void GradientBanner::drawShadowedGradient(QPainter& painter, QRectF const& banner,
                                          QPointF const& shadowOffset) {
    // The shadow is cast by the banner's shape: drawn into a mask of the view's size, blurred, and
    // laid under the gradient.
    QRect const device = painter.viewport();
    // An empty size would give a null image, which cannot be painted on.
    if (device.width() > 0 && device.height() > 0) {
        QImage mask(device.size(), QImage::Format_ARGB32);
        mask.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the mask is read.
            QPainter shape(&mask);
            shape.setRenderHint(QPainter::Antialiasing);
            shape.fillRect(banner.translated(shadowOffset), QColor::fromRgbF(0, 0, 0, kShadowAlpha));
        }
        // lround takes the radius of 1.5 to 2 whole pixels.
        painter.drawImage(0, 0, blurred(mask, static_cast<int>(std::lround(kShadowBlurRadius))));
    }
    // Light at the top, dark at the bottom.
    QLinearGradient gradient(banner.bottomLeft(), banner.topLeft());
    gradient.setColorAt(0.0, grey(0.29));
    gradient.setColorAt(1.0, grey(0.47));
    painter.fillRect(banner, gradient);
}

void GradientBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One point wider than the view on each side, so the outline's vertical edges fall outside and
    // only the top and bottom lines show.
    QRectF const banner(-1, 0, width() + 2, height() - 3);
    drawShadowedGradient(painter, banner, QPointF(3, 3));
    QPen outline(grey(0.18), 1);
    outline.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(banner);
}

} // namespace VtEditor

/*
 * Builds a shading gradient from one colour and fills paths with a gradient at a chosen angle. The
 * first step fixes only the colour stops; the end points are set when a path is filled, so one
 * gradient can serve shapes of different sizes.
 */
#include "editor/qt/properties/PropertiesUtil.h"

#include "rendering/callouts/GradientUtil.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace VtEditor {

QLinearGradient PropertiesUtil::gradientForColor(QColor const& color) {
    QColor const rgb = color.toRgb();
    double light[3];
    double dark[3];
    VtRenderLib::GradientUtil::calcGradientColors(rgb.redF(), rgb.greenF(), rgb.blueF(), light, dark);
    auto const end = [alpha = rgb.alphaF()](double const* c) {
        return QColor::fromRgbF(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                                alpha);
    };
    QLinearGradient gradient;
    gradient.setColorAt(0.0, end(dark));
    gradient.setColorAt(0.5, rgb);
    gradient.setColorAt(1.0, end(light));
    return gradient;
}

void PropertiesUtil::drawGradient(QPainter& painter, QLinearGradient gradient, QPainterPath const& path,
                                  double angleDegrees) {
    QRectF const bounds = path.boundingRect();
    double const radians = angleDegrees * M_PI / 180.0;
    // Screen y runs down, so an angle measured upwards turns the other way.
    QPointF const direction(std::cos(radians), -std::sin(radians));
    // Each corner's offset from the centre is projected on the direction, and the extremes give
    // the span that just covers the bounds. For a box 40 wide and 20 high that is -20 to 20 at 0
    // degrees and -10 to 10 at 90.
    QPointF const centre = bounds.center();
    double low = 0;
    double high = 0;
    for (QPointF const& corner :
         {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()}) {
        QPointF const d = corner - centre;
        double const along = d.x() * direction.x() + d.y() * direction.y();
        low = std::min(low, along);
        high = std::max(high, along);
    }
    gradient.setStart(centre + direction * low);
    gradient.setFinalStop(centre + direction * high);
    painter.fillPath(path, gradient);
}

} // namespace VtEditor

// Drawing helpers of the inspector's colour controls: the three-stop gradient that shades a chosen
// colour the way the render library shades a callout fill of that colour, and filling a shape with a
// gradient along an angle. Stateless; main thread (it paints).
#pragma once

#include <QColor>
#include <QLinearGradient>

class QPainter;
class QPainterPath;

namespace VtEditor {

class PropertiesUtil {
public:
    // Stops at 0.0 (the colour darkened), 0.5 (the colour in RGB) and 1.0 (the colour lightened), every
    // stop with the colour's alpha. A colour of another model (HSV, CMYK, HSL) is turned into RGB first.
    static QLinearGradient gradientForColor(QColor const& color);
    // Fills the path with the gradient's stops laid along the angle over the path's bounds: degrees
    // counter-clockwise from the x axis as on screen, so 90 runs from the bottom edge up to the top.
    static void drawGradient(QPainter& painter, QLinearGradient gradient, QPainterPath const& path,
                             double angleDegrees);
};

} // namespace VtEditor

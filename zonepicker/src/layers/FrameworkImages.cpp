#include "zonepicker/layers/FrameworkImages.h"

#include <QMap>
#include <QPainter>
#include <QPainterPath>

namespace Zonepicker {

namespace {

constexpr int magnifierWidth = 104;
constexpr int magnifierHeight = 121;

// A frame of 104 x 121 with a transparent circle of diameter 100 around the content position (y upward).
QImage drawMagnifier(double contentY) {
    QImage image(magnifierWidth, magnifierHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPointF const centre(52, magnifierHeight - contentY);
    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, magnifierWidth, magnifierHeight), 8, 8);
    QPainterPath circle;
    circle.addEllipse(centre, 50, 50);
    painter.fillPath(body.subtracted(circle), FrameworkImages::magnifierFrameColour());
    painter.setPen(QPen(QColor(200, 200, 200), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 50, 50);
    return image;
}

QImage drawScrollArrow(QString const& direction, QString const& state) {
    QImage image(72, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = state == QLatin1String("Down")    ? QColor(20, 60, 110, 230)
                  : state == QLatin1String("Hover") ? QColor(50, 110, 190, 230)
                                                    : QColor(30, 30, 30, 210);
    QPainterPath face;
    face.addRoundedRect(QRectF(2, 2, 68, 76), 10, 10);
    painter.fillPath(face, fill);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    QPointF const centre(36, 40);
    auto arrow = [&](QPointF from, QPointF to) {
        painter.drawLine(from, to);
        QLineF const line(to, from);
        for (double turn : {30.0, -30.0}) {
            QLineF head = line;
            head.setLength(10);
            head.setAngle(line.angle() + turn);
            painter.drawLine(head);
        }
    };
    if (direction != QLatin1String("Horizontal")) {
        arrow(centre, centre + QPointF(0, -24));
        arrow(centre, centre + QPointF(0, 24));
    }
    if (direction != QLatin1String("Vertical")) {
        arrow(centre, centre + QPointF(-22, 0));
        arrow(centre, centre + QPointF(22, 0));
    }
    return image;
}

QImage drawDiagonalCursor(bool rising) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLineF const line = rising ? QLineF(3, 13, 13, 3) : QLineF(3, 3, 13, 13);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(line);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(line);
    return image;
}

QImage drawTexture() {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int i = 0; i < 4; ++i)
        image.setPixel(i, 3 - i, qPremultiply(qRgba(255, 255, 255, 10)));
    return image;
}

QImage draw(QString const& name) {
    if (name == QLatin1String("VeltranoMagnifier"))
        return drawMagnifier(70);
    if (name == QLatin1String("FramluxMagnifier"))
        return drawMagnifier(52);
    if (name == QLatin1String("DiagonalResize_1"))
        return drawDiagonalCursor(true);
    if (name == QLatin1String("DiagonalResize_2"))
        return drawDiagonalCursor(false);
    if (name == QLatin1String("StrippedWindowTexture"))
        return drawTexture();
    QStringList const parts = name.split(QLatin1Char('_'));
    if (parts.size() == 3 && parts[0] == QLatin1String("ScrollingArrow") &&
        QStringList{"Vertical", "Horizontal", "Both"}.contains(parts[1]) &&
        QStringList{"Normal", "Down", "Hover"}.contains(parts[2]))
        return drawScrollArrow(parts[1], parts[2]);
    return {};
}

} // namespace

QImage FrameworkImages::imageNamed(QString const& name) {
    static QMap<QString, QImage> drawn;
    auto found = drawn.find(name);
    if (found == drawn.end())
        found = drawn.insert(name, draw(name));
    return found.value();
}

QImage FrameworkImages::magnifierFrameImage(int kind) {
    // Each kind keeps its own frame: the two place the circle and the readout differently.
    return imageNamed(kind == 1 ? QStringLiteral("VeltranoMagnifier") : QStringLiteral("FramluxMagnifier"));
}

QColor FrameworkImages::magnifierFrameColour() {
    return {45, 45, 48};
}

} // namespace Zonepicker

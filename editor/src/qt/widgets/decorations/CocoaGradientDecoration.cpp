#include "editor/qt/widgets/decorations/CocoaGradientDecoration.h"

#include "medialib/datatypes/Color.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace VtEditor {

namespace {

// Below this in either direction there is nothing to draw.
constexpr double kSmallestSide = 0.1;

} // namespace

CocoaGradientDecoration::CocoaGradientDecoration(std::vector<VtMediaLib::Color> const& colors,
                                                 double angleDegrees, Rect const& rect)
    : CocoaDecoration(rect), m_angleDegrees(angleDegrees) {
    for (VtMediaLib::Color const& color : colors)
        m_colors.push_back(qtColor(color));
}

QRectF CocoaGradientDecoration::targetRect(QRectF const& bounds) const {
    QRectF target = rect().width() != 0.0 ? qtRect() : bounds;
    if (rect().width() != 0.0 && rect().height() == 0.0)
        target.setHeight(bounds.height());
    if (rect().width() == 0.0 && rect().height() != 0.0)
        target.setHeight(rect().height());
    return target;
}

void CocoaGradientDecoration::draw(QPainter& painter, QRectF const& bounds) {
    QRectF const target = targetRect(bounds);
    QSize const size(static_cast<int>(std::ceil(target.width())),
                     static_cast<int>(std::ceil(target.height())));
    if (target.width() < kSmallestSide || target.height() < kSmallestSide) {
        m_cache = QImage();
        return;
    }
    // One colour throughout (a view's plain background) is a fill of the target: no image of the
    // view's size to make and fill at its first paint.
    bool const oneColour =
        !m_colors.empty() && std::all_of(m_colors.begin(), m_colors.end(),
                                         [&](QColor const& colour) { return colour == m_colors.front(); });
    if (oneColour) {
        painter.fillRect(target, m_colors.front());
        return;
    }
    if (m_cache.isNull() || m_cache.size() != size)
        render(size);
    painter.drawImage(target, m_cache);
}

// The gradient line runs through the centre at the angle, just long enough that the colours at
// its ends reach the farthest corners.
void CocoaGradientDecoration::render(QSize const& size) {
    // Every pixel is written by the fill below, which replaces what was there.
    m_cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
    double const radians = m_angleDegrees * std::numbers::pi / 180.0;
    QPointF const direction(std::cos(radians), std::sin(radians));
    double const halfLength =
        (std::abs(size.width() * direction.x()) + std::abs(size.height() * direction.y())) / 2.0;
    QPointF const centre(size.width() / 2.0, size.height() / 2.0);
    QLinearGradient gradient(centre - direction * halfLength, centre + direction * halfLength);
    if (m_colors.size() == 1)
        gradient.setColorAt(0.0, m_colors.front());
    for (size_t i = 0; m_colors.size() > 1 && i < m_colors.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / static_cast<double>(m_colors.size() - 1), m_colors[i]);
    QPainter painter(&m_cache);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), gradient);
    ++m_renderCount;
}

} // namespace VtEditor

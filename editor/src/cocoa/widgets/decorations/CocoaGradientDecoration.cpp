#include "editor/cocoa/widgets/decorations/CocoaGradientDecoration.h"

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "medialib/datatypes/Color.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace VtEditor {

QColor CocoaGradientDecoration::qtColor(VtMediaLib::Color const& color) {
    auto const clamp = [](int component) { return std::clamp(component, 0, 255); };
    return QColor(clamp(color.red()), clamp(color.green()), clamp(color.blue()), clamp(color.alpha()));
}

CocoaGradientDecoration::CocoaGradientDecoration(VtMediaLib::Color const& top,
                                                 VtMediaLib::Color const& bottom, double, Rect const& rect)
    : m_top(qtColor(top)), m_bottom(qtColor(bottom)), m_rect(rect) {}

void CocoaGradientDecoration::draw(QPainter& painter, QRect const& bounds) const {
    QRect const area =
        m_rect.width() > 0 && m_rect.height() > 0 ? CocoaWidget::frameFromRect(m_rect) : bounds;
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0.0, m_top);
    gradient.setColorAt(1.0, m_bottom);
    painter.fillRect(area, gradient);
}

} // namespace VtEditor

/*
 * Switches a point between its normal and its hover size about its centre; the highlight flag
 * blocks both the growing and the shrinking.
 */
#include "editor/core/widgets/HighlightablePointWidget.h"

namespace VtEditor {

namespace {

// A 12 by 12 result around a 6 by 6 point at x 10 starts at x 7.
Rect centredOn(Rect const& around, double width, double height) {
    return Rect(around.x() + around.width() * 0.5 - width * 0.5,
                around.y() + around.height() * 0.5 - height * 0.5, width, height);
}

} // namespace

HighlightablePointWidget::~HighlightablePointWidget() = default;

void HighlightablePointWidget::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
}

bool HighlightablePointWidget::highlighted() const {
    return m_highlighted;
}

void HighlightablePointWidget::mouseEntered(MouseEvent*) {
    if (m_highlighted)
        return;
    m_hovering = true;
    m_savedGeometry = geometry();
    setGeometry(centredOn(m_savedGeometry, m_hoverSize.width(), m_hoverSize.height()));
}

void HighlightablePointWidget::mouseExited(MouseEvent*) {
    if (!m_hovering)
        return;
    m_hovering = false;
    if (m_highlighted)
        return;
    // The current centre is used rather than the saved one, so a point moved while hovered stays
    // where it was moved.
    setGeometry(centredOn(geometry(), m_savedGeometry.width(), m_savedGeometry.height()));
}

} // namespace VtEditor

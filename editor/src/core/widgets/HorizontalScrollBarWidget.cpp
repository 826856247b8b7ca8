/*
 * Keeps an integer range and a slider position inside it; both setters end in moveSliderTo(),
 * which limits the position, shows it and tells the listener.
 */
#include "editor/core/widgets/HorizontalScrollBarWidget.h"

#include <algorithm>

namespace VtEditor {

void HorizontalScrollBarWidget::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    // Shown here because moveSliderTo() returns early when the position still fits.
    impShowRange(m_minimum, m_maximum, m_position);
    moveSliderTo(m_position);
}

void HorizontalScrollBarWidget::setSliderPosition(int position) {
    moveSliderTo(position);
}

void HorizontalScrollBarWidget::moveSliderTo(int position) {
    int const held = std::clamp(position, m_minimum, m_maximum);
    // An unchanged position ends here, so a listener that sets the same value back causes no loop.
    if (held == m_position)
        return;
    m_position = held;
    impShowRange(m_minimum, m_maximum, m_position);
    if (m_listener)
        m_listener->scrollBarValueChanged(this, static_cast<double>(held));
}

std::string HorizontalScrollBarWidget::widgetType() {
    assertIsNotDeleted();
    return "HorizontalScrollBarWidget";
}

} // namespace VtEditor

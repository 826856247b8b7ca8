/*
 * Keeps the playhead line's list of obscuring widgets and the scroll bar's clamped range and
 * position, telling the listener of position changes only.
 */
#include "support/HeadlessTimelineWidgets.h"

#include <algorithm>

namespace VtEditorTest {

void HeadlessPlayheadBarWidget::removeImpObscuringWidget(VtEditor::Widget* widget) {
    obscuringWidgets.erase(std::remove(obscuringWidgets.begin(), obscuringWidgets.end(), widget),
                           obscuringWidgets.end());
}

void HeadlessHorizontalScrollBarWidget::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    ++showings;
    // The old position may lie outside the new range: at 80, setRange(0, 50) brings it to 50 and
    // tells the listener.
    setSliderPosition(m_position);
}

void HeadlessHorizontalScrollBarWidget::setSliderPosition(int position) {
    int const held = std::clamp(position, m_minimum, m_maximum);
    if (held == m_position)
        return;
    m_position = held;
    ++showings;
    if (m_listener)
        m_listener->scrollBarValueChanged(this, static_cast<double>(held));
}

} // namespace VtEditorTest

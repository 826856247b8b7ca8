/*
 * Stores the segments' texts in a vector that grows on demand, independently of the buttons.
 */
#include "editor/core/widgets/SegmentedButtonWidget.h"

namespace VtEditor {

SegmentedButtonWidget::~SegmentedButtonWidget() = default;

std::string SegmentedButtonWidget::buttonData() const {
    return buttonData(selectedButtonNumber());
}

std::string SegmentedButtonWidget::buttonData(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_buttonData.size())
        return {};
    return m_buttonData[static_cast<size_t>(index)];
}

void SegmentedButtonWidget::setButtonData(int index, std::string const& text) {
    // Without this check -1 would become the largest size_t, slot + 1 would wrap to 0 and the
    // resize would drop every text.
    if (index < 0)
        return;
    auto const slot = static_cast<size_t>(index);
    // Index 3 on an empty vector makes four texts, with 0 to 2 empty.
    if (slot >= m_buttonData.size())
        m_buttonData.resize(slot + 1);
    m_buttonData[slot] = text;
}

} // namespace VtEditor

/*
 * Models an image button, a slider and a splitter purely as member state that tests drive and
 * read. A test calls `click`, `drag` or a setter; the widget updates its members first and then,
 * for button and slider, calls the listener, so a callback reads the new state. The splitter only
 * records its placements.
 */
#include "support/HeadlessWindowControls.h"

#include <algorithm>

using namespace VtEditor;

namespace VtEditorTest {

HeadlessImageButtonWidget::HeadlessImageButtonWidget(Point const& position, Widget* parent,
                                                     std::string imageName, std::string alternateImageName,
                                                     bool toggle)
    : HeadlessWidget(Rect(position.x(), position.y(), Side, Side), parent), m_imageName(std::move(imageName)),
      m_alternateImageName(std::move(alternateImageName)), m_toggle(toggle) {}
HeadlessImageButtonWidget::~HeadlessImageButtonWidget() = default;

void HeadlessImageButtonWidget::setImage(std::string const& imageName,
                                         std::string const& alternateImageName) {
    m_imageName = imageName;
    // An empty alternate name keeps the previous one, so the main image can change alone.
    if (!alternateImageName.empty())
        m_alternateImageName = alternateImageName;
}

void HeadlessImageButtonWidget::click() {
    if (!m_enabled)
        return;
    if (m_toggle)
        m_state = m_state == 0 ? 1 : 0;
    // The listener wins: with both set, m_action is not run.
    if (m_listener)
        m_listener->buttonPressed(this);
    else if (m_action)
        m_action(this);
}

HeadlessSliderWidget::HeadlessSliderWidget(Rect const& geometry, Widget* parent, double minimum,
                                           double maximum)
    : HeadlessWidget(geometry, parent), m_minimum(minimum), m_maximum(maximum), m_value(minimum),
      m_reported(minimum), m_previousMouseDownValue(minimum) {}
HeadlessSliderWidget::~HeadlessSliderWidget() = default;

void HeadlessSliderWidget::setValue(double value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
    // Compares after clamping: at 10 in a range of 0 to 10, setting 15 gives 10 again and notifies
    // nobody.
    if (m_value == m_reported)
        return;
    // Stored before the callback, so a listener that sets the same value again returns early
    // instead of recursing.
    m_reported = m_value;
    if (m_listener)
        m_listener->sliderValueChanged(this, m_value);
}

void HeadlessSliderWidget::drag(double value) {
    // Saved before setValue, whose listener may read it: dragging from 2 to 7 leaves 2 here.
    m_previousMouseDownValue = m_value;
    setValue(value);
}

HeadlessSplitterWidget::HeadlessSplitterWidget(Rect const& geometry, Widget* parent)
    : HeadlessWidget(geometry, parent) {}
HeadlessSplitterWidget::~HeadlessSplitterWidget() = default;

// The index is ignored, and repeating a position still counts as a placement.
void HeadlessSplitterWidget::setDividerPosition(int, int position) {
    m_position = position;
    ++m_placements;
}

// Lands at once, as one placement, so tests need not wait.
void HeadlessSplitterWidget::setDividerPositionWithAnimation(int index, int position) {
    setDividerPosition(index, position);
}

} // namespace VtEditorTest

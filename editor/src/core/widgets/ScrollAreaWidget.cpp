/*
 * Keeps the observer list and passes scroll changes on to it in order of registration.
 */
#include "editor/core/widgets/ScrollAreaWidget.h"

#include <algorithm>

namespace VtEditor {

ScrollAreaWidget::~ScrollAreaWidget() = default;

std::string ScrollAreaWidget::widgetType() {
    return "ScrollAreaWidget";
}

void ScrollAreaWidget::addScrollAreaObserver(ScrollAreaObserver* observer) {
    m_observers.push_back(observer);
}

void ScrollAreaWidget::removeScrollAreaObserver(ScrollAreaObserver* observer) {
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end())
        m_observers.erase(found);
}

void ScrollAreaWidget::updateObservers() {
    // A call made while updates are off is dropped, not queued: enableUpdates only sets the flag,
    // so observers learn the position at the next call after it.
    if (!m_updatesEnabled)
        return;
    auto const value = static_cast<double>(verticalValue());
    for (ScrollAreaObserver* observer : m_observers)
        observer->scrollAreaVerticalChanged(value);
}

// Not gated by m_updatesEnabled, which holds back vertical values only.
void ScrollAreaWidget::scrollBarShown(bool shown) {
    for (ScrollAreaObserver* observer : m_observers)
        observer->scrollAreaScrollBarShown(shown);
}

} // namespace VtEditor

/*
 * Turns the Qt button's click into one call to the core and keeps the button stretched over the
 * view. A checkable button's own state is the one read back, since a click changes it without
 * touching m_state.
 */
#include "editor/qt/widgets/CocoaButton.h"

#include <QAbstractButton>

namespace VtEditor {

CocoaButton::CocoaButton(QRect const& frame, QAbstractButton* button)
    : CocoaWidgetView(frame), m_button(button) {
    m_button->setParent(this);
    m_button->setGeometry(rect());
    QObject::connect(m_button, &QAbstractButton::clicked, this, [this] { buttonPressed(); });
}

void CocoaButton::setListener(ButtonListener* listener, ButtonWidget* buttonWidget) {
    m_listener = listener;
    m_buttonWidget = buttonWidget;
}

// A listener set earlier stays and still wins over this action.
void CocoaButton::setAction(ImageButtonWidget::Action action, ButtonWidget* buttonWidget) {
    m_action = std::move(action);
    m_buttonWidget = buttonWidget;
}

void CocoaButton::buttonPressed() {
    if (m_listener)
        m_listener->buttonPressed(m_buttonWidget);
    else if (m_action)
        m_action(m_buttonWidget);
}

int CocoaButton::state() const {
    if (m_button->isCheckable())
        return m_button->isChecked() ? 1 : 0;
    return m_state;
}

void CocoaButton::setState(int state) {
    m_state = state != 0 ? 1 : 0;
    // setChecked does not emit clicked, so a state set from code never calls the core.
    if (m_button->isCheckable())
        m_button->setChecked(m_state == 1);
}

void CocoaButton::resizeEvent(QResizeEvent* event) {
    CocoaWidgetView::resizeEvent(event);
    m_button->setGeometry(rect());
}

} // namespace VtEditor

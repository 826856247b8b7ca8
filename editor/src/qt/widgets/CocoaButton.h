// The view of a titled or image button: a Qt button filling a widget view, whose click calls the
// core: its listener when one is set, else its action, else nothing. The view does not own the
// listener nor the core button. Main thread only.
#pragma once

#include "editor/core/widgets/ImageButtonWidget.h"
#include "editor/qt/widgets/CocoaWidgetView.h"

class QAbstractButton;

namespace VtEditor {

class CocoaButton : public CocoaWidgetView {
public:
    // The button becomes the view's child.
    CocoaButton(QRect const& frame, QAbstractButton* button);

    QAbstractButton* button() const { return m_button; }
    void setButtonWidget(ButtonWidget* buttonWidget) { m_buttonWidget = buttonWidget; }
    void setListener(ButtonListener* listener, ButtonWidget* buttonWidget);
    void setAction(ImageButtonWidget::Action action, ButtonWidget* buttonWidget);
    void buttonPressed();
    // 0 off, 1 on: a toggle's own state; a push button keeps the last one set.
    int state() const;
    void setState(int state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAbstractButton* m_button;
    ButtonListener* m_listener = nullptr;
    ImageButtonWidget::Action m_action;
    ButtonWidget* m_buttonWidget = nullptr;
    int m_state = 0;
};

} // namespace VtEditor

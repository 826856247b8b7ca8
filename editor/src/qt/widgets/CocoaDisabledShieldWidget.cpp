/*
 * Lays a view with one flat colour decoration over its area and answers mouse presses itself. The
 * fade-in starts in the constructor when there is a parent, and in show() when the widget was
 * hidden before the call.
 */
#include "editor/qt/widgets/CocoaDisabledShieldWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/qt/widgets/CocoaDecoratedView.h"
#include "editor/qt/widgets/decorations/CocoaGradientDecoration.h"

#include <QApplication>

namespace VtEditor {

CocoaDisabledShieldWidget::CocoaDisabledShieldWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [](QRect const& frame) { return new CocoaDecoratedView(frame); }) {
    VtMediaLib::Color const shield = EditorColorManager::disabledShieldColor();
    decoratedView()->addDecoration(new CocoaGradientDecoration({shield, shield}, 0.0, Rect(0, 0, 0, 0)));
    // Made inside a parent, the shield is on screen already.
    if (parent)
        fadeIn(fadeInSeconds, 1.0);
}

CocoaDecoratedView* CocoaDisabledShieldWidget::decoratedView() const {
    return static_cast<CocoaDecoratedView*>(view());
}

std::function<void()>& CocoaDisabledShieldWidget::beeper() {
    static std::function<void()> beep = [] { QApplication::beep(); };
    return beep;
}

bool CocoaDisabledShieldWidget::mouseDown(MouseEvent*) {
    // An empty function set through beeper() silences the click, which still counts as handled.
    if (beeper())
        beeper()();
    return true;
}

void CocoaDisabledShieldWidget::mouseDragged(MouseEvent*) {}

void CocoaDisabledShieldWidget::show() {
    // Read before the base call, since showing a visible shield again must not restart the fade.
    bool const appears = isHidden();
    CocoaWidget::show();
    if (appears)
        fadeIn(fadeInSeconds, 1.0);
}

} // namespace VtEditor

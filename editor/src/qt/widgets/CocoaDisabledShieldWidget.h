// A dark cover over an area that cannot be used now: it fades in when it is put on screen, and a
// click on it beeps and reaches nothing underneath; drags over it do nothing. Drawn as one
// decoration, the disabled-shield colour over the whole view. Made by the widget factory; main
// thread only.
#pragma once

#include "editor/qt/widgets/CocoaWidget.h"

#include <functional>

namespace VtEditor {

class CocoaDecoratedView;

class CocoaDisabledShieldWidget : public CocoaWidget {
public:
    CocoaDisabledShieldWidget(Rect const& geometry, Widget* parent);

    CocoaDecoratedView* decoratedView() const;

    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void show() override;

    // How the shield beeps: the system's beep unless a program says otherwise.
    static std::function<void()>& beeper();
    // How long the shield takes to fade in.
    static constexpr double fadeInSeconds = 0.25;
};

} // namespace VtEditor

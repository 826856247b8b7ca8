// The Qt half of the dark cover over a disabled area: the disabled-shield colour (black at 192 of
// 255) over its whole view, faded in over a quarter second when it is put on screen. A click on it
// beeps and goes no further; a drag over it does nothing. Made by the widget factory; main thread
// only.
#pragma once

#include "editor/cocoa/widgets/CocoaWidget.h"
#include "editor/cocoa/widgets/decorations/CocoaGradientDecoration.h"

namespace VtEditor {

class CocoaDisabledShieldWidget : public CocoaWidget {
public:
    CocoaDisabledShieldWidget(Rect const& geometry, Widget* parent);

    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;

    static constexpr double kFadeInSeconds = 0.25;

private:
    CocoaGradientDecoration m_shade;
};

} // namespace VtEditor

// A titled push or toggle button (the editor window's toolbar buttons), and the listener told when
// one is pressed. The platform class draws the button and reports its clicks. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class ButtonWidget;

// Implemented by whoever listens to a button; not owned by the button.
class ButtonListener {
public:
    virtual void buttonPressed(ButtonWidget* button) = 0;
    virtual ~ButtonListener() = default;
};

class ButtonWidget : public virtual Widget {
public:
    std::string widgetType() override;
    virtual void setEnabled(bool enabled) = 0;
    // 0 off, 1 on (pressed in).
    virtual int state() const = 0;
    virtual void setState(int state) = 0;
    virtual void setAccessibilityTitle(std::string const& title) = 0;
    ~ButtonWidget() override;
};

} // namespace VtEditor

// A frame that blinks a few times to draw the user's eye to a place; invisible otherwise. The
// platform class draws and animates it. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class BlinkWidget : public virtual Widget {
public:
    std::string widgetType() override;
    ~BlinkWidget() override;
    // Starts blinking, or stops at once and leaves the frame invisible.
    virtual void blink(bool on) = 0;
};

} // namespace VtEditor

// A scroll bar over a range of integer positions (the timeline's horizontal scroll bar). The
// platform class draws it and reports the positions the user picks to its listener. Main thread
// only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class ScrollBarWidget;

// Told of each new position the scroll bar takes.
class ScrollBarListener {
public:
    virtual ~ScrollBarListener() = default;
    virtual void scrollBarValueChanged(ScrollBarWidget* scrollBar, double position) = 0;
};

class ScrollBarWidget : public virtual Widget {
public:
    // Not owned.
    virtual void setListener(ScrollBarListener* listener) = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual int maximum() const = 0;
    virtual void setSliderPosition(int position) = 0;
    virtual int sliderPosition() const = 0;
    virtual void setRange(int minimum, int maximum) = 0;
    std::string widgetType() override;
    ~ScrollBarWidget() override;
};

// The horizontal scroll bar the widget factory makes.
class HorizontalScrollBarWidget : public ScrollBarWidget {
public:
    ~HorizontalScrollBarWidget() override;
};

} // namespace VtEditor

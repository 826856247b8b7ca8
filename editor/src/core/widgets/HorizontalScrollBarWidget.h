// A horizontal scroll bar: an integer range from a minimum to a maximum and a slider position kept
// inside it, both in pixels. The core keeps range and position; the platform shows them and reports
// the user's moves. Its listener (the timeline controller) hears of every actual change of the
// position, whoever made it. Made through the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class HorizontalScrollBarWidget;

class ScrollBarListener {
public:
    virtual void scrollBarValueChanged(HorizontalScrollBarWidget* scrollBar, double value) = 0;
    virtual ~ScrollBarListener() = default;
};

class HorizontalScrollBarWidget : public virtual Widget {
public:
    HorizontalScrollBarWidget() = default;
    ~HorizontalScrollBarWidget() override = default;

    // Not owned; null stops the notifications.
    void setListener(ScrollBarListener* listener) { m_listener = listener; }

    // A maximum below the minimum is raised to it; the position is brought into the new range.
    void setRange(int minimum, int maximum);
    void setMaximum(int maximum) { setRange(m_minimum, maximum); }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // Held within the range; the listener is told when the position actually changed.
    void setSliderPosition(int position);
    int sliderPosition() const { return m_position; }

    std::string widgetType() override;

protected:
    // The platform shows the range and the position.
    virtual void impShowRange(int minimum, int maximum, int position) = 0;

private:
    void moveSliderTo(int position);

    ScrollBarListener* m_listener = nullptr;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
};

} // namespace VtEditor

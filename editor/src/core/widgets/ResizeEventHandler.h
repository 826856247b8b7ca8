// Told of every resize of a widget it registered with (`Widget::addResizeEventHandler`); the size is
// the one the platform reports with the change (the size before it). Main thread only.
#pragma once

namespace VtEditor {

class Size;
class Widget;

class ResizeEventHandler {
public:
    virtual void resizeEvent(Widget* widget, Size const& newSize) = 0;
    virtual ~ResizeEventHandler() = default;
};

} // namespace VtEditor

// Told when a widget it registered with (`Widget::addObserver`) is destroyed. The widget calls it
// from its destructor, so the observer may only forget the pointer, never use it. Main thread only.
#pragma once

namespace VtEditor {

class Widget;

class WidgetObserver {
public:
    virtual ~WidgetObserver() = default;
    virtual void widgetDeleted(Widget* widget) = 0;
};

} // namespace VtEditor

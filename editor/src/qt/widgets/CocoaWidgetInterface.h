// What a parent of sub-widgets offers them, whether it is a widget with a view of its own
// (`CocoaWidget`) or another sub-widget (`CocoaSubWidget`): a list to stand in, the order in it, and
// redraws. Main thread only.
#pragma once

#include "editor/core/datatypes/Rect.h"

namespace VtEditor {

class CocoaSubWidget;

class CocoaWidgetInterface {
public:
    virtual ~CocoaWidgetInterface() = default;

    // Appends on top.
    virtual void addSubWidget(CocoaSubWidget* subWidget) = 0;
    // A sub-widget not in the list changes nothing.
    virtual void removeSubWidget(CocoaSubWidget* subWidget) = 0;
    // To the bottom, or the top, of the list.
    virtual void lowerSubWidget(CocoaSubWidget* subWidget) = 0;
    virtual void raiseSubWidget(CocoaSubWidget* subWidget) = 0;
    // The cursor rectangles changed: the cursor under the pointer is looked up again.
    virtual void resetCursorRects() = 0;
    virtual void update(Rect const& rect) = 0;
    virtual void update() = 0;
};

} // namespace VtEditor

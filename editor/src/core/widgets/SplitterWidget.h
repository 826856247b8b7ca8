// Two panes, one above the other, with a divider between them that the user drags or the editor
// moves (at once or animated). The panes are the widget's first two children. The platform class
// lays them out. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

namespace VtEditor {

class SplitterWidget : public virtual Widget {
public:
    virtual void addWidget(Widget* child) = 0;
    // The divider's position is the height of the pane above it.
    virtual void setDividerPosition(int index, int position) = 0;
    virtual void setDividerPositionWithAnimation(int index, int position) = 0;
    virtual int dividerPosition(int index) const = 0;
    ~SplitterWidget() override;
};

} // namespace VtEditor

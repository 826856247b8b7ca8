// Pages of which one shows at a time. The platform class shows them. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class StackedWidget : public virtual Widget {
public:
    // The child becomes the next page; the name is UTF-8 text.
    virtual void addWidget(Widget* child, std::string const& name) = 0;
    virtual void selectWidget(int index) = 0;
    ~StackedWidget() override;
};

} // namespace VtEditor

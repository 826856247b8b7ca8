// The Qt half of the widget that shows one of several pages: a `QStackedWidget` whose pages are the
// views of the widgets added to it. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/StackedWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

class QStackedWidget;

namespace VtEditor {

class CocoaStackedWidget : public CocoaWidget, public StackedWidget {
public:
    CocoaStackedWidget(Rect const& geometry, Widget* parent);
    ~CocoaStackedWidget() override;

    QStackedWidget* stack() const { return m_stack; }

    // The child must be a `CocoaWidget` (std::invalid_argument otherwise); it becomes this
    // widget's child and its view the next page. The name is not shown.
    void addWidget(Widget* child, std::string const& name) override;
    void selectWidget(int index) override;

private:
    QStackedWidget* m_stack;
};

} // namespace VtEditor

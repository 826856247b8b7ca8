#include "editor/qt/widgets/CocoaControlView.h"

#include <QResizeEvent>
#include <vector>

namespace VtEditor {

CocoaControlView::CocoaControlView(QRect const& frame, QWidget* control)
    : CocoaWidgetView(frame), m_control(control) {
    m_control->setParent(this);
    m_control->setGeometry(rect());
}

void CocoaControlView::resizeEvent(QResizeEvent* event) {
    m_control->setGeometry(rect());
    CocoaWidgetView::resizeEvent(event);
}

void CocoaControlView::releaseLiveWidgetViews(QWidget* container) {
    // Our views have no meta-object of their own, so Qt's typed child search cannot tell them.
    // They are all found before any leaves: a splitter frees a pane's handle as the pane goes.
    std::vector<CocoaWidgetView*> leaving;
    for (QObject* child : container->children()) {
        auto* childView = dynamic_cast<CocoaWidgetView*>(child);
        if (childView && childView->widget())
            leaving.push_back(childView);
    }
    for (CocoaWidgetView* childView : leaving)
        childView->setParent(nullptr);
}

} // namespace VtEditor

/*
 * Shows one page at a time by putting each added widget's view into a `QStackedWidget`; pages are
 * selected by their place in that stack.
 */
#include "editor/qt/widgets/CocoaStackedWidget.h"

#include "editor/qt/widgets/CocoaControlView.h"

#include <QStackedWidget>
#include <stdexcept>

namespace VtEditor {

CocoaStackedWidget::CocoaStackedWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent,
                  [](QRect const& frame) { return new CocoaControlView(frame, new QStackedWidget()); }),
      m_stack(CocoaControlView::controlOf<QStackedWidget>(view())) {}

CocoaStackedWidget::~CocoaStackedWidget() {
    CocoaControlView::releaseLiveWidgetViews(m_stack);
}

void CocoaStackedWidget::addWidget(Widget* child, std::string const&) {
    // A null child fails the cast too, so it throws before anything has changed.
    auto* page = dynamic_cast<CocoaWidget*>(child);
    if (!page || !page->view())
        throw std::invalid_argument("CocoaStackedWidget::addWidget: the page is not a Qt widget");
    if (page->parent() != this)
        page->setParent(this, false);
    m_stack->addWidget(page->view());
}

void CocoaStackedWidget::selectWidget(int index) {
    // Qt ignores an index that has no page and keeps the current one.
    m_stack->setCurrentIndex(index);
}

} // namespace VtEditor

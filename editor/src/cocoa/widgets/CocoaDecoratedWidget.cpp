#include "editor/cocoa/widgets/CocoaDecoratedWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/decorations/CocoaDecoration.h"

#include <QPainter>

namespace VtEditor {

CocoaDecoratedWidget::CocoaDecoratedWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent) {}

CocoaDecoratedWidget::~CocoaDecoratedWidget() = default;

Decoration* CocoaDecoratedWidget::decoration(int index) {
    if (index < 0 || index >= static_cast<int>(m_decorations.size()))
        return nullptr;
    return m_decorations[static_cast<size_t>(index)].get();
}

void CocoaDecoratedWidget::addDecoration(Decoration* decoration) {
    m_decorations.emplace_back(decoration);
    update();
}

// The view passes its events to the core widget, which hands them to the handler.
void CocoaDecoratedWidget::setImpMouseHandler(MouseHandler<DecoratedWidget>*) {}

// The pulse is a drawn overlay of the editor's own look; the plain look has none.
void CocoaDecoratedWidget::pulseThenFade(double) {}

void CocoaDecoratedWidget::setClipRect(Rect const& rect) {
    m_clipRect = rect;
    update();
}

} // namespace VtEditor

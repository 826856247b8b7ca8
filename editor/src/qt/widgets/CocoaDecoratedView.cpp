/*
 * Keeps an owned stack of decorations and redraws from it: a change to the list or the clip
 * schedules a repaint, and painting walks the list in order, so later decorations cover earlier
 * ones.
 */
#include "editor/qt/widgets/CocoaDecoratedView.h"

#include "editor/qt/widgets/decorations/CocoaDecoration.h"

#include <QPaintEvent>
#include <QPainter>

namespace VtEditor {

CocoaDecoratedView::CocoaDecoratedView(QRect const& frame) : CocoaWidgetView(frame) {}

CocoaDecoratedView::~CocoaDecoratedView() = default;

void CocoaDecoratedView::addDecoration(Decoration* decoration) {
    m_decorations.emplace_back(decoration);
    update();
}

Decoration* CocoaDecoratedView::decorationAtIndex(int index) const {
    if (index < 0 || index >= numberOfDecorations())
        return nullptr;
    return m_decorations[static_cast<size_t>(index)].get();
}

void CocoaDecoratedView::removeAllDecorations() {
    // Pointers handed out by decorationAtIndex() dangle from here on.
    m_decorations.clear();
    update();
}

void CocoaDecoratedView::setClipRect(QRectF const& rect) {
    m_clipRect = rect;
    update();
}

void CocoaDecoratedView::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setClipRect(event->rect());
        // Moves the clip into the view's own coordinates: for a view at (10, 5), a clip starting
        // at (30, 5) starts at (20, 0).
        if (m_clipRect.width() != 0.0 && m_clipRect.height() != 0.0)
            painter.setClipRect(m_clipRect.translated(-QPointF(pos())), Qt::IntersectClip);
        QRectF const bounds(rect());
        for (auto const& decoration : m_decorations) {
            auto* drawn = dynamic_cast<CocoaDecoration*>(decoration.get());
            if (!drawn || drawn->isHidden())
                continue;
            drawn->draw(painter, bounds);
        }
    }
    // What every view draws lies over the decorations and outside their clip.
    CocoaWidgetView::paintEvent(event);
}

} // namespace VtEditor

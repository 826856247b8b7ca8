/*
 * Paints the playhead line as one fill clipped to a region: the clip rectangle within the view,
 * less the widgets lying over it. The setters only store and ask for a repaint; the region is
 * worked out afresh at each draw, from where those widgets stand then.
 */
#include "editor/cocoa/widgets/CocoaPlayheadBarWidget.h"

#include "editor/cocoa/widgets/CocoaPlainView.h"
#include "editor/cocoa/widgets/PlainLook.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace VtEditor {

CocoaPlayheadBarWidget::CocoaPlayheadBarWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
      }) {}

void CocoaPlayheadBarWidget::setClipRect(Rect const& rect) {
    m_clipRect = rect;
    update();
}

void CocoaPlayheadBarWidget::addImpObscuringWidget(Widget* widget) {
    // Listed once even if added twice, so a single removal is enough.
    if (std::find(m_obscuringWidgets.begin(), m_obscuringWidgets.end(), widget) == m_obscuringWidgets.end())
        m_obscuringWidgets.push_back(widget);
    update();
}

// The list holds bare pointers that draw dereferences, so a widget must be removed before it is
// destroyed.
void CocoaPlayheadBarWidget::removeImpObscuringWidget(Widget* widget) {
    m_obscuringWidgets.erase(std::remove(m_obscuringWidgets.begin(), m_obscuringWidgets.end(), widget),
                             m_obscuringWidgets.end());
    update();
}

void CocoaPlayheadBarWidget::draw(QPainter& painter) const {
    QRect const bounds = view()->rect();
    QRegion line(m_clipRect.width() > 0 && m_clipRect.height() > 0 ? frameFromRect(m_clipRect) & bounds
                                                                   : bounds);
    for (Widget* widget : m_obscuringWidgets) {
        // Goes through global coordinates, so a covering widget need not share the bar's parent.
        Rect const global = widget->globalRect();
        Point const topLeft = mapFromGlobal(global.topLeft());
        line -= frameFromRect(Rect(topLeft.x(), topLeft.y(), global.width(), global.height()));
    }
    painter.setClipRegion(line, Qt::IntersectClip);
    painter.fillRect(bounds, PlainLook::playhead);
}

} // namespace VtEditor

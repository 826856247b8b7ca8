/*
 * Draws the image stretched over the view, through a clip that is worked out anew at each paint.
 * The list of obscuring widgets is ordered by their tops because paintEvent walks it once,
 * downwards, to form the bands.
 */
#include "editor/qt/widgets/ClippedImageView.h"

#include "editor/core/widgets/Widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace VtEditor {

ClippedImageView::ClippedImageView(QRect const& frame) : CocoaWidgetView(frame) {}

void ClippedImageView::setClipRect(QRectF const& rect) {
    m_clipRect = rect;
    update();
}

void ClippedImageView::setImage(QImage const& image) {
    m_image = image;
    update();
}

void ClippedImageView::addObscuringWidget(Widget* widget) {
    if (std::find(m_obscuringWidgets.begin(), m_obscuringWidgets.end(), widget) != m_obscuringWidgets.end())
        return;
    double const top = widget->globalRect().y();
    // Finds the first listed widget that is not higher up; with equal tops the new one goes before
    // it.
    auto const before = std::find_if(m_obscuringWidgets.begin(), m_obscuringWidgets.end(),
                                     [top](Widget* listed) { return listed->globalRect().y() >= top; });
    m_obscuringWidgets.insert(before, widget);
    update();
}

void ClippedImageView::removeObscuringWidget(Widget* widget) {
    auto const found = std::find(m_obscuringWidgets.begin(), m_obscuringWidgets.end(), widget);
    if (found != m_obscuringWidgets.end())
        m_obscuringWidgets.erase(found);
    update();
}

void ClippedImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Moves the clip from the parent's coordinates to the view's: for a view at x 30, a clip
    // starting at 50 starts at 20.
    QPointF const origin = parentWidget() ? QPointF(pos()) : QPointF();
    painter.setClipRect(m_clipRect.translated(-origin));
    QRectF const bounds(rect());
    if (!m_obscuringWidgets.empty()) {
        // The bands between the obscuring widgets, from the top down; a widget that starts above the
        // band under way (overlapping the one before) adds nothing.
        QPainterPath bands;
        double const width = bounds.width();
        double top = 0.0;
        // In a view 100 high, widgets at 20 and 60, each 10 high, leave the bands 0 to 20, 30 to
        // 60 and, added after the loop, 70 to 100.
        for (Widget* widget : m_obscuringWidgets) {
            Rect const global = widget->globalRect();
            double const y = mapFromGlobal(QPointF(global.x(), global.y())).y();
            if (y > top) {
                bands.addRect(QRectF(0.0, top, width, y - top));
                top = y + global.height();
            }
        }
        bands.addRect(QRectF(0.0, top, width, bounds.height() - top));
        // Intersecting keeps the clip rectangle set above in force; replacing it would let the
        // bands show outside it.
        painter.setClipPath(bands, Qt::IntersectClip);
    }
    painter.drawImage(bounds, m_image);
}

} // namespace VtEditor

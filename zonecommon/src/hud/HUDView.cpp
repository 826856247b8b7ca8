/*
 * Covers the whole widget with one opaque colour on each repaint and declines keyboard focus.
 */
#include "zonecommon/hud/HUDView.h"

#include <QPainter>

namespace Zonecommon {

HUDView::HUDView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void HUDView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(47, 47, 47, 255));
}

} // namespace Zonecommon

/*
 * Fills an antialiased rounded path and nothing else; the translucent background attribute is what
 * lets the unpainted corners stay clear.
 */
#include "zonecommon/hud/RoundedHUDView.h"

#include <QPainter>
#include <QPainterPath>

namespace Zonecommon {

RoundedHUDView::RoundedHUDView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void RoundedHUDView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    // An alpha of 191 out of 255 is about 0.75.
    painter.fillPath(path, QColor(0, 0, 0, 191));
}

} // namespace Zonecommon

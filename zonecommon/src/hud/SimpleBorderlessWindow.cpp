/*
 * Both constructors end in the same frameless, see-through setup, as the one taking window flags
 * drops them and delegates.
 */
#include "zonecommon/hud/SimpleBorderlessWindow.h"

namespace Zonecommon {

SimpleBorderlessWindow::SimpleBorderlessWindow(QRect contentRect, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setWindowOpacity(1.0);
    // Accepts focus by click and by Tab, which a plain QWidget does not.
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(contentRect);
}

SimpleBorderlessWindow::SimpleBorderlessWindow(QRect contentRect, Qt::WindowFlags, QWidget* parent)
    : SimpleBorderlessWindow(contentRect, parent) {}

} // namespace Zonecommon

// A transparent window without border or title that still takes the keyboard, so that the full-screen
// selection windows receive key presses. Owned by whoever makes it (Qt parent rules); main thread.
#pragma once

#include <QRect>
#include <QWidget>

namespace Zonecommon {

class SimpleBorderlessWindow : public QWidget {
public:
    explicit SimpleBorderlessWindow(QRect contentRect, QWidget* parent = nullptr);
    // Any window style asked for is ignored: the window is always borderless and transparent.
    SimpleBorderlessWindow(QRect contentRect, Qt::WindowFlags ignoredStyle, QWidget* parent = nullptr);

    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }
};

} // namespace Zonecommon

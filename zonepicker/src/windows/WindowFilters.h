// What both selection modes share about the frozen window list: the windows they pass over (the
// selecting program's own, the desktops and the Dock) and the rectangle that stands for "no window
// here" (it holds everything, so that cutting it to a screen gives the screen). Any thread.
#pragma once

#include "zonecommon/windows/WindowInfo.h"

#include <QRectF>
#include <limits>

namespace Zonepicker {

inline bool isIgnoredWindow(Zonecommon::WindowInfo const& window) {
    return window.isOwnedByCurrentProcess() || window.isDesktop() || window.isDock();
}

inline QRectF infiniteRect() {
    double const big = std::numeric_limits<float>::max() / 2;
    return {-big, -big, 2 * big, 2 * big};
}

} // namespace Zonepicker

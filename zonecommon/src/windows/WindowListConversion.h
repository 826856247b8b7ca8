// The window server's description of one window, and its conversion into a WindowInfo with the
// selection's filters: windows not shown, windows of the system's own levels and the Dock's windows
// are left out. Stateless; any thread.
#pragma once

#include "zonecommon/windows/WindowInfo.h"

#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace Zonecommon {

struct WindowDictionary {
    // The frame with decorations, in window-server coordinates (origin at the primary screen's top
    // left, y downward).
    QRectF bounds;
    int32_t number = 0;
    int32_t layer = 0;
    int32_t ownerPID = 0;
    std::optional<QString> name;
    std::optional<QString> ownerName;
    // 0: not shown (unmapped or minimised); the window is skipped.
    int32_t sharingState = 1;
};

// Appends at most one description to the list; primaryHeight turns the bounds into Cocoa-style
// coordinates.
void convertWindowDictionary(WindowDictionary const& window, std::vector<WindowInfo>& list,
                             double primaryHeight);

// The owner name of the Dock, whose windows are never offered.
inline QString dockOwnerName() {
    return QStringLiteral("Dock");
}

} // namespace Zonecommon

/*
 * Filters one window of the server's list and appends it as a WindowInfo; each early return leaves
 * the list as it was.
 */
#include "zonecommon/windows/WindowListConversion.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/windows/WindowLevels.h"

namespace Zonecommon {

void convertWindowDictionary(WindowDictionary const& window, std::vector<WindowInfo>& list,
                             double primaryHeight) {
    if (window.sharingState == 0)
        return;
    WindowInfo info;
    info.setFrame(RectHelpers::flippedRect(window.bounds, primaryHeight));
    info.setWindowID(window.number);
    info.setWindowLevel(window.layer);
    if (isSystemLevel(info.windowLevel()))
        return;
    QString const unknown = QStringLiteral("(unknown)");
    // A window without a name takes its owner's, and "(unknown)" only when both are missing; an
    // empty name counts as present.
    info.setName(window.name ? *window.name : window.ownerName ? *window.ownerName : unknown);
    QString const owner = window.ownerName ? *window.ownerName : unknown;
    info.setOwnerPID(window.ownerPID);
    info.setAppName(owner);
    if (owner == dockOwnerName())
        return;
    list.push_back(std::move(info));
}

} // namespace Zonecommon

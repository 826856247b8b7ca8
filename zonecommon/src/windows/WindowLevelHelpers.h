// The on-screen window list of the region selection and the windows' pictures. Pictures come from
// the windows' own composite pixmaps, so that covered parts show too; the library asks the X server
// to keep those pixmaps (automatic redirection) when no compositor does, for as long as the process
// runs. Without the Composite extension a picture is cut from the screen. Main thread only.
#pragma once

#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/windows/WindowInfo.h"
#include "zonecommon/windows/WindowListConversion.h"

#include <QImage>
#include <QRectF>
#include <vector>

namespace Zonecommon {

class WindowLevelHelpers {
public:
    // Asks the server to keep every top-level window's picture from now on; a host calls it when it
    // starts, so that the first selection already finds covered windows whole. Harmless to repeat.
    // False when the server cannot (no Composite extension).
    static bool keepWindowPicturesAvailable();

    // The windows on screen, front to back, without the system's own and the Dock's; no pictures yet.
    static std::vector<WindowInfo> onScreenWindowInfos(ScreenList const& screens);

    // Gives each description the picture of its window with decorations; a window that cannot be
    // read (gone meanwhile) keeps none.
    static void fillInImageForWindowInfos(std::vector<WindowInfo>& windows);

    // What the given windows alone show over a rectangle (Cocoa-style coordinates), the back-most
    // drawn first, over the desktop's background picture (the root's `_XROOTPMAP_ID`, else black): the
    // desktop as it looks without the ordinary windows. The windows come front to back.
    static QImage imageOfWindows(std::vector<WindowDictionary> const& windows, QRectF rect,
                                 ScreenList const& screens);
};

} // namespace Zonecommon

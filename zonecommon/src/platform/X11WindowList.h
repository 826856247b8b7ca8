// The X server's list of client windows as window descriptions: `_NET_CLIENT_LIST_STACKING` front to
// back, each frame with its decorations (`_NET_FRAME_EXTENTS`), `_NET_WM_NAME`, the `WM_CLASS` class
// as owner name, `_NET_WM_PID`, and a level from the window's type. Main thread only; a client that
// goes while it is read is left out.
#pragma once

#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/windows/WindowListConversion.h"

#include <vector>

struct _XDisplay;

namespace Zonecommon {

class X11WindowList {
public:
    // Front to back; empty without an X server or a window manager that keeps the client list.
    static std::vector<WindowDictionary> copyWindowList(ScreenList const& screens);

    // Asks the window manager to make the front-most client of that process active; with a title,
    // the client of that process with that title. False when there is none.
    static bool activateClientOf(int32_t pid, QString const& title = {});

    // The window's top-level ancestor (the window manager's frame, or the client itself when it has
    // none); None when the window is gone.
    static unsigned long topLevelWindowOf(_XDisplay* display, unsigned long window);

    // Those of the windows the server shows now (mapped, and every ancestor mapped): a window that is
    // being hidden or minimised stays in until the server has taken it off the screen. Empty without
    // an X server.
    static std::vector<unsigned long> viewableWindows(std::vector<unsigned long> const& windows);

    // The items of a window's 32-bit property of that type (atoms); empty when it is missing.
    static std::vector<long> longProperty(_XDisplay* display, unsigned long window, unsigned long name,
                                          unsigned long type);
};

} // namespace Zonecommon

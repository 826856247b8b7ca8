// The library's own connection to the X server named by DISPLAY, opened on first use and kept for
// the life of the process (the window pictures' automatic redirection lasts as long as it does).
// Main thread only. Requests that may name a window that has gone meanwhile run inside an
// X11ErrorTrap, so that a vanished client costs one answer and never the process.
#pragma once

#include <string>

// Xlib's own header is left to the sources: its macros (Bool, Status, None) break Qt's headers.
struct _XDisplay;

namespace Zonecommon {

class X11Connection {
public:
    static X11Connection& shared();

    // None when no X server can be reached; every caller then answers "nothing found".
    _XDisplay* display() const { return m_display; }
    unsigned long root() const;
    unsigned long atom(char const* name);
    bool hasExtension(char const* name) const;

    // Whether the application's windows are Wayland surfaces: an X server beside them (XWayland at
    // best) then shows neither the desktop's windows nor its pixels, and the application's own windows
    // are not X windows.
    static bool waylandClient();

private:
    X11Connection();
    ~X11Connection();
    X11Connection(X11Connection const&) = delete;
    X11Connection& operator=(X11Connection const&) = delete;

    _XDisplay* m_display = nullptr;
};

// While it lives, X protocol errors of the display are recorded instead of ending the process.
// Main thread only; an inner trap hands the errors it saw to its own failed() alone.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(X11ErrorTrap const&) = delete;
    X11ErrorTrap& operator=(X11ErrorTrap const&) = delete;

    // Waits for the server's answers so far and tells whether any request failed since the last
    // question (or since the trap was made).
    bool failed();
    // The same without waiting: exact right after a call that waited for its reply, since the server
    // answers in order, so the errors of every request before it have come in by then.
    bool failedUpToReply();

private:
    _XDisplay* m_display;
    // The handler in place before, kept opaque here: its argument type is Xlib's own.
    void (*m_previous)() = nullptr;
};

} // namespace Zonecommon

// Whether a program with windows can start here: Qt's application object ends the process with its own
// platform message when it finds no screen, so the programs ask before they make one and say it in the
// user's words. Reads the environment and the command line; any thread.
#pragma once

#include <string>

namespace VtBase::platform {

// A display to connect to (DISPLAY or WAYLAND_DISPLAY), or a Qt platform named (QT_QPA_PLATFORM, or
// -platform on the command line) that needs none (offscreen, minimal, vnc ...).
bool graphicalDisplayAvailable(int argc, char const* const* argv);

// Whether the desktop is a Wayland session (WAYLAND_DISPLAY, or XDG_SESSION_TYPE=wayland): there no
// program sees the clicks, the keys or the front window of others, nor grabs keys for itself, even
// one that runs on the session's X server.
bool waylandSession();

// The one line a program prints when there is none: "<program> needs a graphical display (...)".
std::string noGraphicalDisplayText(std::string const& program);

} // namespace VtBase::platform

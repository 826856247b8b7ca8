// The editor's last resort for an exception nothing caught: it logs what was thrown, tells the user
// in one alert that the editor ends, and ends the process with status 1. Off the main thread there
// is no alert (windows belong to the main thread): it logs and ends. Installed by the program's entry
// before anything else of the editor runs.
#pragma once

#include <string>

namespace VtEditor {

class CocoaTerminateHandler {
public:
    // Makes `handle` the process's terminate handler.
    static void install();
    // The handler itself: never returns.
    [[noreturn]] static void handle();
    // An exception that escaped the event loop's handlers: logged with its reason and details, then the
    // same alert and end.
    [[noreturn]] static void handleUncaughtException(std::string const& reason, std::string const& userInfo);
};

} // namespace VtEditor

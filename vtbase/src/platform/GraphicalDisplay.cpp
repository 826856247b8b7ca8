#include "vtbase/platform/GraphicalDisplay.h"

#include <cstdlib>
#include <cstring>

namespace VtBase::platform {

namespace {

bool set(char const* name) {
    char const* const value = std::getenv(name);
    return value && value[0] != '\0';
}

} // namespace

bool graphicalDisplayAvailable(int argc, char const* const* argv) {
    if (set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return true;
    std::string platform = set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platform = argv[i + 1];
    }
    return !platform.empty() && platform.rfind("xcb", 0) != 0 && platform.rfind("wayland", 0) != 0;
}

bool waylandSession() {
    char const* const type = std::getenv("XDG_SESSION_TYPE");
    return set("WAYLAND_DISPLAY") || (type != nullptr && std::strcmp(type, "wayland") == 0);
}

std::string noGraphicalDisplayText(std::string const& program) {
    return program + " needs a graphical display (no DISPLAY or WAYLAND_DISPLAY is set)";
}

} // namespace VtBase::platform

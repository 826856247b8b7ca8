/*
 * Runs tables of environment settings and command lines through graphicalDisplayAvailable and
 * waylandSession and compares the answers. Each row first builds a DisplayEnvironment, which
 * overwrites the display variables for the whole process, then calls the function under test while
 * that object lives. Its destructor puts the old values back at the end of the loop pass, so one
 * row's settings don't reach the next. Since the environment belongs to the process, the rows
 * depend on running one after another.
 */
#include "vtbase/platform/GraphicalDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using VtBase::platform::graphicalDisplayAvailable;
using VtBase::platform::waylandSession;

// Sets the variables for one case and puts back what the process had.
class DisplayEnvironment {
public:
    DisplayEnvironment(char const* display, char const* wayland, char const* platform,
                       char const* sessionType = nullptr) {
        // The old values must be saved before the first assign below, which already overwrites
        // them. Entry i of m_saved belongs to entry i of kNames; the destructor relies on that
        // shared order.
        for (char const* name : kNames) {
            char const* value = std::getenv(name);
            // The flag keeps a variable that was not set apart from one set to an empty text,
            // since both are stored with an empty string. The text is copied because a later
            // setenv may invalidate the pointer getenv returned.
            m_saved.emplace_back(value != nullptr, value ? value : "");
        }
        assign("DISPLAY", display);
        assign("WAYLAND_DISPLAY", wayland);
        assign("QT_QPA_PLATFORM", platform);
        // A caller that leaves sessionType out still gets the variable removed, so the desktop the
        // tests run on cannot influence the row.
        assign("XDG_SESSION_TYPE", sessionType);
    }
    ~DisplayEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            assign(kNames[i], m_saved[i].first ? m_saved[i].second.c_str() : nullptr);
    }

private:
    static void assign(char const* name, char const* value) {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    static constexpr char const* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                             "XDG_SESSION_TYPE"};
    std::vector<std::pair<bool, std::string>> m_saved;
};

TEST(GraphicalDisplayTest, ADisplayOrAPlatformThatNeedsNoneLetsAProgramWithWindowsStart) {
    struct Row {
        char const* display;
        char const* wayland;
        char const* platform;
        std::vector<char const*> arguments;
        bool available;
    };
    // With both display variables unset, "offscreen" from the environment alone gives true; the
    // same environment with "--platform xcb" gives false, which shows that the argument wins.
    Row const rows[] = {
        {nullptr, nullptr, nullptr, {"program"}, false},
        {"", "", "", {"program", "file"}, false},
        {":1", nullptr, nullptr, {"program"}, true},
        {nullptr, "wayland-0", nullptr, {"program"}, true},
        {nullptr, nullptr, "offscreen", {"program"}, true},
        // A platform that needs a display is none without one.
        {nullptr, nullptr, "xcb", {"program"}, false},
        {nullptr, nullptr, "wayland-egl", {"program"}, false},
        // The command line's platform is Qt's choice over the environment's.
        {nullptr, nullptr, "xcb", {"program", "-platform", "minimal"}, true},
        {nullptr, nullptr, "offscreen", {"program", "--platform", "xcb", "file"}, false},
        // A -platform with no name after it names nothing.
        {nullptr, nullptr, nullptr, {"program", "-platform"}, false},
    };
    for (Row const& row : rows) {
        DisplayEnvironment const environment(row.display, row.wayland, row.platform);
        std::string trace = std::string("DISPLAY=") + (row.display ? row.display : "(unset)") +
                            " QT_QPA_PLATFORM=" + (row.platform ? row.platform : "(unset)");
        for (char const* argument : row.arguments)
            trace += std::string(" ") + argument;
        // Unlike main's argv, this array has no null pointer after its last entry, so the count is
        // the only limit. In the row ending in "-platform" it is 2, and index 2 lies outside the
        // vector.
        EXPECT_EQ(graphicalDisplayAvailable(int(row.arguments.size()), row.arguments.data()), row.available)
            << trace;
    }
}

// A Wayland session is told by its display or by the session's type, whichever the desktop sets; an X
// server beside it (XWayland) changes nothing.
TEST(GraphicalDisplayTest, AWaylandSessionIsToldByItsDisplayOrTheSessionType) {
    struct Row {
        char const* display;
        char const* wayland;
        char const* sessionType;
        bool isWayland;
    };
    Row const rows[] = {
        {nullptr, nullptr, nullptr, false},
        {":0", nullptr, "x11", false},
        {":0", "", "", false},
        {nullptr, "wayland-0", nullptr, true},
        {":0", "wayland-0", nullptr, true},
        {":0", nullptr, "wayland", true},
        {":0", nullptr, "tty", false},
    };
    // The platform is passed as null in these rows, so QT_QPA_PLATFORM is unset and the answer
    // rests on the other variables.
    for (Row const& row : rows) {
        DisplayEnvironment const environment(row.display, row.wayland, nullptr, row.sessionType);
        EXPECT_EQ(waylandSession(), row.isWayland)
            << "DISPLAY=" << (row.display ? row.display : "(unset)")
            << " WAYLAND_DISPLAY=" << (row.wayland ? row.wayland : "(unset)")
            << " XDG_SESSION_TYPE=" << (row.sessionType ? row.sessionType : "(unset)");
    }
}

} // namespace

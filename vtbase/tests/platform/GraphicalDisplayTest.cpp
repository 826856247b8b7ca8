#include "vtbase/platform/GraphicalDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using VtBase::platform::graphicalDisplayAvailable;

// Sets the three variables for one case and puts back what the process had.
class DisplayEnvironment {
public:
    DisplayEnvironment(char const* display, char const* wayland, char const* platform) {
        for (char const* name : kNames) {
            char const* value = std::getenv(name);
            m_saved.emplace_back(value != nullptr, value ? value : "");
        }
        assign("DISPLAY", display);
        assign("WAYLAND_DISPLAY", wayland);
        assign("QT_QPA_PLATFORM", platform);
    }
    ~DisplayEnvironment() {
        for (std::size_t i = 0; i < 3; ++i)
            assign(kNames[i], m_saved[i].first ? m_saved[i].second.c_str() : nullptr);
    }

private:
    static void assign(char const* name, char const* value) {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    static constexpr char const* kNames[3] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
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
        EXPECT_EQ(graphicalDisplayAvailable(int(row.arguments.size()), row.arguments.data()), row.available)
            << trace;
    }
}

} // namespace

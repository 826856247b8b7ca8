// Window levels (layers) of the window list. X has none, so the window list gives each window the
// level its role calls for: the desktop below everything, panels and docks at the Dock level,
// notifications and windows that bypass the window manager at the status level, the rest normal.
#pragma once

#include <cstdint>
#include <limits>

namespace Zonecommon {

namespace WindowLevel {
inline constexpr int32_t desktop = std::numeric_limits<int32_t>::min() + 21;
inline constexpr int32_t normal = 0;
inline constexpr int32_t dock = 20;
inline constexpr int32_t mainMenu = 24;
inline constexpr int32_t status = 25;
} // namespace WindowLevel

// Levels of the system's own windows, which the selection never offers: any negative level, and the
// Dock, main-menu and status levels.
inline bool isSystemLevel(int32_t level) {
    return level < 0 || level == WindowLevel::dock || level == WindowLevel::mainMenu ||
           level == WindowLevel::status;
}

} // namespace Zonecommon

#include "rendering/platform/ApplicationPreferences.h"

#include <cstdlib>
#include <fstream>

namespace VtRenderLib::platform {

namespace {

std::string settingsPath() {
    if (char const* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/Veltrano/Veltrano.conf";
    if (char const* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/Veltrano/Veltrano.conf";
    return {};
}

std::string trimmed(std::string const& text) {
    auto const first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

bool ApplicationPreferences::boolValue(std::string const& key) {
    std::string const path = settingsPath();
    if (path.empty())
        return false;
    std::ifstream in(path);
    std::string line;
    bool general = false;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (!line.empty() && line.front() == '[') {
            general = line == "[General]";
            continue;
        }
        auto const equals = line.find('=');
        if (!general || equals == std::string::npos || trimmed(line.substr(0, equals)) != key)
            continue;
        std::string const value = trimmed(line.substr(equals + 1));
        if (value == "true")
            return true;
        char* end = nullptr;
        double const number = std::strtod(value.c_str(), &end);
        return end != value.c_str() && number != 0.0;
    }
    return false;
}

} // namespace VtRenderLib::platform

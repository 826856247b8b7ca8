/*
 * Looks a key up in the [General] section of a settings text file and reads its value as a flag or
 * a number. Both readers go through storedText(), which scans the file line by line up to the
 * first match and keeps nothing between calls.
 */
#include "rendering/platform/ApplicationPreferences.h"

#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>

namespace VtRenderLib::platform {

namespace {

std::string settingsPath() {
    // A variable that is set but empty counts as unset; with neither usable, the empty path makes
    // each key absent.
    if (char const* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/Veltrano/Veltrano.conf";
    if (char const* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/Veltrano/Veltrano.conf";
    return {};
}

std::string trimmed(std::string const& text) {
    // The carriage return is stripped too, so files with CRLF line ends match. Text of blanks
    // alone has to return early, since substr() throws for a start of npos.
    auto const first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::optional<std::string> ApplicationPreferences::storedText(std::string const& key) {
    std::string const path = settingsPath();
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path);
    std::string line;
    bool general = false;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (!line.empty() && line.front() == '[') {
            // Any other section header switches matching off again, so the same key elsewhere is
            // passed over.
            general = line == "[General]";
            continue;
        }
        auto const equals = line.find('=');
        if (!general || equals == std::string::npos || trimmed(line.substr(0, equals)) != key)
            continue;
        // Split at the first '=' only: "a=b=c" gives "b=c" for the key "a". "a=" gives an empty
        // text, not an absent one.
        return trimmed(line.substr(equals + 1));
    }
    return std::nullopt;
}

bool ApplicationPreferences::boolValue(std::string const& key) {
    std::optional<std::string> const value = storedText(key);
    if (!value)
        return false;
    if (*value == "true")
        return true;
    char* end = nullptr;
    double const number = std::strtod(value->c_str(), &end);
    // When no number could be read, end stays at the start of the text, so "yes" or an empty value
    // is false.
    return end != value->c_str() && number != 0.0;
}

std::optional<double> ApplicationPreferences::numberValue(std::string const& key) {
    std::optional<std::string> const value = storedText(key);
    if (!value)
        return std::nullopt;
    if (*value == "true")
        return 1.0;
    if (*value == "false")
        return 0.0;
    // The whole text is the number, written as the C locale writes it.
    std::istringstream in(*value);
    // A new stream takes the global locale, which might expect a decimal comma, so this must come
    // before the read.
    in.imbue(std::locale::classic());
    double number = 0.0;
    // Reading must reach the end of the text: "1.5" is accepted, "1.5 px" gives none.
    if (!(in >> number) || !(in >> std::ws).eof())
        return std::nullopt;
    return number;
}

} // namespace VtRenderLib::platform

// The application's own preferences as the rendering library reads them: the editor keeps them with
// QSettings in the XDG config folder ($XDG_CONFIG_HOME, else ~/.config, then Veltrano/Veltrano.conf, an
// INI file whose [General] section holds the application's keys). Read fresh on each call; any thread.
#pragma once

#include <optional>
#include <string>

namespace VtRenderLib::platform {

class ApplicationPreferences {
public:
    // True for "true" or a non-zero number; absent, unreadable or anything else counts as false.
    static bool boolValue(std::string const& key);
    // A number, or a flag as 1 ("true") or 0 ("false"); none when the key is absent or holds
    // anything else.
    static std::optional<double> numberValue(std::string const& key);

private:
    // The text stored for the key in the [General] section; none when absent.
    static std::optional<std::string> storedText(std::string const& key);
};

} // namespace VtRenderLib::platform

// Process-wide store of Settings by name, so each settings file is looked for once. Owns the
// settings it makes for the rest of the process. Not locked: it is used while the library starts
// up, before other threads run; the settings it hands out may then be read from any thread.
#pragma once

#include "medialib/datatypes/Settings.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {

class SettingsCache {
public:
    // Made on first use and never destroyed.
    static SettingsCache& instance();

    // The settings made for this name, made now with Settings::create if there are none yet (also
    // for a missing file, whose settings answer with the defaults). Never null.
    Settings* grabSettings(std::string const& name);

    SettingsCache(SettingsCache const&) = delete;
    SettingsCache& operator=(SettingsCache const&) = delete;

private:
    SettingsCache() = default;
    ~SettingsCache() = default;

    std::map<std::string, std::unique_ptr<Settings>> m_settings;
};

} // namespace VtMediaLib

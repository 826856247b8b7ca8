#include "medialib/datatypes/SettingsCache.h"

namespace VtMediaLib {

SettingsCache& SettingsCache::instance() {
    // Deliberately never destroyed: settings handed out stay valid while the process exits.
    static SettingsCache* const cache = new SettingsCache();
    return *cache;
}

Settings* SettingsCache::grabSettings(std::string const& name) {
    auto found = m_settings.find(name);
    if (found == m_settings.end())
        found = m_settings.emplace(name, Settings::create(name)).first;
    return found->second.get();
}

} // namespace VtMediaLib

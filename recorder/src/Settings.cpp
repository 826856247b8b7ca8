/*
 * Answers number lookups from one property list that is loaded in the constructor and not changed
 * afterwards. Both value() overloads fall back to the caller's default twice: when no list was
 * loaded, and when the list gives no number for the key.
 */
#include "recorder/Settings.h"

#include "vtbase/platform/PropertyDictionary.h"
#include "vtbase/platform/ResourceDirectory.h"

namespace KryCapture {

struct Settings::Dictionary {
    std::shared_ptr<const VtBase::platform::PropertyDictionary> entries;
};

Settings& Settings::instance() {
    static Settings settings(VtBase::platform::resourcesDirectory() / "krycapture.plist");
    return settings;
}

Settings::Settings(std::filesystem::path const& plistPath)
    : m_dictionary(std::make_unique<Dictionary>(
          Dictionary{VtBase::platform::PropertyDictionary::readFile(plistPath)})) {}

// Defined here because unique_ptr can delete a Dictionary only where that type is complete.
Settings::~Settings() = default;

int Settings::value(std::string const& key, int defaultValue) const {
    if (!m_dictionary->entries)
        return defaultValue;
    return m_dictionary->entries->int32Value(key).value_or(defaultValue);
}

double Settings::value(std::string const& key, double defaultValue) const {
    if (!m_dictionary->entries)
        return defaultValue;
    return m_dictionary->entries->doubleValue(key).value_or(defaultValue);
}

} // namespace KryCapture

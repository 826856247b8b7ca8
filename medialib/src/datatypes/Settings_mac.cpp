/*
 * Reads one property list into a dictionary at construction and answers lookups from it without
 * going back to the file. Each public lookup ends in numberValue or stringValue; the sub-key forms
 * first fetch the nested dictionary with dictionaryValue. A null dictionary stands for a list or
 * nested entry that was not found, and the helpers turn it into the caller's default, so a lookup
 * itself reports no failure.
 */
#include "medialib/datatypes/Settings_mac.h"

#include "vtbase/platform/PropertyDictionary.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <type_traits>

namespace VtMediaLib {

std::unique_ptr<Settings_mac> Settings_mac::create(std::string const& name) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Settings_mac>(new Settings_mac(name));
}

// A list the application ships that cannot be read is an installation fault: every lookup falls back
// to its default, so say once which list and which folder.
Settings_mac::Settings_mac(std::string const& name) {
    auto const directory = VtBase::platform::resourcesDirectory();
    if (directory.empty()) {
        VtLog::error("The resource list \"", name,
                     "\" cannot be read: no resources folder was found; its settings take their defaults");
        // m_dictionary stays null here, which the lookups treat like a list without entries.
        return;
    }
    m_dictionary = VtBase::platform::PropertyDictionary::readFile(directory / name);
    if (!m_dictionary)
        VtLog::error("The resource list \"", name, "\" in ", directory.string(),
                     " is missing or not a readable property list; its settings take their defaults");
}

Settings_mac::~Settings_mac() = default;

// Passing null on lets subValue chain two steps without a check of its own: with no root there is
// no nested dictionary, and the default follows.
Settings_mac::Dictionary Settings_mac::dictionaryValue(Dictionary const& dictionary, std::string const& key) {
    return dictionary ? dictionary->dictionaryValue(key) : nullptr;
}

template <typename T>
T Settings_mac::numberValue(Dictionary const& dictionary, std::string const& key, T defaultValue) {
    if (!dictionary)
        return defaultValue;
    // The default replaces only an absent value: a stored 0 comes back as 0. Any T other than int
    // takes the double branch.
    if constexpr (std::is_same_v<T, int>)
        return dictionary->int32Value(key).value_or(defaultValue);
    else
        return dictionary->doubleValue(key).value_or(defaultValue);
}

std::string Settings_mac::stringValue(Dictionary const& dictionary, std::string const& key,
                                      std::string defaultValue) {
    if (!dictionary)
        return defaultValue;
    // An empty string that is present in the list counts as found and is returned instead of the
    // default.
    auto found = dictionary->stringValue(key);
    return found ? std::move(*found) : std::move(defaultValue);
}

int Settings_mac::value(std::string const& key, int defaultValue) const {
    return numberValue(m_dictionary, key, defaultValue);
}

double Settings_mac::value(std::string const& key, double defaultValue) const {
    return numberValue(m_dictionary, key, defaultValue);
}

std::string Settings_mac::value(std::string const& key, std::string defaultValue) const {
    return stringValue(m_dictionary, key, std::move(defaultValue));
}

int Settings_mac::subValue(std::string const& key, std::string const& subKey, int defaultValue) const {
    return numberValue(dictionaryValue(m_dictionary, key), subKey, defaultValue);
}

std::string Settings_mac::subValue(std::string const& key, std::string const& subKey,
                                   std::string defaultValue) const {
    return stringValue(dictionaryValue(m_dictionary, key), subKey, std::move(defaultValue));
}

} // namespace VtMediaLib

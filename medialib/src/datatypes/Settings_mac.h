// Settings read from a property-list file of the application's resources; here it stands on
// libplist and the resources folder of platform/ResourceDirectory. Reads the file once, when made;
// immutable afterwards, so lookups may run on any thread.
#pragma once

#include "medialib/datatypes/Settings.h"

#include <memory>
#include <optional>
#include <string>

namespace VtMediaLib {

namespace platform {
class PropertyDictionary;
}

class Settings_mac : public Settings {
public:
    static std::unique_ptr<Settings_mac> create(const std::string& name);
    ~Settings_mac() override;

    // An entry of another kind than asked for (a string where a number is wanted, ...) counts as
    // missing. A real read as an int is truncated toward zero; strings are returned whole.
    int value(const std::string& key, int defaultValue) const override;
    double value(const std::string& key, double defaultValue) const override;
    std::string value(const std::string& key, std::string defaultValue) const override;
    int subValue(const std::string& key, const std::string& subKey, int defaultValue) const override;
    std::string subValue(const std::string& key, const std::string& subKey,
                         std::string defaultValue) const override;

private:
    explicit Settings_mac(const std::string& name);

    using Dictionary = std::shared_ptr<const platform::PropertyDictionary>;
    static Dictionary dictionaryValue(const Dictionary& dictionary, const std::string& key);
    template <typename T>
    static T numberValue(const Dictionary& dictionary, const std::string& key, T defaultValue);
    static std::string stringValue(const Dictionary& dictionary, const std::string& key,
                                   std::string defaultValue);

    // The root of the property list; null when the file was not read.
    Dictionary m_dictionary;
};

} // namespace VtMediaLib

// Settings read from a property-list file of the application's resources; here it stands on
// libplist and the resources folder of vtbase's platform/ResourceDirectory. Reads the file once, when made;
// immutable afterwards, so lookups may run on any thread.
#pragma once

#include "medialib/datatypes/Settings.h"

#include <memory>
#include <optional>
#include <string>

namespace VtBase::platform {
class PropertyDictionary;
}

namespace VtMediaLib {

class Settings_mac : public Settings {
public:
    static std::unique_ptr<Settings_mac> create(std::string const& name);
    ~Settings_mac() override;

    // An entry of another kind than asked for (a string where a number is wanted, ...) counts as
    // missing. A real read as an int is truncated toward zero; strings are returned whole.
    int value(std::string const& key, int defaultValue) const override;
    double value(std::string const& key, double defaultValue) const override;
    std::string value(std::string const& key, std::string defaultValue) const override;
    int subValue(std::string const& key, std::string const& subKey, int defaultValue) const override;
    std::string subValue(std::string const& key, std::string const& subKey,
                         std::string defaultValue) const override;

private:
    explicit Settings_mac(std::string const& name);

    using Dictionary = std::shared_ptr<const VtBase::platform::PropertyDictionary>;
    static Dictionary dictionaryValue(Dictionary const& dictionary, std::string const& key);
    template <typename T>
    static T numberValue(Dictionary const& dictionary, std::string const& key, T defaultValue);
    static std::string stringValue(Dictionary const& dictionary, std::string const& key,
                                   std::string defaultValue);

    // The root of the property list; null when the file was not read.
    Dictionary m_dictionary;
};

} // namespace VtMediaLib

// Named, read-only tuning values from a property-list file in the application's resources, each
// lookup with the caller's default for a missing file or key. Made by Settings::create (the caller
// owns it) or shared through SettingsCache; lookups on a made object may run on any thread.
#pragma once

#include <memory>
#include <string>

namespace VtMediaLib {

class Settings {
public:
    virtual ~Settings() = default;

    // The settings of the property-list file of that name (for example "annotationsSettings.plist")
    // in the resources directory; a missing or unreadable file gives settings that answer with the
    // defaults.
    static std::unique_ptr<Settings> create(const std::string& name);

    // Keys and sub-keys are UTF-8 and compared exactly.
    virtual int value(const std::string& key, int defaultValue) const = 0;
    virtual double value(const std::string& key, double defaultValue) const = 0;
    virtual std::string value(const std::string& key, std::string defaultValue) const = 0;
    // The entry under subKey of the dictionary stored under key.
    virtual int subValue(const std::string& key, const std::string& subKey, int defaultValue) const = 0;
    virtual std::string subValue(const std::string& key, const std::string& subKey,
                                 std::string defaultValue) const = 0;
};

} // namespace VtMediaLib

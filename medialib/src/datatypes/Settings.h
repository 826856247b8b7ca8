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
    static std::unique_ptr<Settings> create(std::string const& name);

    // Keys and sub-keys are UTF-8 and compared exactly.
    virtual int value(std::string const& key, int defaultValue) const = 0;
    virtual double value(std::string const& key, double defaultValue) const = 0;
    virtual std::string value(std::string const& key, std::string defaultValue) const = 0;
    // The entry under subKey of the dictionary stored under key.
    virtual int subValue(std::string const& key, std::string const& subKey, int defaultValue) const = 0;
    virtual std::string subValue(std::string const& key, std::string const& subKey,
                                 std::string defaultValue) const = 0;
};

} // namespace VtMediaLib

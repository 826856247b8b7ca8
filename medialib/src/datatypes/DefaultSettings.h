// Settings without a file: every lookup answers with the default it is given. Owned by whoever
// creates it; any thread may call it.
#pragma once

#include "medialib/datatypes/Settings.h"

namespace VtMediaLib {

class DefaultSettings : public Settings {
public:
    // The name is not used; it keeps the signature of Settings::create.
    static std::unique_ptr<DefaultSettings> create(std::string const& name);

    int value(std::string const& key, int defaultValue) const override { return defaultValue; }
    double value(std::string const& key, double defaultValue) const override { return defaultValue; }
    std::string value(std::string const& key, std::string defaultValue) const override {
        return defaultValue;
    }
    int subValue(std::string const& key, std::string const& subKey, int defaultValue) const override {
        return defaultValue;
    }
    std::string subValue(std::string const& key, std::string const& subKey,
                         std::string defaultValue) const override {
        return defaultValue;
    }
};

} // namespace VtMediaLib

// Settings without a file: every lookup answers with the default it is given. Owned by whoever
// creates it; any thread may call it.
#pragma once

#include "medialib/datatypes/Settings.h"

namespace VtMediaLib {

class DefaultSettings : public Settings {
public:
    // The name is not used; it keeps the signature of Settings::create.
    static std::unique_ptr<DefaultSettings> create(const std::string& name);

    int value(const std::string& key, int defaultValue) const override { return defaultValue; }
    double value(const std::string& key, double defaultValue) const override { return defaultValue; }
    std::string value(const std::string& key, std::string defaultValue) const override {
        return defaultValue;
    }
    int subValue(const std::string& key, const std::string& subKey, int defaultValue) const override {
        return defaultValue;
    }
    std::string subValue(const std::string& key, const std::string& subKey,
                         std::string defaultValue) const override {
        return defaultValue;
    }
};

} // namespace VtMediaLib

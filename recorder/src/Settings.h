// Optional tuning values of the capture classes, read once per process from the read-only property
// list "krycapture.plist" in the resources folder. Every lookup names its own default, so the file may
// be missing or list only some keys. Any thread may read.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace KryCapture {

class Settings {
public:
    static Settings& instance();

    // Reads the property list at that path; a missing or unreadable file gives empty settings.
    explicit Settings(std::filesystem::path const& plistPath);
    ~Settings();

    // The number under the key, or the default when the key is absent or not a number.
    int value(std::string const& key, int defaultValue) const;
    double value(std::string const& key, double defaultValue) const;

private:
    struct Dictionary;
    std::unique_ptr<Dictionary> m_dictionary;
};

} // namespace KryCapture

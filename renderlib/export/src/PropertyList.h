// The values of a property-list file as the export settings hold them: booleans, integers, reals,
// strings, data and dictionaries whose keys keep the order they were set in. Plain values; a
// dictionary handed out shared is never changed afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace VtRenderLib {

class PlistDictionary;
using PlistData = std::vector<std::uint8_t>;
using PlistDictionaryRef = std::shared_ptr<PlistDictionary const>;
using PlistValue = std::variant<bool, std::int64_t, double, std::string, PlistData, PlistDictionaryRef>;

class PlistDictionary {
public:
    using Entry = std::pair<std::string, PlistValue>;

    // Replaces the value of an existing key in place; a new key goes last.
    void set(std::string const& key, PlistValue value);
    PlistValue const* find(std::string const& key) const;
    bool contains(std::string const& key) const { return find(key) != nullptr; }
    std::vector<Entry> const& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }

    // Each is empty when the key is absent or holds another kind of value. Integers and reals read
    // as each other (a real truncated toward zero) as the platform's numbers do.
    std::optional<std::int64_t> integerValue(std::string const& key) const;
    std::optional<bool> boolValue(std::string const& key) const;
    std::optional<std::string> stringValue(std::string const& key) const;
    PlistData const* dataValue(std::string const& key) const;
    PlistDictionaryRef dictionaryValue(std::string const& key) const;

    bool operator==(PlistDictionary const& other) const;

private:
    std::vector<Entry> m_entries;
};

} // namespace VtRenderLib

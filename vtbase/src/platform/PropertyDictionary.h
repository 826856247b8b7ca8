// Read-only view of a dictionary in a property-list file (XML or binary), over libplist. Immutable
// once read and shared by reference count, so lookups may run on any thread; sub-dictionaries keep
// the whole parsed file alive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtBase::platform {

class PropertyDictionary {
public:
    // The root dictionary of the file, or null when the file is missing, unreadable, not a property
    // list, or its root is not a dictionary.
    static std::shared_ptr<const PropertyDictionary> readFile(std::filesystem::path const& path);

    bool contains(std::string const& key) const;
    // Every key of the dictionary, in the file's order.
    std::vector<std::string> keys() const;

    // Each lookup is empty when the key is absent or holds another kind of value. Numbers convert
    // between integer and real: a real read as an integer is truncated toward zero, and values
    // beyond the 32-bit range are clamped to it.
    std::optional<std::int32_t> int32Value(std::string const& key) const;
    std::optional<double> doubleValue(std::string const& key) const;
    std::optional<std::string> stringValue(std::string const& key) const;
    // The bytes of a data value.
    std::optional<std::string> dataValue(std::string const& key) const;
    std::shared_ptr<const PropertyDictionary> dictionaryValue(std::string const& key) const;

    // Internal: the parsed tree (a plist_t) and the node of this dictionary within it.
    PropertyDictionary(std::shared_ptr<void> tree, void* node);

private:
    void* item(std::string const& key) const;

    std::shared_ptr<void> m_tree;
    void* m_node;
};

} // namespace VtBase::platform

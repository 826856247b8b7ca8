/*
 * Keeps typed values under unique keys in insertion order and finds them by linear search. The
 * typed getters share find and report an absent key or an unsuitable type as an empty result,
 * without throwing.
 */
#include "export/PropertyList.h"

#include <algorithm>

namespace VtRenderLib {

// Replacing a value keeps the entry's position, which counts in comparisons.
void PlistDictionary::set(std::string const& key, PlistValue value) {
    for (auto& entry : m_entries)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    m_entries.emplace_back(key, std::move(value));
}

// The pointer leads into the stored entries, so it should not be kept across a later set.
PlistValue const* PlistDictionary::find(std::string const& key) const {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](Entry const& e) { return e.first == key; });
    return it == m_entries.end() ? nullptr : &it->second;
}

std::optional<std::int64_t> PlistDictionary::integerValue(std::string const& key) const {
    PlistValue const* value = find(key);
    if (!value)
        return std::nullopt;
    if (auto const* i = std::get_if<std::int64_t>(value))
        return *i;
    if (auto const* d = std::get_if<double>(value)) {
        // The negated test also rejects NaN. The bounds lie just inside the 64-bit range, outside
        // which the cast is undefined; inside it, 2.9 becomes 2 and -2.9 becomes -2.
        if (!(*d > -9.2e18 && *d < 9.2e18))
            return std::nullopt;
        return static_cast<std::int64_t>(*d);
    }
    if (auto const* b = std::get_if<bool>(value))
        return *b ? 1 : 0;
    return std::nullopt;
}

std::optional<bool> PlistDictionary::boolValue(std::string const& key) const {
    PlistValue const* value = find(key);
    if (!value)
        return std::nullopt;
    if (auto const* b = std::get_if<bool>(value))
        return *b;
    // Any nonzero integer is true. A double gives no value here, although integerValue converts
    // it.
    if (auto const* i = std::get_if<std::int64_t>(value))
        return *i != 0;
    return std::nullopt;
}

std::optional<std::string> PlistDictionary::stringValue(std::string const& key) const {
    PlistValue const* value = find(key);
    if (auto const* s = value ? std::get_if<std::string>(value) : nullptr)
        return *s;
    return std::nullopt;
}

PlistData const* PlistDictionary::dataValue(std::string const& key) const {
    PlistValue const* value = find(key);
    return value ? std::get_if<PlistData>(value) : nullptr;
}

PlistDictionaryRef PlistDictionary::dictionaryValue(std::string const& key) const {
    PlistValue const* value = find(key);
    if (auto const* d = value ? std::get_if<PlistDictionaryRef>(value) : nullptr)
        return *d;
    return nullptr;
}

// Order matters: the same pairs inserted in another order compare unequal. Types must match too,
// so integer 1 differs from true.
bool PlistDictionary::operator==(PlistDictionary const& other) const {
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        auto const& [key, value] = m_entries[i];
        auto const& [otherKey, otherValue] = other.m_entries[i];
        if (key != otherKey || value.index() != otherValue.index())
            return false;
        if (auto const* d = std::get_if<PlistDictionaryRef>(&value)) {
            auto const& o = std::get<PlistDictionaryRef>(otherValue);
            // Nested dictionaries are compared by content, not by pointer; two null references are
            // equal, one alone is not.
            if (!*d != !o || (*d && !(**d == *o)))
                return false;
        } else if (value != otherValue) {
            return false;
        }
    }
    return true;
}

} // namespace VtRenderLib

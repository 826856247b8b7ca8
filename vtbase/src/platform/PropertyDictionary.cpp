/*
 * Loads a whole property list into memory, lets libplist parse it, and answers typed lookups from
 * the resulting tree. readFile guards the parser with checks on size and content, then ties the
 * tree's lifetime to a shared pointer. Each dictionary object pairs that pointer with a borrowed
 * node inside the tree, so a nested dictionary costs no copying. Lookups go through item and test
 * the node's type before reading its value.
 */
#include "vtbase/platform/PropertyDictionary.h"

#include "vtbase/platform/BinaryPlistCheck.h"
#include "vtlog/Log.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <plist/plist.h>
#include <system_error>
#include <vector>

namespace VtBase::platform {

namespace {

// libplist 2.2 keeps every integer in 64 bits; negative numbers come back as their two's
// complement bit pattern.
std::optional<double> numberOf(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_UINT: {
        std::uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        // The cast through int64_t restores the sign: 64 set bits become -1 and not about 1.8e19.
        return static_cast<double>(static_cast<std::int64_t>(bits));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    default:
        return std::nullopt;
    }
}

// Truncates toward zero within the 32-bit range: 3.9 gives 3, -3.9 gives -3, and 1e12 gives
// 2147483647. NaN is taken out first because it fails both comparisons, and the limits are handled
// before the cast because converting an out-of-range double to an integer is undefined.
std::int32_t clampedInt32(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (value <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(value));
}

} // namespace

std::shared_ptr<const PropertyDictionary> PropertyDictionary::readFile(std::filesystem::path const& path) {
    std::error_code error;
    // With the error_code overload a missing or unreachable path yields false instead of an
    // exception. Folders, pipes and devices stop here too, before a read could block on them.
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    std::vector<char> bytes;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return nullptr;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            return nullptr;
    } catch (std::ios_base::failure const&) {
        return nullptr; // a read error: settings that cannot be read are left at their defaults
    }
    // plist_from_memory takes a 32-bit length, so a larger size would be cut short by the cast
    // below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return nullptr;

    // libplist would abort the process on the first key or string holding U+0000.
    if (binaryPlistHoldsNulInString(bytes.data(), bytes.size())) {
        VtLog::warn("property list ", path, " refused: a string or key holds the character U+0000");
        return nullptr;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (!root)
        return nullptr;
    // The deleter takes over the tree before the root's type is checked, so the early return below
    // frees it as well. The pointer is held as void, which keeps libplist's types out of the
    // header.
    std::shared_ptr<void> tree(root, [](void* node) { plist_free(static_cast<plist_t>(node)); });
    if (plist_get_node_type(root) != PLIST_DICT)
        return nullptr;
    return std::make_shared<const PropertyDictionary>(std::move(tree), root);
}

PropertyDictionary::PropertyDictionary(std::shared_ptr<void> tree, void* node)
    : m_tree(std::move(tree)), m_node(node) {}

// The node returned belongs to the tree and must not be freed; it is null when the key is absent.
void* PropertyDictionary::item(std::string const& key) const {
    return plist_dict_get_item(static_cast<plist_t>(m_node), key.c_str());
}

bool PropertyDictionary::contains(std::string const& key) const {
    return item(key) != nullptr;
}

std::vector<std::string> PropertyDictionary::keys() const {
    std::vector<std::string> found;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(static_cast<plist_t>(m_node), &iterator);
    if (!iterator)
        return found;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(static_cast<plist_t>(m_node), iterator, &key, &value);
        // libplist marks the end of the iteration with a null key. Each key before that is an
        // allocated copy, which is freed once it has been copied into the result.
        if (!key)
            break;
        found.emplace_back(key);
        std::free(key);
    }
    std::free(iterator);
    return found;
}

std::optional<std::int32_t> PropertyDictionary::int32Value(std::string const& key) const {
    plist_t node = item(key);
    if (!node)
        return std::nullopt;
    // Integers are clamped as integers, without a detour through double: 3000000000 gives
    // 2147483647. Only other node types go on to numberOf, which accepts reals and turns the rest
    // into an empty result.
    if (plist_get_node_type(node) == PLIST_UINT) {
        std::uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        auto const value = static_cast<std::int64_t>(bits);
        if (value < std::numeric_limits<std::int32_t>::min())
            return std::numeric_limits<std::int32_t>::min();
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(value);
    }
    auto const number = numberOf(node);
    if (!number)
        return std::nullopt;
    return clampedInt32(*number);
}

std::optional<double> PropertyDictionary::doubleValue(std::string const& key) const {
    plist_t node = item(key);
    return node ? numberOf(node) : std::nullopt;
}

std::optional<std::string> PropertyDictionary::stringValue(std::string const& key) const {
    plist_t node = item(key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    // Through the length: libplist's copying getter asserts on a string holding U+0000.
    std::uint64_t length = 0;
    char const* text = plist_get_string_ptr(node, &length);
    if (!text)
        return std::nullopt;
    // Built from pointer and length, so an empty string comes back as a present but empty value,
    // distinct from an absent key.
    return std::string(text, length);
}

std::optional<std::string> PropertyDictionary::dataValue(std::string const& key) const {
    plist_t node = item(key);
    if (!node || plist_get_node_type(node) != PLIST_DATA)
        return std::nullopt;
    std::uint64_t length = 0;
    char const* bytes = plist_get_data_ptr(node, &length);
    // The node is known to be data here, so a null pointer means no bytes and gives an empty
    // string, not an empty optional.
    return bytes ? std::string(bytes, length) : std::string();
}

std::shared_ptr<const PropertyDictionary> PropertyDictionary::dictionaryValue(std::string const& key) const {
    plist_t node = item(key);
    if (!node || plist_get_node_type(node) != PLIST_DICT)
        return nullptr;
    // Sharing m_tree keeps the borrowed node valid even after the parent dictionary object is
    // gone.
    return std::make_shared<const PropertyDictionary>(m_tree, node);
}

} // namespace VtBase::platform

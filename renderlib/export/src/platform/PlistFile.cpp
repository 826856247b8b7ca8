/*
 * Turns property lists into PlistDictionary values and back through libplist. Reading checks the
 * bytes, parses them into a node tree and copies that tree with toDictionary and toValue, which
 * call each other for nested dictionaries. Writing builds a tree with fromDictionary and
 * fromValue, prints it as XML and hands the text to an atomic file write. Read failures come back
 * as a null dictionary, not as exceptions.
 */
#include "export/platform/PlistFile.h"

#include "vtbase/platform/AtomicFile.h"
#include "vtbase/platform/BinaryPlistCheck.h"
#include "vtlog/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace VtRenderLib::platform {

namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

// Nesting beyond this is refused rather than followed down the stack.
constexpr int kMaxDepth = 64;

bool toValue(plist_t node, PlistValue& out, int depth);

// Null means nested too deeply; an empty dictionary gives an empty object. The root has depth 0
// and each level adds 1, so a dictionary at depth 64 is still read and one at 65 is refused. That
// refusal passes up through toValue and makes the whole read fail.
PlistDictionaryRef toDictionary(plist_t node, int depth) {
    if (depth > kMaxDepth)
        return nullptr;
    auto dictionary = std::make_shared<PlistDictionary>();
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter)
        return dictionary;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &key, &item);
        // A null item marks the end of the iteration.
        if (!item) {
            std::free(key);
            break;
        }
        PlistValue value;
        bool ok = toValue(item, value, depth + 1);
        if (ok && key)
            dictionary->set(key, std::move(value));
        // libplist hands out the key as an allocated copy, and the iterator is allocated too. Both
        // are freed on each way out, the refused one included.
        std::free(key);
        if (!ok) {
            std::free(iter);
            return nullptr;
        }
    }
    std::free(iter);
    return dictionary;
}

// Kinds our settings never hold (arrays, dates, uids) are kept out of the values; the rest of the
// file still reads.
bool toValue(plist_t node, PlistValue& out, int depth) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = b != 0;
        return true;
    }
    case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        out = static_cast<std::int64_t>(u);
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        out = d;
        return true;
    }
    case PLIST_STRING: {
        // Through the length: libplist's copying getter asserts on a string holding U+0000.
        uint64_t length = 0;
        char const* s = plist_get_string_ptr(node, &length);
        // The pointer belongs to the node, so the text is copied and nothing is freed here.
        out = s ? std::string(s, length) : std::string();
        return true;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        // Copied out because libplist allocated this buffer for the caller, who frees it.
        out = PlistData(reinterpret_cast<std::uint8_t*>(bytes),
                        reinterpret_cast<std::uint8_t*>(bytes) + length);
        std::free(bytes);
        return true;
    }
    case PLIST_DICT: {
        // The depth is passed on unchanged, as toDictionary has already added 1 for this value.
        // False comes only from here, when a nested dictionary is refused.
        auto dictionary = toDictionary(node, depth);
        if (!dictionary)
            return false;
        out = dictionary;
        return true;
    }
    // The key stays in the dictionary with an empty string as its value, and true lets the read go
    // on.
    default:
        out = std::string();
        return true;
    }
}

plist_t fromDictionary(PlistDictionary const& dictionary);

// Returns a new node that the caller owns. The last case takes the only type left, and a null
// dictionary reference is written as an empty dictionary.
plist_t fromValue(PlistValue const& value) {
    if (auto const* b = std::get_if<bool>(&value))
        return plist_new_bool(*b ? 1 : 0);
    if (auto const* i = std::get_if<std::int64_t>(&value))
        return plist_new_uint(static_cast<uint64_t>(*i));
    if (auto const* d = std::get_if<double>(&value))
        return plist_new_real(*d);
    if (auto const* s = std::get_if<std::string>(&value))
        return plist_new_string(s->c_str());
    if (auto const* data = std::get_if<PlistData>(&value))
        return plist_new_data(reinterpret_cast<char const*>(data->data()), data->size());
    auto const& dictionary = std::get<PlistDictionaryRef>(value);
    return dictionary ? fromDictionary(*dictionary) : plist_new_dict();
}

plist_t fromDictionary(PlistDictionary const& dictionary) {
    plist_t node = plist_new_dict();
    // plist_dict_set_item takes over each new node, so freeing the root frees the whole tree.
    for (auto const& [key, value] : dictionary.entries())
        plist_dict_set_item(node, key.c_str(), fromValue(value));
    return node;
}

} // namespace

// Gives a dictionary only when the root is one; any other root, unreadable bytes or empty input
// give null. The size limit is there because libplist takes a 32-bit length, and a longer buffer
// would be cut by the cast.
PlistDictionaryRef readPlistData(void const* bytes, std::size_t length) {
    if (length == 0 || length > std::numeric_limits<uint32_t>::max())
        return nullptr;
    // libplist would abort the process on the first key or string holding U+0000.
    if (VtBase::platform::binaryPlistHoldsNulInString(bytes, length)) {
        VtLog::warn("property list refused: a string or key holds the character U+0000");
        return nullptr;
    }
    plist_t root = nullptr;
    plist_from_memory(static_cast<char const*>(bytes), static_cast<uint32_t>(length), &root);
    // Owned before the checks, so a root of the wrong kind is freed as well. toDictionary copies
    // everything, so the tree may go when this returns.
    PlistHandle handle(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        return nullptr;
    return toDictionary(root, 0);
}

PlistDictionaryRef readPlistFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal here; only a real read error sets bad().
    if (in.bad())
        return nullptr;
    return readPlistData(bytes.data(), bytes.size());
}

// The text is copied out of libplist's buffer, which is then freed. If no XML was made, the result
// is an empty string.
std::string plistXml(PlistDictionary const& dictionary) {
    PlistHandle root(fromDictionary(dictionary));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string text(xml ? xml : "", length);
    std::free(xml);
    return text;
}

// The whole text is built in memory first, and false means that the file write failed.
bool writePlistFileAtomically(std::string const& path, PlistDictionary const& dictionary) {
    // The settings get the permissions of any new file.
    return VtBase::platform::writeFileAtomically(path, plistXml(dictionary),
                                                 VtBase::platform::FileAccess::Shared);
}

} // namespace VtRenderLib::platform

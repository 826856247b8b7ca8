#include "editor/cocoa/recorder/RecorderErrorFile.h"

#include "editor/cocoa/recorder/PlistEntries.h"
#include "vtbase/platform/BinaryPlistCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <plist/plist.h>

namespace VtEditor {

std::optional<QVariantMap> RecorderErrorFile::dictionaryOf(QByteArray const& bytes) {
    // libplist aborts the process when the walk over the dictionary meets a key holding U+0000, which a
    // binary list can carry: such a list is no property list, as the other readers take it.
    if (VtBase::platform::binaryPlistHoldsNulInString(bytes.constData(), std::size_t(bytes.size())))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    std::optional<QVariantMap> result;
    if (plist_get_node_type(root) == PLIST_DICT) {
        result.emplace();
        forEachPlistEntry(root, [&result](QString const& name, plist_t value) {
            switch (plist_get_node_type(value)) {
            case PLIST_UINT: {
                uint64_t number = 0;
                plist_get_uint_val(value, &number);
                result->insert(name, qlonglong(number));
                break;
            }
            case PLIST_REAL: {
                double number = 0;
                plist_get_real_val(value, &number);
                result->insert(name, number);
                break;
            }
            case PLIST_STRING: {
                // Through the length, up to a U+0000 in it: libplist's copying getter aborts on a text
                // holding the character, which either form of the list can carry.
                std::uint64_t length = 0;
                char const* text = plist_get_string_ptr(value, &length);
                result->insert(
                    name, QString::fromUtf8(text ? text : "", text ? qsizetype(::strnlen(text, length)) : 0));
                break;
            }
            default:
                break;
            }
        });
    }
    plist_free(root);
    return result;
}

} // namespace VtEditor

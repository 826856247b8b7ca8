#include "editor/qt/recorder/RecorderErrorFile.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <plist/plist.h>

namespace VtEditor {

std::optional<QVariantMap> RecorderErrorFile::dictionaryOf(QByteArray const& bytes) {
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    std::unique_ptr<void, void (*)(plist_t)> const owned(root, plist_free);
    if (plist_get_node_type(root) != PLIST_DICT)
        return std::nullopt;
    QVariantMap result;
    // Each value the recorder writes is looked up by its name: a walk over the dictionary copies every
    // key, and libplist aborts the process on a key holding U+0000, which a binary list can carry in
    // forms no look at its tables beforehand finds.
    for (char const* name : {"errorCode", "localizedError", "localizedRecovery"}) {
        plist_t const value = plist_dict_get_item(root, name);
        switch (value ? plist_get_node_type(value) : PLIST_NONE) {
        case PLIST_UINT: {
            uint64_t number = 0;
            plist_get_uint_val(value, &number);
            result.insert(name, qlonglong(number));
            break;
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(value, &number);
            result.insert(name, number);
            break;
        }
        case PLIST_STRING: {
            // Through the length, up to a U+0000 in it: libplist's copying getter aborts on a text
            // holding the character, which either form of the list can carry.
            std::uint64_t length = 0;
            char const* text = plist_get_string_ptr(value, &length);
            result.insert(name,
                          QString::fromUtf8(text ? text : "", text ? qsizetype(::strnlen(text, length)) : 0));
            break;
        }
        default:
            break;
        }
    }
    return result;
}

} // namespace VtEditor

/*
 * Converts property-list dictionaries to Qt variant maps and back, recursing into nested
 * dictionaries in both directions. Values are copied, so the result does not depend on the source.
 * A round trip keeps the values of the handled types but not each exact number type: an int 5
 * comes back as a 64-bit 5, a float as a double.
 */
#include "editor/qt/exporter/PlistVariant.h"

#include <memory>
#include <type_traits>

namespace VtEditor {

QVariant variantFromPlist(VtRenderLib::PlistValue const& value) {
    return std::visit(
        [](auto const& held) -> QVariant {
            using Held = std::decay_t<decltype(held)>;
            // The test runs at compile time for each type the variant can hold, so only the
            // matching branch is compiled. The final else takes the nested dictionary pointer, and
            // a null one becomes an invalid QVariant.
            if constexpr (std::is_same_v<Held, bool>)
                return QVariant(held);
            else if constexpr (std::is_same_v<Held, std::int64_t>)
                return QVariant(static_cast<qlonglong>(held));
            else if constexpr (std::is_same_v<Held, double>)
                return QVariant(held);
            else if constexpr (std::is_same_v<Held, std::string>)
                return QVariant(QString::fromStdString(held));
            else if constexpr (std::is_same_v<Held, VtRenderLib::PlistData>)
                return QVariant(
                    QByteArray(reinterpret_cast<char const*>(held.data()), qsizetype(held.size())));
            else
                return held ? QVariant(variantMapFromPlist(*held)) : QVariant();
        },
        value);
}

QVariantMap variantMapFromPlist(VtRenderLib::PlistDictionary const& dictionary) {
    QVariantMap map;
    // QVariantMap sorts by key, so the order of the entries is not kept.
    for (auto const& [key, value] : dictionary.entries())
        map.insert(QString::fromStdString(key), variantFromPlist(value));
    return map;
}

VtRenderLib::PlistDictionary plistFromVariantMap(QVariantMap const& map) {
    VtRenderLib::PlistDictionary dictionary;
    for (auto it = map.begin(); it != map.end(); ++it) {
        QVariant const& value = it.value();
        std::string const key = it.key().toStdString();
        // The stored type decides, not what the value could convert to: the string "1" stays a
        // string.
        switch (value.typeId()) {
        case QMetaType::Bool:
            dictionary.set(key, value.toBool());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            dictionary.set(key, static_cast<std::int64_t>(value.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            dictionary.set(key, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            QByteArray const bytes = value.toByteArray();
            dictionary.set(key, VtRenderLib::PlistData(bytes.begin(), bytes.end()));
            break;
        }
        case QMetaType::QVariantMap:
            dictionary.set(key, std::make_shared<VtRenderLib::PlistDictionary const>(
                                    plistFromVariantMap(value.toMap())));
            break;
        default:
            // Other types are stored as their text. An invalid variant, or a type with no text
            // form such as a list, becomes an empty string.
            dictionary.set(key, value.toString().toStdString());
        }
    }
    return dictionary;
}

} // namespace VtEditor

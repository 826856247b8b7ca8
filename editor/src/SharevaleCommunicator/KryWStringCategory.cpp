/*
 * Converts between QString and 32-bit text, zero-terminated or of fixed length, by way of
 * std::u32string; a null pointer gives an empty QString.
 */
#include "editor/SharevaleCommunicator/KryWStringCategory.h"

namespace KryRemoteSdk {

QString KryCharToNSString(KryWChar const* text) {
    if (!text)
        return {};
    return KryWStringCategory::stringWithWString(std::u32string(text));
}

QString makeStringFromKryGuid(KryGuid const* guid) {
    if (!guid)
        return {};
    // The length is given outright, so the copy takes 36 characters and does not look for a
    // terminating zero.
    return KryWStringCategory::stringWithWString(std::u32string(*guid, 36));
}

namespace KryWStringCategory {

QString stringWithWString(std::u32string const& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

std::u32string getWString(QString const& text) {
    QList<uint> const characters = text.toUcs4();
    return std::u32string(characters.begin(), characters.end());
}

} // namespace KryWStringCategory

} // namespace KryRemoteSdk

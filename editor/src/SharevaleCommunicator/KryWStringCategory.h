// Texts between the sharing interface's 32-bit-character strings and the platform's strings: UTF-32
// both ways, every character kept whole (also those beyond 16 bits, and however long the text).
// Any thread.
#pragma once

#include "editor/SharevaleCommunicator/ISharevaleApi.h"

#include <QString>
#include <string>

namespace KryRemoteSdk {

// The characters up to the terminating zero; an empty string for null.
QString KryCharToNSString(KryWChar const* text);
// The 36 characters of the GUID-form text.
QString makeStringFromKryGuid(KryGuid const* guid);

namespace KryWStringCategory {
// The string of the wide string's characters, read as UTF-32.
QString stringWithWString(std::u32string const& text);
// The string's characters as UTF-32, one 32-bit character each.
std::u32string getWString(QString const& text);
} // namespace KryWStringCategory

} // namespace KryRemoteSdk

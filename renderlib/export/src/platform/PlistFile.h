// Property-list files over libplist: reading any form (XML or binary) into our values and writing
// the XML form atomically (a temporary file beside the target, renamed over it when complete).
#pragma once

#include "export/PropertyList.h"

#include <cstddef>
#include <string>

namespace VtRenderLib::platform {

// The root dictionary, or null when the file is missing, unreadable, not a property list or its
// root is no dictionary.
PlistDictionaryRef readPlistFile(std::string const& path);
// The same from bytes in memory.
PlistDictionaryRef readPlistData(void const* bytes, std::size_t length);
// The XML form of the dictionary.
std::string plistXml(PlistDictionary const& dictionary);
// False when the file could not be written; the target is then unchanged.
bool writePlistFileAtomically(std::string const& path, PlistDictionary const& dictionary);

} // namespace VtRenderLib::platform

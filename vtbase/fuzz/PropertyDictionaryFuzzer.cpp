// Feeds arbitrary bytes to PropertyDictionary::readFile as a property-list file (XML or binary) and
// looks up every kind of value under a few keys, nested dictionaries included. A file that is no
// property list gives null; a crash, an abort inside libplist, a leak or a sanitizer report is a
// finding.
#include "FuzzSupport.h"
#include "vtbase/platform/PropertyDictionary.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

void lookUp(VtBase::platform::PropertyDictionary const& dictionary, int depth) {
    for (char const* key : {"a", "key", "width", "QTExportSession", ""}) {
        (void)dictionary.contains(key);
        (void)dictionary.int32Value(key);
        (void)dictionary.doubleValue(key);
        (void)dictionary.stringValue(key);
        if (depth < 4)
            if (auto const inner = dictionary.dictionaryValue(key))
                lookUp(*inner, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const path = VtFuzz::scratchFile("dictionary.plist");
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    if (auto const dictionary = VtBase::platform::PropertyDictionary::readFile(path))
        lookUp(*dictionary, 0);
    return 0;
}

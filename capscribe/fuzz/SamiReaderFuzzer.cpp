// Feeds arbitrary bytes to the SAMI reader: it must end, refuse what it cannot read and never crash;
// what it accepts has times inside the library's limits.
#include "capscribe/CaptionText.h"
#include "capscribe/SamiFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    CapscribeNS::CaptionDocument document;
    std::string error;
    if (!CapscribeNS::SamiFormat::read(bytes, document, error))
        return 0;
    for (auto const& language : document.languages)
        for (auto const& point : language.points)
            if (point.start < 0 || point.duration < 0 || point.start > CapscribeNS::kMaxMilliseconds)
                __builtin_trap();
    return 0;
}

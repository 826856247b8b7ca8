// What both caption reader fuzz targets check: the reader ends, refuses what it cannot read and
// never crashes; what it accepts has times inside the library's limits.
#pragma once

#include "capscribe/CaptionDocument.h"
#include "capscribe/CaptionText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <class Format> int fuzzCaptionReader(std::uint8_t const* data, std::size_t size) {
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    CapscribeNS::CaptionDocument document;
    std::string error;
    if (!Format::read(bytes, document, error))
        return 0;
    for (auto const& language : document.languages)
        for (auto const& point : language.points)
            if (point.start < 0 || point.duration < 0 || point.start > CapscribeNS::kMaxMilliseconds)
                __builtin_trap();
    return 0;
}

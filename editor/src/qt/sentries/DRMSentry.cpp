/*
 * Judges a movie in two steps, by the format code of its tracks and then by whether their first
 * packets are encrypted. The code test runs first and needs no packet to be read. Null stats and
 * files the loader cannot open are let in before a probe is made.
 */
#include "editor/qt/sentries/DRMSentry.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/QTStatsLoader.h"
#include "medialib/platform/MovieProbe.h"

#include <algorithm>
#include <cstdint>

namespace VtEditor {

namespace {

// Packs four characters with the first in the highest byte, so "drms" gives 0x64726D73. The casts
// through uint8_t keep a negative char from filling the upper bytes with ones.
constexpr std::uint32_t drmFourCharCode(char const (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}

constexpr std::uint32_t kProtectedFormats[] = {drmFourCharCode("drms"), drmFourCharCode("drmi"),
                                               drmFourCharCode("encv"), drmFourCharCode("enca")};

// Encryption shows in every packet of a protected track; the first few are enough.
constexpr std::int64_t kPacketsLookedAt = 4;

} // namespace

bool DRMSentry::doesAllowEntry(VtMediaLib::MediaFileStats const* stats) const {
    if (!stats)
        return true;
    VtMediaLib::QTStatsLoader loader;
    if (!loader.canOpenFile(stats->filename()))
        return true;
    VtMediaLib::platform::MovieProbe movie(stats->filename());
    for (VtMediaLib::platform::StreamFacts const& track : movie.streams())
        if (std::find(std::begin(kProtectedFormats), std::end(kProtectedFormats), track.fourCharCode) !=
            std::end(kProtectedFormats))
            return false;
    std::vector<bool> const encrypted = movie.encryptedStreams(kPacketsLookedAt);
    return std::none_of(encrypted.begin(), encrypted.end(), [](bool e) { return e; });
}

} // namespace VtEditor

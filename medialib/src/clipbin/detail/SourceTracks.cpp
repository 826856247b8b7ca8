#include "medialib/clipbin/detail/SourceTracks.h"

#include "medialib/exceptions/VtMediaLibException.h"

#include <filesystem>
#include <limits>

namespace VtMediaLib {

namespace {

long long scaled(long long value, unsigned __int128 k, unsigned __int128 d) {
    // Exact in 128 bits; a 64-bit product would wrap for long files at fine rates.
    __int128 const product = static_cast<__int128>(value) * static_cast<__int128>(k);
    __int128 const quotient = product / static_cast<__int128>(d);
    if (quotient > std::numeric_limits<long long>::max() || quotient < std::numeric_limits<long long>::min())
        throw VtMediaLibException("track range does not fit in project ticks");
    return static_cast<long long>(quotient);
}

} // namespace

Range<long long> SourceTracks::convertEditRate(Range<long long> const& range,
                                               MediaFileStats::Rate const& from,
                                               MediaFileStats::Rate const& to) {
    auto const k = static_cast<unsigned __int128>(std::uint64_t{from.denominator()} * to.numerator());
    auto const d = static_cast<unsigned __int128>(std::uint64_t{from.numerator()} * to.denominator());
    if (d == 0 || k == 0)
        throw VtMediaLibException("track has an edit rate of zero");
    return Range<long long>(scaled(range.start(), k, d), scaled(range.duration(), k, d));
}

Range<long long> SourceTracks::calcIntersection(MediaFileStats const& stats,
                                                MediaFileStats::Rate const& editRate) {
    Range<long long> out = convertEditRate(stats.trackRange(0), stats.rangeEditRate(0), editRate);
    for (unsigned i = 1; i < stats.numTracks(); ++i)
        out = convertEditRate(stats.trackRange(i), stats.rangeEditRate(i), editRate).intersection(out);
    return out;
}

long long SourceTracks::calcTrackLength(MediaFileStats const& stats, unsigned track) {
    MediaFileStats::Rate const rate = stats.rangeEditRate(track);
    if (rate.denominator() == 0)
        throw VtMediaLibException("track has an edit rate of zero");
    __int128 const product = static_cast<__int128>(stats.trackRange(track).duration()) * rate.numerator();
    return static_cast<long long>(product / static_cast<__int128>(rate.denominator()));
}

bool SourceTracks::tracksAreCompatableForChange(MediaFileStats const& current, MediaFileStats const& fresh,
                                                unsigned track) {
    return current.trackType(track) == fresh.trackType(track) &&
           calcTrackLength(current, track) == calcTrackLength(fresh, track);
}

bool SourceTracks::filesAreCompatableForChange(MediaFileStats const& current, MediaFileStats const& fresh) {
    if (current.numTracks() != fresh.numTracks())
        return false;
    for (unsigned i = 0; i < current.numTracks(); ++i)
        if (!tracksAreCompatableForChange(current, fresh, i))
            return false;
    return true;
}

bool SourceTracks::filesAreCompatableForChange(MediaFileStats const& current, std::string const& path) {
    auto const fresh = MediaFileStats::create(path);
    return filesAreCompatableForChange(current, *fresh);
}

bool SourceTracks::isJustFilename(std::string const& name) {
    return std::filesystem::path(name).filename().string() == name;
}

void SourceTracks::replacePath(std::string const& oldPath, std::string const& newPath, std::string* name) {
    if (name->empty() || isJustFilename(*name) || oldPath.empty())
        return;
    auto const at = name->find(oldPath);
    if (at != std::string::npos)
        name->replace(at, oldPath.size(), newPath);
}

} // namespace VtMediaLib

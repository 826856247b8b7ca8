// Our movie export components over libavformat: a written movie's streams copied into a QuickTime
// ('MooV') or MP4 ('mpg4') file without re-encoding, or its sound alone in a WAVE or AIFF file
// (16-bit PCM). Export settings that hold sound compression settings and no video settings make the
// result sound only, encoded as they say (AAC at a bit rate, a sample rate and channel count). One
// call per conversion, on the caller's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace VtRenderLib::platform {

class MovieConverterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a component of that subtype exists.
bool movieConverterExists(std::uint32_t subType);

// The installed components, as a search of movie exporters lists them.
struct MovieConverterInfo {
    std::uint32_t subType;
    std::uint32_t manufacturer;
    std::string name;
    // Writes sound only.
    bool soundOnly;
};
std::vector<MovieConverterInfo> const& movieConverters();

// Converts source into destination (replaced); progress gets the fraction done. `settings` are the
// component's export settings (an atom container's bytes; empty for none). Throws
// MovieConverterError naming the file and the reason: an unknown subtype, an unreadable source, a
// stream the target cannot hold, a source without sound for a sound-only file, a failed write.
void convertMovie(std::string const& source, std::string const& destination, std::uint32_t subType,
                  std::function<void(double)> const& progress,
                  std::vector<std::uint8_t> const& settings = {});

} // namespace VtRenderLib::platform

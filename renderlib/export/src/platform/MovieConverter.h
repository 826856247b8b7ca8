// Our movie export components: copy a written movie's streams into a QuickTime ('MooV') or MP4
// ('mpg4') file over libavformat, without re-encoding. One call per conversion, on the caller's
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace VtRenderLib::platform {

class MovieConverterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a component of that subtype exists.
bool movieConverterExists(std::uint32_t subType);

// Converts source into destination (replaced); progress gets the fraction done. Throws
// MovieConverterError naming the file and the reason: an unknown subtype, an unreadable source, a
// stream the target cannot hold, a failed write.
void convertMovie(std::string const& source, std::string const& destination, std::uint32_t subType,
                  std::function<void(double)> const& progress);

} // namespace VtRenderLib::platform

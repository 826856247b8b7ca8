// Feeds arbitrary bytes to movie recovery as an unfinished recording: the first two bytes
// (little-endian) give the length of the recovery index, the index follows, and the rest is the
// movie's data file whose samples the index points into. Recovery must end with a movie, a refusal
// or its one error (KryException), copy only bytes that lie in the data file, and never crash.
#include "FuzzSupport.h"
#include "moviewriter/QTRecovery.h"
#include "vtbase/KryException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void writeFile(std::string const& path, std::uint8_t const* data, std::size_t size) {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size < 2)
        return 0;
    std::size_t const indexSize = std::min<std::size_t>(data[0] | std::size_t(data[1]) << 8, size - 2);
    static std::string const index = VtFuzz::scratchFile("recovery.idx");
    static std::string const movie = VtFuzz::scratchFile("recovery.mov");
    static std::string const output = VtFuzz::scratchFile("recovered.mov");
    writeFile(index, data + 2, indexSize);
    writeFile(movie, data + 2 + indexSize, size - 2 - indexSize);
    try {
        VtRenderLib::QTRecovery recovery(index, movie, output, nullptr);
        (void)recovery.recoverQTMovie();
    } catch (VtBase::KryException const&) {
        // An unknown record label or a file that cannot be read.
    }
    std::remove(output.c_str());
    return 0;
}

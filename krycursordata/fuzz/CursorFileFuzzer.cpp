// Feeds arbitrary bytes to the cursor file reader's parser: reading every record and looking up
// the images named in the bytes must end, allocate within the file's limits and never crash. The
// parser refuses a damaged file with a std::runtime_error itself; any other exception is a finding.
#include "FuzzSupport.h"
#include "krycursordata/CursorFileParser.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    for (int pass = 0; pass < 2; ++pass) {
        std::istringstream in(bytes);
        KryCursorData::CursorFileParser parser(in, "fuzz input");
        if (parser.readFormat() != KryCursorData::CursorFileLayout::kFormat)
            return 0;
        KryCursorData::CursorFileParser::Chunk chunk;
        // The second pass looks for the pixels of the first image id in the input.
        std::uint64_t const wanted = size > 16 ? data[9] : 0;
        try {
            while (parser.next(chunk, pass == 1 ? &wanted : nullptr)) {
                if (chunk.tag == KryCursorData::CursorFileLayout::kImageTag && !chunk.pixels.empty() &&
                    chunk.pixels.size() != std::size_t(chunk.width) * chunk.height * 4)
                    __builtin_trap();
            }
        } catch (std::runtime_error const& damaged) {
            // A damaged file is reported, not a crash.
            VtFuzz::rethrowUnlessPlain(damaged);
        }
    }
    return 0;
}

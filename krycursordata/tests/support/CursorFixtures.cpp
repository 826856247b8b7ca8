/*
 * Writes a small cursor file through the library's own writer, so that the tests of other programs
 * read the real format.
 */
#include "support/CursorFixtures.h"

#include "krycursordata/CrossPlatformWriter.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace KryCursorDataTest {

void writeRedCursorFile(std::string const& path) {
    auto writer = KryCursorData::CrossPlatformWriter::create(path);
    if (!writer)
        throw std::runtime_error("writeRedCursorFile: cannot write " + path);
    writer->startWriting();
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kRedCursorSide * kRedCursorSide; ++i)
        pixels.insert(pixels.end(), {255, 0, 0, 255});
    // The rows are packed: 12 * 4 = 48 bytes each, 576 in all. The hot spot is 12 / 2 = 6 in both
    // directions.
    writer->writeCursor(KryCursorData::TimeStamp(0, 600), 7, 255, kRedCursorSide, kRedCursorSide,
                        kRedCursorSide * 4, KryCursorData::Writer::kPixelFormatRGBA, pixels.data(),
                        kRedCursorSide / 2, kRedCursorSide / 2);
    writer->finishWriting();
}

} // namespace KryCursorDataTest

// The layout of a cursor data file and the chunk-by-chunk reading of it, shared by the reader and
// the fuzz target. All numbers are little-endian whatever the machine:
//   header  "KCUR", format word (u32)
//   image   'C', image id (u64), width (u32), height (u32), hot spot x, y (f32), width x height x 4
//           bytes R, G, B, A, top row first
//   record  'R', time value (u64), time scale (u32), image id (u64), opacity (u8)
// An image comes before the first record that names it. Files are only appended to, so a file
// whose writer was killed is a prefix of a whole one.
#pragma once

#include "krycursordata/TimeStamp.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace KryCursorData {

namespace CursorFileLayout {
inline constexpr char kMagic[4] = {'K', 'C', 'U', 'R'};
// Version 1 in the lowest byte, the opacity flag in the highest.
inline constexpr std::uint32_t kFormat = 0x01000001u;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr char kImageTag = 'C';
inline constexpr char kRecordTag = 'R';
inline constexpr std::size_t kImageHeaderSize = 1 + 8 + 4 + 4 + 4 + 4;
inline constexpr std::size_t kRecordSize = 1 + 8 + 4 + 8 + 1;
// No cursor is larger; a side above it is a damaged file, not an allocation to attempt.
inline constexpr std::uint32_t kMaxImageSide = 1024;
} // namespace CursorFileLayout

class CursorFileParser {
public:
    struct Chunk {
        char tag = 0;
        // A record's fields.
        TimeStamp timeStamp;
        std::uint8_t opacity = 0;
        // Both kinds.
        std::uint64_t imageId = 0;
        // An image's fields; pixels only when asked for.
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        float hotSpotX = 0;
        float hotSpotY = 0;
        std::vector<std::uint8_t> pixels;
    };

    // name is only used in messages.
    CursorFileParser(std::istream& in, std::string name);

    // Reads the header: its format word, or 0 when the stream does not start as a cursor data file.
    std::uint32_t readFormat();
    // The next whole chunk; false at the end or at a chunk cut short. An image's pixels are read
    // only when its id is *wantedImage (the rest are skipped). std::runtime_error for a chunk that
    // no writer writes.
    bool next(Chunk& chunk, std::uint64_t const* wantedImage);

private:
    bool readBytes(void* to, std::size_t count);
    bool readImage(Chunk& chunk, std::uint64_t const* wantedImage);
    bool readRecord(Chunk& chunk);
    [[noreturn]] void damaged(std::string const& what) const;

    std::istream& m_in;
    std::string m_name;
    std::uint64_t m_length = 0;
};

} // namespace KryCursorData

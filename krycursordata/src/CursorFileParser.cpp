/*
 * Decodes the header and chunks of a cursor data file from a seekable stream. The constructor
 * measures and rewinds the stream; readFormat() must then consume the header once before next() is
 * called, because next() expects to stand on a chunk's tag. Each later call depends on the
 * previous one leaving the stream exactly after its chunk. Truncated data ends the reading with
 * false, while impossible data throws through damaged().
 */
#include "krycursordata/CursorFileParser.h"

#include <cstring>
#include <stdexcept>

namespace KryCursorData {

namespace {

std::uint32_t u32At(unsigned char const* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t u64At(unsigned char const* p) {
    return std::uint64_t(u32At(p)) | std::uint64_t(u32At(p + 4)) << 32;
}

float f32At(unsigned char const* p) {
    std::uint32_t const bits = u32At(p);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

CursorFileParser::CursorFileParser(std::istream& in, std::string name) : m_in(in), m_name(std::move(name)) {
    // The length is taken once, here, and later tells whether an image's pixels are all present. A
    // stream that cannot seek gives -1 and counts as empty.
    m_in.seekg(0, std::ios::end);
    std::streamoff const length = m_in.tellg();
    m_length = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    m_in.clear();
    m_in.seekg(0);
}

std::uint32_t CursorFileParser::readFormat() {
    unsigned char header[CursorFileLayout::kHeaderSize] = {};
    if (!readBytes(header, sizeof header) ||
        std::memcmp(header, CursorFileLayout::kMagic, sizeof CursorFileLayout::kMagic) != 0)
        return 0;
    return u32At(header + 4);
}

bool CursorFileParser::next(Chunk& chunk, std::uint64_t const* wantedImage) {
    char tag = 0;
    if (!readBytes(&tag, 1))
        return false;
    chunk.tag = tag;
    if (tag == CursorFileLayout::kRecordTag)
        return readRecord(chunk);
    if (tag == CursorFileLayout::kImageTag)
        return readImage(chunk, wantedImage);
    damaged("an unknown chunk");
}

bool CursorFileParser::readBytes(void* to, std::size_t count) {
    m_in.read(static_cast<char*>(to), static_cast<std::streamsize>(count));
    return m_in.gcount() == static_cast<std::streamsize>(count);
}

bool CursorFileParser::readRecord(Chunk& chunk) {
    // The tag is already consumed, leaving 21 bytes: time value at 0, time scale at 8, image id at
    // 12 and opacity at 20.
    unsigned char b[CursorFileLayout::kRecordSize - 1];
    if (!readBytes(b, sizeof b))
        return false;
    chunk.timeStamp = TimeStamp(static_cast<long long>(u64At(b)), u32At(b + 8));
    chunk.imageId = u64At(b + 12);
    chunk.opacity = b[20];
    return true;
}

bool CursorFileParser::readImage(Chunk& chunk, std::uint64_t const* wantedImage) {
    unsigned char b[CursorFileLayout::kImageHeaderSize - 1];
    if (!readBytes(b, sizeof b))
        return false;
    chunk.imageId = u64At(b);
    chunk.width = u32At(b + 8);
    chunk.height = u32At(b + 12);
    chunk.hotSpotX = f32At(b + 16);
    chunk.hotSpotY = f32At(b + 20);
    chunk.pixels.clear();
    if (chunk.width == 0 || chunk.height == 0 || chunk.width > CursorFileLayout::kMaxImageSide ||
        chunk.height > CursorFileLayout::kMaxImageSide)
        damaged("an image of " + std::to_string(chunk.width) + " x " + std::to_string(chunk.height) +
                " pixels");
    // Computed in 64 bits after the side check, so it is at most 1024 x 1024 x 4 = 4194304 bytes.
    std::uint64_t const size = std::uint64_t(chunk.width) * chunk.height * 4;
    std::streamoff const here = m_in.tellg();
    // Checked before allocating or skipping, since a seek beyond the end of a file can succeed and
    // would hide the cut. A 32 x 32 image right after the header has its pixels at byte 33 and
    // needs a file of at least 33 + 4096 = 4129 bytes.
    if (here < 0 || static_cast<std::uint64_t>(here) + size > m_length) {
        // Cut short: the end of what there is to read.
        m_in.seekg(0, std::ios::end);
        return false;
    }
    if (wantedImage && *wantedImage == chunk.imageId) {
        chunk.pixels.resize(size);
        return readBytes(chunk.pixels.data(), size);
    }
    // Skipped pixels leave chunk.pixels empty, though width and height are set.
    m_in.seekg(static_cast<std::streamoff>(size), std::ios::cur);
    return static_cast<bool>(m_in);
}

void CursorFileParser::damaged(std::string const& what) const {
    // The position is where reading stopped, after the offending bytes: an unknown tag right
    // behind the header is at offset 8 and reported as byte 9.
    throw std::runtime_error("Cursor data file " + m_name + " is damaged: " + what + " at byte " +
                             std::to_string(static_cast<long long>(m_in.tellg())));
}

} // namespace KryCursorData

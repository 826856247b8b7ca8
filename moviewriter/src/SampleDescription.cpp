/*
 * Builds the big-endian bytes of image, sound and text sample descriptions and reads single fields
 * back from those same bytes. The factory functions write through BigEndianWriter in file order,
 * and finish stamps the total length before the constructor checks it against the kind's fixed
 * part. Getters use fixed byte offsets, so that check is what keeps their reads in range.
 * Extension atoms follow the fixed part, and extension walks them from the offset fixedSize gives.
 * A change to the fields written must keep the offsets and sizes in step.
 */
#include "moviewriter/SampleDescription.h"

#include <stdexcept>

namespace VtRenderLib {

namespace {

// The 16 common bytes plus 70 of image fields, as image writes them; the first extension atom
// starts at byte 86.
constexpr size_t kImageFixedSize = 86;
constexpr size_t kSoundV0FixedSize = 36;
// Version 1 adds 16 bytes after the version 0 fields, so its extensions begin at 52 instead of 36.
constexpr size_t kSoundV1FixedSize = 52;
constexpr size_t kCommonSize = 16;

class BigEndianWriter {
public:
    void u8(uint32_t v) { m_bytes.push_back(uint8_t(v)); }
    void u16(uint32_t v) { u8(v >> 8), u8(v); }
    void u32(uint32_t v) { u16(v >> 16), u16(v); }
    void zeros(size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }
    void bytes(std::vector<uint8_t> const& b) { m_bytes.insert(m_bytes.end(), b.begin(), b.end()); }
    // The entry's size goes into its first four bytes once everything is written.
    std::vector<uint8_t> finish() {
        // Counts the four size bytes too and needs them already written: callers start with a zero
        // u32. A colr atom with 10 payload bytes gets size 18, stored as 00 00 00 12.
        uint32_t size = uint32_t(m_bytes.size());
        for (int i = 0; i < 4; ++i)
            m_bytes[i] = uint8_t(size >> (24 - 8 * i));
        // Moves the bytes out, so a writer is good for one entry.
        return std::move(m_bytes);
    }

private:
    std::vector<uint8_t> m_bytes;
};

void writeCommonHeader(BigEndianWriter& w, OSType format) {
    w.u32(0); // size, filled in by finish
    w.u32(format);
    w.zeros(6);
    w.u16(1); // data reference index
}

} // namespace

SampleDescription::SampleDescription(Kind kind, std::vector<uint8_t> bytes)
    : m_kind(kind), m_bytes(std::move(bytes)) {
    // fixedSize reads both members, so this runs after they are set. It guarantees the 16 bytes
    // that body skips and the first 36 that the image and sound getters read.
    if (m_bytes.size() < fixedSize())
        throw std::invalid_argument("sample description shorter than its fixed fields");
}

SampleDescription SampleDescription::image(OSType codecType, uint16_t width, uint16_t height, uint16_t depth,
                                           std::vector<uint8_t> const& extensions) {
    BigEndianWriter w;
    writeCommonHeader(w, codecType);
    w.u16(0), w.u16(0), w.u32(0); // version, revision, vendor
    w.u32(0), w.u32(512);         // temporal and spatial quality
    w.u16(width), w.u16(height);
    w.u32(72 << 16), w.u32(72 << 16); // resolution
    w.u32(0);                         // data size
    w.u16(1);                         // frames per sample
    w.zeros(32);                      // compressor name (empty Pascal string)
    w.u16(depth);
    w.u16(0xFFFF); // no colour table
    w.bytes(extensions);
    return SampleDescription(Kind::image, w.finish());
}

SampleDescription SampleDescription::sound(OSType format, uint16_t channels, uint16_t bitsPerSample,
                                           uint32_t sampleRate, std::vector<uint8_t> const& extensions) {
    BigEndianWriter w;
    writeCommonHeader(w, format);
    w.u16(0), w.u16(0), w.u32(0); // version, revision, vendor
    w.u16(channels), w.u16(bitsPerSample);
    w.u16(0), w.u16(0);                         // compression id, packet size
    w.u32(uint32_t(sampleRate & 0xFFFF) << 16); // 16.16; rates above 65535 need a newer version
    w.bytes(extensions);
    return SampleDescription(Kind::sound, w.finish());
}

SampleDescription SampleDescription::text(int16_t boxWidth, int16_t boxHeight) {
    BigEndianWriter w;
    writeCommonHeader(w, fourCharCode("text"));
    w.u32(4);           // display flags: clip to the text box
    w.u32(1);           // justification: centred
    w.zeros(6);         // background colour
    w.u16(0), w.u16(0); // text box top, left
    // The box is stored as top, left, bottom, right, so the height comes before the width.
    w.u16(uint16_t(boxHeight)), w.u16(uint16_t(boxWidth));
    w.zeros(8);         // reserved
    w.u16(0), w.u16(0); // font number, face
    w.zeros(3);         // reserved
    w.zeros(6);         // foreground colour
    w.u8(0);            // font name (empty)
    return SampleDescription(Kind::text, w.finish());
}

std::vector<uint8_t> SampleDescription::atom(OSType type, std::vector<uint8_t> const& payload) {
    BigEndianWriter w;
    w.u32(0);
    w.u32(type);
    w.bytes(payload);
    return w.finish();
}

std::vector<uint8_t> SampleDescription::colourAtom(Colours const& colours) {
    BigEndianWriter w;
    w.u32(0); // size, filled in by finish
    w.u32(fourCharCode("colr"));
    w.u32(fourCharCode("nclc"));
    w.u16(colours.primaries), w.u16(colours.transfer), w.u16(colours.matrix);
    return w.finish();
}

size_t SampleDescription::fixedSize() const {
    switch (m_kind) {
    case Kind::image:
        return kImageFixedSize;
    case Kind::sound:
        // The version is the 16-bit field right after the common header. The length test lets the
        // constructor call this on bytes too short to hold it.
        if (m_bytes.size() >= 18 && ((m_bytes[16] << 8) | m_bytes[17]) == 1)
            return kSoundV1FixedSize;
        return kSoundV0FixedSize;
    case Kind::text:
        return kCommonSize;
    }
    return kCommonSize;
}

uint16_t SampleDescription::u16(size_t offset) const {
    return uint16_t(m_bytes[offset] << 8 | m_bytes[offset + 1]);
}

uint32_t SampleDescription::u32(size_t offset) const {
    return uint32_t(u16(offset)) << 16 | u16(offset + 2);
}

OSType SampleDescription::format() const {
    return u32(4);
}
uint16_t SampleDescription::width() const {
    return m_kind == Kind::image ? u16(32) : 0;
}
uint16_t SampleDescription::height() const {
    return m_kind == Kind::image ? u16(34) : 0;
}
uint16_t SampleDescription::channels() const {
    return m_kind == Kind::sound ? u16(24) : 0;
}
uint16_t SampleDescription::bitsPerSample() const {
    return m_kind == Kind::sound ? u16(26) : 0;
}
// The rate is 16.16 fixed point: 48000 is stored as 0xBB800000, and shifting off the fraction
// gives 48000 again.
uint32_t SampleDescription::sampleRate() const {
    return m_kind == Kind::sound ? u32(32) >> 16 : 0;
}

// Walks atom by atom from the end of the fixed part and returns a copy of the first match, without
// its eight header bytes. An atom without payload gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> SampleDescription::extension(OSType type) const {
    if (m_kind == Kind::text)
        return std::nullopt;
    size_t at = fixedSize();
    while (at + 8 <= m_bytes.size()) {
        uint32_t size = u32(at);
        // An atom's size counts its own header, so less than 8 is malformed, and 0 would keep the
        // loop on the same atom for ever. An atom that runs past the end also stops the walk.
        if (size < 8 || at + size > m_bytes.size())
            break;
        if (u32(at + 4) == type)
            return std::vector<uint8_t>(m_bytes.begin() + long(at) + 8, m_bytes.begin() + long(at + size));
        at += size;
    }
    return std::nullopt;
}

std::optional<SampleDescription::Colours> SampleDescription::colours() const {
    if (m_kind != Kind::image)
        return std::nullopt;
    auto colr = extension(fourCharCode("colr"));
    // Four bytes of kind and three 16-bit codes make up the ten bytes read below.
    if (!colr || colr->size() < 10)
        return std::nullopt;
    auto at = [&colr](size_t offset) { return uint16_t((*colr)[offset] << 8 | (*colr)[offset + 1]); };
    OSType const kind = uint32_t(at(0)) << 16 | at(2);
    if (kind != fourCharCode("nclc"))
        return std::nullopt;
    return Colours{at(4), at(6), at(8)};
}

std::vector<uint8_t> SampleDescription::body() const {
    return std::vector<uint8_t>(m_bytes.begin() + kCommonSize, m_bytes.end());
}

} // namespace VtRenderLib

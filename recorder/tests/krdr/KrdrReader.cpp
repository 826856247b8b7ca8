/*
 * Turns the bytes of one KRDR sample into its fields, then into pixels. parseKrdrSample checks the
 * layout and keeps the chunk payloads compressed; KrdrPicture::apply inflates them and decodes
 * each over the pixels left by earlier samples, so samples have to be applied in movie order.
 * Numbers are little-endian, and lengths are checked against the bytes left before they are used.
 */
#include "krdr/KrdrReader.h"

#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace KrdrTest {

uint32_t readU32(uint8_t const* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int32_t readI32(uint8_t const* p) {
    return int32_t(readU32(p));
}

std::vector<Bytes> splitDRDTChunks(uint8_t const* data, size_t size) {
    std::vector<Bytes> chunks;
    size_t pos = 0;
    while (pos < size) {
        // The header is nine bytes: the tag, a zero byte and a 32-bit payload length. The size
        // test comes first so that the other two read inside the data.
        if (size - pos < 9 || std::memcmp(data + pos, "DRDT", 4) != 0 || data[pos + 4] != 0)
            throw std::runtime_error("not a DRDT chunk at " + std::to_string(pos));
        uint32_t const length = readU32(data + pos + 5);
        if (size - pos - 9 < length)
            throw std::runtime_error("DRDT chunk longer than its data");
        chunks.emplace_back(data + pos + 9, data + pos + 9 + length);
        pos += 9 + length;
    }
    return chunks;
}

Bytes inflateAll(Bytes const& compressed) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw std::runtime_error("inflateInit");
    Bytes out;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = uInt(compressed.size());
    int result = Z_OK;
    // inflate returns Z_OK while it makes progress, and each turn moves at most one block to the
    // output. Input that ends early gives Z_BUF_ERROR, which ends the loop.
    while (result == Z_OK) {
        uint8_t block[16384];
        stream.next_out = block;
        stream.avail_out = sizeof block;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), block, block + (sizeof block - stream.avail_out));
    }
    // Bytes left over after the end of the stream are refused as well as a missing end. The result
    // is kept in a flag so that inflateEnd frees the state before the throw.
    bool const whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        throw std::runtime_error("incomplete zlib stream: " + std::to_string(result));
    return out;
}

KrdrSample parseKrdrSample(uint8_t const* data, size_t size) {
    size_t pos = 0;
    // pos does not pass size, because it advances only over bytes already checked, so the
    // subtraction cannot wrap as pos + n could.
    auto need = [&](size_t n) {
        if (size - pos < n)
            throw std::runtime_error("KRDR sample cut short at " + std::to_string(pos));
    };
    KrdrSample s;
    // 19 = tag 4, zero byte 1, frame rate 4, duration 4, key flag 1, the byte that must be 3, and
    // rectangle count 4.
    need(19);
    if (std::memcmp(data, "SMPL", 4) != 0 || data[4] != 0 || data[14] != 3)
        throw std::runtime_error("not a KRDR sample header");
    s.frameRate = readI32(data + 5);
    s.duration = readI32(data + 9);
    s.keyFrame = data[13] != 0;
    uint32_t const count = readU32(data + 15);
    pos = 19;
    // The count is widened before multiplying, so a huge one fails this check instead of wrapping
    // in 32 bits. All rectangles come first, then the chunks in the same order.
    need(size_t(count) * 16);
    for (uint32_t i = 0; i < count; ++i, pos += 16)
        s.rects.push_back({readI32(data + pos), readI32(data + pos + 4), readI32(data + pos + 8),
                           readI32(data + pos + 12)});
    for (uint32_t i = 0; i < count; ++i) {
        need(9);
        if (std::memcmp(data + pos, "DRDT", 4) != 0 || data[pos + 4] != 0)
            throw std::runtime_error("missing DRDT chunk");
        uint32_t const length = readU32(data + pos + 5);
        pos += 9;
        need(length);
        s.chunks.emplace_back(data + pos, data + pos + length);
        pos += length;
    }
    // 22 = tag 4, zero byte 1, cursor rectangle 16 and image flag 1.
    need(22);
    if (std::memcmp(data + pos, "SPDT", 4) != 0 || data[pos + 4] != 0)
        throw std::runtime_error("missing SPDT");
    pos += 5;
    s.cursorRect = {readI32(data + pos), readI32(data + pos + 4), readI32(data + pos + 8),
                    readI32(data + pos + 12)};
    pos += 16;
    s.hasCursorImage = data[pos++] != 0;
    if (s.hasCursorImage) {
        need(9);
        s.cursorPixelFormat = readU32(data + pos);
        if (data[pos + 4] != 0)
            throw std::runtime_error("cursor image header");
        uint32_t const length = readU32(data + pos + 5);
        pos += 9;
        need(length);
        s.cursorPixels.assign(data + pos, data + pos + length);
        pos += length;
    }
    if (pos != size)
        throw std::runtime_error("bytes after the KRDR sample");
    return s;
}

void KrdrPicture::apply(KrdrSample const& sample) {
    for (size_t i = 0; i < sample.rects.size(); ++i) {
        Bytes const stream = inflateAll(sample.chunks.at(i));
        int64_t const used =
            KryCapture::deltaRLEDecodeRectMasked32(stream.data(), stream.size(), m_pixels.data(), m_width,
                                                   m_height, sample.rects[i].x, sample.rects[i].y, m_mask);
        if (used != int64_t(stream.size()))
            throw std::runtime_error("corrupt delta run-length stream in rectangle " + std::to_string(i));
    }
}

} // namespace KrdrTest

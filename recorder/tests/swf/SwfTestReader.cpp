/*
 * Reads an uncompressed SWF file without using the recorder's code and plays it back into pictures
 * and sound. readMovie splits the file into tags; readBitmap, readShape, readPlace and decodeAdpcm
 * decode single tag bodies, the shape and sound ones through a bit reader that takes the most
 * significant bit first. Player runs the tags once in file order, gathers bitmaps, shapes and a
 * display list, and composes a picture at each ShowFrame. readMovie catches its errors and stores
 * them in the Movie, while the body decoders let exceptions reach the caller.
 */
#include "swf/SwfTestReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zlib.h>

namespace SwfTest {

namespace {

// Reads bit fields from memory it doesn't own, so the data must outlive the reader. One bit
// counter is the whole state, and byte reads first move it to a byte boundary.
class Bits {
public:
    Bits(uint8_t const* data, size_t size) : m_data(data), m_size(size) {}
    // Takes n bits as an unsigned number and throws at the end of the data. From 0xB2 (1011 0010),
    // u(3) is 5 and the next u(5) is 18. u(0) reads nothing and gives 0.
    uint32_t u(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (m_bit / 8 >= m_size)
                throw std::runtime_error("read past the end");
            v = (v << 1) | ((m_data[m_bit / 8] >> (7 - m_bit % 8)) & 1);
            ++m_bit;
        }
        return v;
    }
    int32_t s(int n) {
        // Zero-width fields are legal and mean 0; without this the shift below would be by -1.
        if (n == 0)
            return 0;
        uint32_t v = u(n);
        // Extends the sign: 1101 in four bits is 13, its top bit is set, and filling the higher
        // bits with ones gives -3. Widths come from fields of at most five bits, so n stays below
        // 32 and the shift is defined.
        if (v & (1u << (n - 1)))
            v |= ~((1u << n) - 1);
        return int32_t(v);
    }
    // Rounds up to a whole byte: bit 9 moves to 16, while 16 stays.
    void align() { m_bit = (m_bit + 7) / 8 * 8; }
    uint32_t byte() {
        align();
        return u(8);
    }
    uint32_t word() {
        // The low byte is read in a statement of its own, since the two calls in one expression
        // could run in either order.
        uint32_t lo = byte();
        return lo | byte() << 8;
    }
    // A partly read byte counts as used, so this is where the next byte-aligned field starts.
    size_t bytePos() const { return (m_bit + 7) / 8; }
    size_t bitsLeft() const { return m_size * 8 - m_bit; }

private:
    uint8_t const* m_data;
    size_t m_size;
    size_t m_bit = 0;
};

// Reads a fill's matrix, which starts and ends on a byte boundary. Scale is present only if its
// flag is set, otherwise the fill keeps its initial scale; the translation is always there.
void readMatrix(Bits& b, ShapeFill& fill) {
    b.align();
    if (b.u(1)) {
        int n = int(b.u(5));
        fill.scaleX = b.s(n);
        fill.scaleY = b.s(n);
    }
    if (b.u(1)) {
        int n = int(b.u(5));
        // Rotation isn't kept, but its two fields must be read to reach the translation.
        b.s(n);
        b.s(n);
    }
    int n = int(b.u(5));
    fill.translateX = b.s(n);
    fill.translateY = b.s(n);
    b.align();
}

} // namespace

// A file that can't be opened gives an empty vector, which readMovie then reports as having no
// header.
std::vector<uint8_t> fileBytes(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The pointers lead into this Movie's tags, in file order, and hold as long as the Movie lives and
// its tags aren't changed.
std::vector<Tag const*> Movie::tagsOf(int code) const {
    std::vector<Tag const*> found;
    for (auto const& tag : tags)
        if (tag.code == code)
            found.push_back(&tag);
    return found;
}

// Doesn't throw for a malformed file: ok is set after the last check, and otherwise error tells
// the reason and tags keeps what was read up to there.
Movie readMovie(std::string const& path) {
    Movie movie;
    auto const bytes = fileBytes(path);
    movie.fileSize = bytes.size();
    try {
        if (bytes.size() < 8)
            throw std::runtime_error("no header");
        movie.signature.assign(bytes.begin(), bytes.begin() + 3);
        movie.version = bytes[3];
        // The top byte is widened first, because shifting an int by 24 could run into its sign
        // bit.
        movie.fileLength = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24;
        Bits b(bytes.data() + 8, bytes.size() - 8);
        int n = int(b.u(5));
        movie.xmin = b.s(n);
        movie.xmax = b.s(n);
        movie.ymin = b.s(n);
        movie.ymax = b.s(n);
        // Taken before the next read aligns; bytePos has already rounded up, so 129 bits count as
        // 17 bytes.
        movie.rectBytes = int(b.bytePos());
        // The rate is a fixed-point number with its fraction in the low byte, which is dropped
        // here.
        b.byte();
        movie.frameRate = int(b.byte());
        movie.frameCount = int(b.word());
        // The bit reader started after the first 8 bytes, so they are added back. From here on
        // everything is byte-aligned.
        size_t pos = 8 + b.bytePos();
        for (;;) {
            if (pos + 2 > bytes.size())
                throw std::runtime_error("tag header past the end");
            // The upper ten bits are the code, the lower six the length: 0x0B44 is code 45 with 4
            // bytes.
            uint32_t const head = bytes[pos] | bytes[pos + 1] << 8;
            pos += 2;
            Tag tag;
            tag.code = int(head >> 6);
            size_t length = head & 0x3F;
            // 0x3F is not a length but the sign that a 32-bit one follows. longForm records it, so
            // tests can check which form was written.
            if (length == 0x3F) {
                if (pos + 4 > bytes.size())
                    throw std::runtime_error("long tag length past the end");
                length =
                    bytes[pos] | bytes[pos + 1] << 8 | bytes[pos + 2] << 16 | size_t(bytes[pos + 3]) << 24;
                pos += 4;
                tag.longForm = true;
            }
            if (pos + length > bytes.size())
                throw std::runtime_error("tag body past the end");
            tag.body.assign(bytes.begin() + long(pos), bytes.begin() + long(pos + length));
            pos += length;
            movie.tags.push_back(std::move(tag));
            // The test comes after the push, so End is part of tags and of their count.
            if (movie.tags.back().code == 0)
                break;
        }
        if (pos != bytes.size())
            throw std::runtime_error("bytes after the End tag");
        movie.ok = true;
    } catch (std::exception const& e) {
        movie.error = e.what();
    }
    return movie;
}

// The body holds the id (2 bytes), format (1), width (2), height (2) and, from byte 7, a zlib
// stream.
Bitmap readBitmap(Tag const& tag, uint16_t* id) {
    Bitmap bitmap;
    auto const& body = tag.body;
    *id = uint16_t(body[0] | body[1] << 8);
    bitmap.format = body[2];
    bitmap.width = body[3] | body[4] << 8;
    bitmap.height = body[5] | body[6] << 8;
    size_t const bytesPerPixel = bitmap.format == 5 ? 4 : 2;
    // Rows are padded to a multiple of four bytes: three pixels of 2 bytes take 8, not 6.
    size_t const row = (size_t(bitmap.width) * bytesPerPixel + 3) / 4 * 4;
    uLongf size = uLongf(row * size_t(bitmap.height));
    bitmap.data.resize(size);
    // size goes in as the room available and comes back as the bytes written. Too much data makes
    // uncompress fail, too little shows in the comparison.
    if (uncompress(bitmap.data.data(), &size, body.data() + 7, uLong(body.size() - 7)) != Z_OK ||
        size != bitmap.data.size())
        throw std::runtime_error("bitmap does not inflate to its size");
    return bitmap;
}

// Turns a shape into one bounding rectangle for each run of edges that follows a choice of fill 1.
// This describes the outline exactly only where it is an upright rectangle.
Shape readShape(Tag const& tag) {
    Shape shape;
    Bits b(tag.body.data(), tag.body.size());
    shape.id = uint16_t(b.word());
    b.align();
    int n = int(b.u(5));
    shape.xmin = b.s(n);
    shape.xmax = b.s(n);
    shape.ymin = b.s(n);
    shape.ymax = b.s(n);
    // Shapes of code 32 have colours of four bytes, the others of three.
    bool const alpha = tag.code == 32;
    auto count = [&b] {
        uint32_t c = b.byte();
        // A count of 0xFF means that the real one follows in 16 bits.
        return c == 0xFF ? b.word() : c;
    };
    uint32_t const fills = count();
    for (uint32_t i = 0; i < fills; ++i) {
        ShapeFill fill;
        fill.type = int(b.byte());
        if (fill.type == 0) {
            for (int k = 0; k < (alpha ? 4 : 3); ++k)
                b.byte();
        } else {
            // Any type other than 0 is read as a bitmap fill: an id and a matrix.
            fill.bitmapId = uint16_t(b.word());
            readMatrix(b, fill);
        }
        shape.fills.push_back(fill);
    }
    uint32_t const lines = count();
    for (uint32_t i = 0; i < lines; ++i) {
        // Line styles aren't kept; their width and colour are read to get past them.
        b.word();
        for (int k = 0; k < (alpha ? 4 : 3); ++k)
            b.byte();
    }
    b.align();
    // These widths apply to the style numbers in all the records that follow, as new styles are
    // refused below.
    int const fillBits = int(b.u(4)), lineBits = int(b.u(4));
    int32_t x = 0, y = 0;
    bool first = true;
    ShapeRect* current = nullptr;
    auto extend = [&](int32_t px, int32_t py) {
        if (!current)
            return;
        current->x0 = std::min(current->x0, px);
        current->y0 = std::min(current->y0, py);
        current->x1 = std::max(current->x1, px);
        current->y1 = std::max(current->y1, py);
    };
    for (;;) {
        if (b.u(1) == 0) {
            uint32_t const flags = b.u(5);
            // Six zero bits, the record type and five empty flags, end the shape.
            if (flags == 0)
                break;
            if (flags & 0x10)
                throw std::runtime_error("new styles are not expected");
            if (flags & 0x01) {
                int m = int(b.u(5));
                // A move gives an absolute position, whereas edges add to the current one.
                x = b.s(m);
                y = b.s(m);
                if (first) {
                    shape.startX = x;
                    shape.startY = y;
                    first = false;
                }
            }
            int fill1 = -1;
            // Fill 0 and the line style aren't used, but their bits must be taken in this order to
            // keep the reader in step.
            if (flags & 0x02)
                b.u(fillBits);
            if (flags & 0x04)
                fill1 = int(b.u(fillBits));
            if (flags & 0x08)
                b.u(lineBits);
            if (fill1 >= 0) {
                // The rectangle starts as a point at the pen and grows with the edges. current is
                // set again after each push, since push_back may move the elements.
                shape.rects.push_back({fill1, x, y, x, y});
                current = &shape.rects.back();
            }
        } else if (b.u(1) == 1) {
            // Edge widths are stored less 2, so the four bits cover 2 to 17.
            int const m = int(b.u(4)) + 2;
            int32_t dx = 0, dy = 0;
            // First flag set: both deltas follow. Otherwise a second flag tells a vertical edge
            // from a horizontal one, and a single delta follows.
            if (b.u(1)) {
                dx = b.s(m);
                dy = b.s(m);
            } else if (b.u(1)) {
                dy = b.s(m);
            } else {
                dx = b.s(m);
            }
            x += dx;
            y += dy;
            // Over closed outlines these sums come back to 0, which shows a gap that the
            // rectangles would hide.
            shape.edgeSumX += dx;
            shape.edgeSumY += dy;
            extend(x, y);
        } else {
            int const m = int(b.u(4)) + 2;
            // A curve has a control point relative to the pen and an end point relative to the
            // control point; the rectangle takes in the end point alone.
            int32_t const cx = b.s(m), cy = b.s(m), ax = b.s(m), ay = b.s(m);
            x += cx + ax;
            y += cy + ay;
            shape.edgeSumX += cx + ax;
            shape.edgeSumY += cy + ay;
            extend(x, y);
        }
    }
    return shape;
}

Placement readPlace(Tag const& tag) {
    Placement placement;
    placement.flags = tag.body[0];
    placement.depth = tag.body[1] | tag.body[2] << 8;
    // The id is there only with flag 0x02; without it the tag changes what already lies at that
    // depth.
    if (placement.flags & 0x02)
        placement.id = uint16_t(tag.body[3] | tag.body[4] << 8);
    return placement;
}

// Decodes one block into interleaved samples for one or two channels. A code has a sign bit and a
// magnitude that picks fractions of the current step; the magnitude then moves the step index.
std::vector<int16_t> decodeAdpcm(std::vector<uint8_t> const& data, int channels, size_t samples) {
    static int const steps[89] = {
        7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
        31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
        130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
        544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
        2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
        9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static std::vector<std::vector<int>> const indexTables = {
        {-1, 2},
        {-1, -1, 2, 4},
        {-1, -1, -1, -1, 2, 4, 6, 8},
        {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16}};
    Bits b(data.data(), data.size());
    // The first two bits give the code size less 2, so 1 means 3-bit codes.
    int const bits = int(b.u(2)) + 2;
    std::vector<int16_t> out;
    int sample[2] = {0, 0}, index[2] = {0, 0};
    for (size_t frame = 0; frame < samples; ++frame) {
        for (int c = 0; c < channels; ++c) {
            // Every 4096 sample frames, starting with the first, the block holds a raw 16-bit
            // sample and a 6-bit step index for each channel in place of a code.
            if (frame % 4096 == 0) {
                sample[c] = b.s(16);
                index[c] = int(b.u(6));
            } else {
                uint32_t const code = b.u(bits);
                int const signBit = 1 << (bits - 1);
                int step = steps[index[c]];
                // With 3 bits and step 7, delta starts at 7 >> 2 = 1. Code 011 adds 7, then the
                // halved step 3, giving 11; code 111 gives -11. Both raise the index by 4.
                int delta = step >> (bits - 1);
                for (int mask = signBit >> 1; mask; mask >>= 1) {
                    if (code & uint32_t(mask))
                        delta += step;
                    step >>= 1;
                }
                sample[c] += (code & uint32_t(signBit)) ? -delta : delta;
                // Without the clamp a loud passage would wrap round when stored in 16 bits.
                sample[c] = std::clamp(sample[c], -32768, 32767);
                // The row goes by code size, the column by the magnitude without its sign. The
                // limits 0 and 88 keep the index inside steps.
                index[c] =
                    std::clamp(index[c] + indexTables[size_t(bits - 2)][code & uint32_t(signBit - 1)], 0, 88);
            }
            out.push_back(int16_t(sample[c]));
        }
    }
    return out;
}

// Plays the whole movie at once. Order matters: a picture shows what was defined and placed before
// its ShowFrame, and a sound block needs the sample count of an earlier tag 45.
Player::Player(Movie const& movie) {
    // 20 twips make a pixel.
    m_width = (movie.xmax - movie.xmin) / 20;
    m_height = (movie.ymax - movie.ymin) / 20;
    size_t samplesPerBlock = 0;
    for (auto const& tag : movie.tags) {
        switch (tag.code) {
        case 36:
        case 20: {
            uint16_t id = 0;
            Bitmap bitmap = readBitmap(tag, &id);
            m_bitmaps[id] = std::move(bitmap);
            break;
        }
        case 32: {
            Shape shape = readShape(tag);
            m_shapes[shape.id] = std::move(shape);
            break;
        }
        case 26: {
            Placement placement = readPlace(tag);
            // A placement with an id takes over its depth from whatever was there; one without
            // leaves the entry alone.
            if (placement.flags & 0x02)
                m_displayList[placement.depth] = placement.id;
            break;
        }
        case 28:
            m_displayList.erase(tag.body[0] | tag.body[1] << 8);
            break;
        case 1:
            m_frames.push_back(draw());
            m_listSizes.push_back(int(m_displayList.size()));
            break;
        case 45:
            samplesPerBlock = size_t(tag.body[2] | tag.body[3] << 8);
            break;
        case 19: {
            // The block is decoded as mono.
            auto block = decodeAdpcm(tag.body, 1, samplesPerBlock);
            m_sound.insert(m_sound.end(), block.begin(), block.end());
            ++m_soundBlocks;
            break;
        }
        default:
            break;
        }
    }
}

// Paints the display list onto black. Later entries overwrite earlier ones, so the list has to run
// from the lowest depth up. Shapes are drawn at their own coordinates, as the placement's matrix
// isn't kept.
std::vector<uint32_t> Player::draw() const {
    std::vector<uint32_t> pixels(size_t(m_width) * size_t(m_height), 0);
    for (auto const& [depth, id] : m_displayList) {
        auto const shape = m_shapes.find(id);
        // Ids that don't belong to a stored shape, such as a placed sprite, are passed over.
        if (shape == m_shapes.end())
            continue;
        for (auto const& rect : shape->second.rects) {
            // Fill numbers in a shape count from 1; at throws if one is out of range.
            ShapeFill const& fill = shape->second.fills.at(size_t(rect.fill - 1));
            if (fill.type != 0x40 && fill.type != 0x41)
                continue;
            Bitmap const& bitmap = m_bitmaps.at(fill.bitmapId);
            // The matrix scale isn't applied: one bitmap pixel covers one movie pixel. With a
            // translation of 100 twips, column 10 of the movie shows column 5 of the bitmap.
            int const ox = fill.translateX / 20, oy = fill.translateY / 20;
            for (int y = rect.y0 / 20; y < rect.y1 / 20 && y < m_height; ++y)
                for (int x = rect.x0 / 20; x < rect.x1 / 20 && x < m_width; ++x) {
                    int const bx = x - ox, by = y - oy;
                    // The bitmap isn't repeated; outside it, what was painted before stays
                    // visible.
                    if (bx < 0 || by < 0 || bx >= bitmap.width || by >= bitmap.height)
                        continue;
                    // Needs bitmaps of 4 bytes to the pixel, that is format 5, whose rows have no
                    // padding.
                    uint8_t const* p =
                        bitmap.data.data() + size_t(by) * size_t(bitmap.width) * 4 + size_t(bx) * 4;
                    // A bitmap pixel is alpha, red, green, blue. Alpha is ignored, so it replaces
                    // what lies below.
                    pixels[size_t(y) * size_t(m_width) + size_t(x)] =
                        uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
                }
        }
    }
    return pixels;
}

} // namespace SwfTest

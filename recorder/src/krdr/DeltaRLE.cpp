/*
 * Codes pixels as byte records and decodes them again. A count of 1 to 255 and a value make a run;
 * after a 0 byte, 0 starts the next row, 1 ends the rectangle, 2 moves right and down by the two
 * bytes that follow, and 3 or more announces that many single values. Small traits types supply
 * comparison and byte layout, so one set of templates serves 8, 16 and 32-bit pixels. The
 * rectangle coder finds unchanged stretches, turns them into moves and hands the rest to the span
 * coder; the functions at the end pick the traits.
 */
#include "recorder/krdr/DeltaRLE.h"

#include <algorithm>
#include <cstdlib>

namespace KryCapture {

namespace {

// A count or a move distance is one byte in the stream.
constexpr int kMaxCount = 255;
// A move record alone takes four bytes and also splits the span around it, so shorter unchanged
// stretches are coded as pixels.
constexpr int kShortestSkip = 4;

// How the coders see one kind of pixel: value size, the equality runs use, the equality that makes
// a pixel unchanged, and the value's bytes in the stream.
struct Masked32 {
    using Pixel = uint32_t;
    // The bits that count in comparisons. With 0x00FFFFFF, the pixels 0xFF102030 and 0x00102030
    // are the same.
    uint32_t mask;
    int valueBytes;

    explicit Masked32(uint32_t m) : mask(m), valueBytes(deltaRLEValueBytes(m)) {}
    bool same(Pixel a, Pixel b) const { return ((a ^ b) & mask) == 0; }
    bool unchanged(Pixel a, Pixel b) const { return same(a, b); }
    uint8_t* put(uint8_t* out, Pixel p) const {
        // The byte the mask ignores is left out, the others go low byte first. 0x11223344 becomes
        // 33 22 11 under kDeltaRLEMaskHigh24 and 44 33 22 under kDeltaRLEMaskLow24.
        if (valueBytes == 3) {
            int const shift = mask == kDeltaRLEMaskHigh24 ? 8 : 0;
            for (int i = 0; i < 3; ++i)
                *out++ = uint8_t(p >> (shift + 8 * i));
            return out;
        }
        for (int i = 0; i < 4; ++i)
            *out++ = uint8_t(p >> (8 * i));
        return out;
    }
    Pixel get(uint8_t const* in) const {
        // Undoes put(), except that the byte left out comes back as 0xFF whatever it was: 33 22 11
        // gives 0x112233FF under kDeltaRLEMaskHigh24.
        if (valueBytes == 3) {
            Pixel const rgb = Pixel(in[0]) | Pixel(in[1]) << 8 | Pixel(in[2]) << 16;
            return mask == kDeltaRLEMaskHigh24 ? (rgb << 8 | 0xFFu) : (rgb | 0xFF000000u);
        }
        return Pixel(in[0]) | Pixel(in[1]) << 8 | Pixel(in[2]) << 16 | Pixel(in[3]) << 24;
    }
};

struct Plain16 {
    using Pixel = uint16_t;
    int valueBytes = 2;
    bool same(Pixel a, Pixel b) const { return a == b; }
    bool unchanged(Pixel a, Pixel b) const { return a == b; }
    uint8_t* put(uint8_t* out, Pixel p) const {
        *out++ = uint8_t(p);
        *out++ = uint8_t(p >> 8);
        return out;
    }
    Pixel get(uint8_t const* in) const { return Pixel(in[0] | in[1] << 8); }
};

struct Plain8 {
    using Pixel = uint8_t;
    int valueBytes = 1;
    // Loosens the comparison with the previous picture, never the one inside runs. At 2, a pixel
    // going from 100 to 102 counts as unchanged, yet 100 and 102 side by side form no run.
    int tolerance = 0;
    bool same(Pixel a, Pixel b) const { return a == b; }
    bool unchanged(Pixel a, Pixel b) const { return std::abs(int(a) - int(b)) <= tolerance; }
    uint8_t* put(uint8_t* out, Pixel p) const {
        *out++ = p;
        return out;
    }
    Pixel get(uint8_t const* in) const { return in[0]; }
};

template <class Traits>
int leadingRun(Traits const& traits, typename Traits::Pixel const* values, int count) {
    // Each value is compared with the first, not with its neighbour. The answer is 0 for an empty
    // span and at least 1 otherwise.
    int n = count > 0 ? 1 : 0;
    while (n < count && traits.same(values[n], values[0]))
        ++n;
    return n;
}

template <class Traits>
uint8_t* rleSpan(Traits const& traits, typename Traits::Pixel const* values, int count, uint8_t* out) {
    // Works greedily from left to right: a run if at least two equal values start here, else a
    // stretch of single values. The 8-bit values 5 5 5 7 become 03 05 01 07.
    int pos = 0;
    while (pos < count) {
        int const window = std::min(count - pos, kMaxCount);
        int const run = leadingRun(traits, values + pos, window);
        if (run >= 2) {
            *out++ = uint8_t(run);
            out = traits.put(out, values[pos]);
            pos += run;
            continue;
        }
        // One or two single values cannot follow a 0 byte, where 1 and 2 mean end and move, so
        // they go out as runs of one. The window is this small just at the span's end, hence the
        // break.
        if (window <= 2) {
            for (; pos < count; ++pos) {
                *out++ = 1;
                out = traits.put(out, values[pos]);
            }
            break;
        }
        // The stretch ends just before four equal values, which code better as a run.
        auto const* v = values + pos;
        // Three is the smallest stretch the format can express, and the window holds at least that
        // many here. For 1 2 3 4 4 4 4 the loop stops at once with j = 3, giving 00 03 01 02 03
        // and, on the next pass, 04 04.
        int j = 3;
        while (window - j >= 4 &&
               !(traits.same(v[j], v[j + 1]) && traits.same(v[j], v[j + 2]) && traits.same(v[j], v[j + 3])))
            ++j;
        *out++ = 0;
        *out++ = uint8_t(j);
        for (int k = 0; k < j; ++k)
            out = traits.put(out, v[k]);
        pos += j;
    }
    return out;
}

template <class Traits>
void findUnchanged(Traits const& traits, typename Traits::Pixel const* previous,
                   typename Traits::Pixel const* current, int count, int* before, int* length) {
    // Finds the first unchanged stretch of at least kShortestSkip pixels; shorter ones count as
    // changed. If pixels 2, 3 and 5 to 8 of nine are unchanged, before is 5 and length is 4. With
    // no such stretch, before is count and length 0.
    int i = 0;
    while (i < count) {
        if (!traits.unchanged(previous[i], current[i])) {
            ++i;
            continue;
        }
        int const start = i;
        while (i < count && traits.unchanged(previous[i], current[i]))
            ++i;
        if (i - start >= kShortestSkip) {
            *before = start;
            *length = i - start;
            return;
        }
    }
    *before = count;
    *length = 0;
}

uint8_t* putRecord(uint8_t* out, uint8_t a, uint8_t b) {
    *out++ = a;
    *out++ = b;
    return out;
}

// Both pictures are addressed from the rectangle's first pixel.
template <class Traits>
size_t encodeRect(Traits const& traits, typename Traits::Pixel const* previous,
                  typename Traits::Pixel const* current, int stride, int width, int height, uint8_t* output) {
    // Returns the bytes written, the end record included. The output is not checked for room, so
    // the caller provides it; deltaRLEBound gives the size.
    uint8_t* out = output;
    if (!previous) {
        // Coded whole; width pixels per row so that nothing outside the rectangle is read, which is
        // the same as a picture row whenever the rectangle spans the picture.
        for (int row = 0; row < height; ++row) {
            // Separates rows, so none is written after the last one: the end record follows there.
            if (row > 0)
                out = putRecord(out, 0, 0);
            out = rleSpan(traits, current + size_t(row) * stride, width, out);
        }
        return size_t(putRecord(out, 0, 1) - output);
    }

    // skip: pixels the decoder's position must still move right (negative: it is right of the
    // column); down: rows it must still move down.
    int64_t skip = 0;
    int64_t down = 0;
    // Example with width 8: row 0 changes in columns 0 and 1, row 1 in columns 4 to 7. After row 0
    // the decoder stands at column 2, so skip is 6 - 8 = -2 and down is 1. Four unchanged pixels
    // in row 1 raise skip to 2, and the move 00 02 02 01 leads to column 4 of row 1.
    for (int row = 0; row < height; ++row) {
        auto const* prevRow = previous + size_t(row) * stride;
        auto const* curRow = current + size_t(row) * stride;
        int column = 0;
        while (column < width) {
            int before = 0;
            int unchanged = 0;
            findUnchanged(traits, prevRow + column, curRow + column, width - column, &before, &unchanged);
            // Unchanged pixels write nothing yet; they add to the pending move. Rows without
            // changes at the end thus cost no bytes, and an unchanged rectangle is just the end
            // record.
            if (unchanged > 0 && before == 0) {
                column += unchanged;
                skip += unchanged;
                continue;
            }
            int const changed = before;
            // A move cannot go left. The next-row record returns the decoder to the rectangle's
            // left edge, which uses up one row of down and leaves the whole column to skip. A
            // negative skip arises just after a row was finished, so down is at least 1 here.
            if (skip < 0) {
                out = putRecord(out, 0, 0);
                --down;
                skip = column;
            }
            // Long moves are split, as each distance must fit a byte: skip 300 with down 1 becomes
            // (255, 1) and (45, 0).
            while (skip != 0 || down != 0) {
                int64_t const dx = std::min<int64_t>(skip, kMaxCount);
                int64_t const dy = std::min<int64_t>(down, kMaxCount);
                out = putRecord(out, 0, 2);
                out = putRecord(out, uint8_t(dx), uint8_t(dy));
                skip -= dx;
                down -= dy;
            }
            out = rleSpan(traits, curRow + column, changed, out);
            column += changed;
        }
        ++down;
        // Carries the pending move over to column 0 of the next row.
        skip -= width;
    }
    return size_t(putRecord(out, 0, 1) - output);
}

template <class Traits>
int64_t decodeRect(Traits const& traits, uint8_t const* input, size_t length, typename Traits::Pixel* picture,
                   int stride, int pictureHeight, int x, int y) {
    // Applies the records on top of the picture, so pixels that are moved over keep their old
    // values. Returns the bytes consumed up to and including the end record, or kDeltaRLECorrupt;
    // pixels written before the error stay written.
    size_t const valueBytes = size_t(traits.valueBytes);
    size_t pos = 0;
    int64_t row = y;
    int64_t column = x;
    auto target = [&](int64_t count) -> typename Traits::Pixel* {
        // Checks the whole record against the picture's row, not against the rectangle, whose size
        // is not known here. Moves are left unchecked until pixels are to be written, so a
        // position outside the picture is refused at that point.
        if (row < 0 || row >= pictureHeight || column < 0 || count > int64_t(stride) - column)
            return nullptr;
        return picture + size_t(row) * size_t(stride) + size_t(column);
    };
    for (;;) {
        // Each record has at least two bytes. As pos never passes length, the subtraction cannot
        // wrap around; input that stops before an end record is refused here.
        if (length - pos < 2)
            return kDeltaRLECorrupt;
        uint8_t const count = input[pos];
        if (count > 0) {
            if (length - pos < 1 + valueBytes)
                return kDeltaRLECorrupt;
            auto* dst = target(count);
            if (!dst)
                return kDeltaRLECorrupt;
            std::fill_n(dst, count, traits.get(input + pos + 1));
            column += count;
            pos += 1 + valueBytes;
            continue;
        }
        uint8_t const code = input[pos + 1];
        if (code == 0) {
            ++row;
            // Back to the rectangle's left edge, not the picture's.
            column = x;
            pos += 2;
        } else if (code == 1) {
            return int64_t(pos + 2);
        } else if (code == 2) {
            if (length - pos < 4)
                return kDeltaRLECorrupt;
            column += input[pos + 2];
            row += input[pos + 3];
            pos += 4;
        } else {
            // Codes from 3 up are counts of single values, all of which must be present before the
            // first is read.
            if (length - pos < 2 + code * valueBytes)
                return kDeltaRLECorrupt;
            auto* dst = target(code);
            if (!dst)
                return kDeltaRLECorrupt;
            for (size_t i = 0; i < code; ++i)
                dst[i] = traits.get(input + pos + 2 + i * valueBytes);
            column += code;
            pos += 2 + code * valueBytes;
        }
    }
}

template <class Traits>
bool decodePlain(Traits const& traits, uint8_t const* input, size_t length, typename Traits::Pixel* output,
                 size_t capacity, size_t* consumed, size_t* written) {
    // Decodes a plain sequence of values until the input is used up. capacity counts values, while
    // *written is in bytes: five 16-bit values report 10. On failure *consumed is the start of the
    // refused record and *written covers what was decoded before it.
    size_t const valueBytes = size_t(traits.valueBytes);
    size_t pos = 0;
    size_t count = 0;
    auto finish = [&](bool ok) {
        *consumed = pos;
        *written = count * valueBytes;
        return ok;
    };
    while (pos < length) {
        if (length - pos < 2)
            return finish(false);
        uint8_t const n = input[pos];
        if (n > 0) {
            if (length - pos < 1 + valueBytes || capacity - count < n)
                return finish(false);
            std::fill_n(output + count, n, traits.get(input + pos + 1));
            count += n;
            pos += 1 + valueBytes;
            continue;
        }
        uint8_t const code = input[pos + 1];
        // Next-row and end records carry no values and are passed over; the end record does not
        // stop the loop.
        if (code == 0 || code == 1) {
            pos += 2;
            continue;
        }
        // A move has no meaning without a picture, so it is refused like a cut-off or overlong
        // record.
        if (code == 2 || length - pos < 2 + code * valueBytes || capacity - count < code)
            return finish(false);
        for (size_t i = 0; i < code; ++i)
            output[count + i] = traits.get(input + pos + 2 + i * valueBytes);
        count += code;
        pos += 2 + code * valueBytes;
    }
    return finish(true);
}

} // namespace

int deltaRLEValueBytes(uint32_t mask) {
    // Masks other than the two 24-bit ones store all four bytes.
    return mask == kDeltaRLEMaskLow24 || mask == kDeltaRLEMaskHigh24 ? 3 : 4;
}

size_t deltaRLEBound(int width, int height, int valueBytes) {
    size_t const w = size_t(std::max(width, 0));
    size_t const h = size_t(std::max(height, 0));
    // Leaves room for each pixel as a run of one, a next-row and a move record (2 + 4 bytes) per
    // row, and the end record. 10 by 2 pixels of 4 bytes give 100 + 12 + 2 = 114; negative sizes
    // count as 0.
    return (1 + size_t(valueBytes)) * w * h + 6 * h + 2;
}

size_t deltaRLEEncodeRect(uint32_t const* previous, uint32_t const* current, int stride,
                          int /*pictureHeight*/, int x, int y, int width, int height, uint8_t* output,
                          uint32_t mask) {
    size_t const offset = size_t(x) + size_t(y) * size_t(stride);
    // A null previous has to stay null, as that selects coding the rectangle whole; adding the
    // offset would hide it.
    return encodeRect(Masked32(mask), previous ? previous + offset : nullptr, current + offset, stride, width,
                      height, output);
}

size_t deltaRLEEncodeRectFull(uint32_t const* previous, uint32_t const* current, int stride,
                              int pictureHeight, int x, int y, int width, int height, uint8_t* output) {
    return deltaRLEEncodeRect(previous, current, stride, pictureHeight, x, y, width, height, output,
                              kDeltaRLEMaskFull);
}

size_t deltaRLEEncodeRect8(uint8_t const* previous, uint8_t const* current, int stride, int width, int height,
                           uint8_t* output, int tolerance) {
    // Both pointers already stand at the rectangle's first pixel, unlike those of the 32-bit
    // coder, which takes x and y. With a tolerance the decoder keeps the old value of a nearly
    // equal pixel, off by at most that much.
    Plain8 traits;
    traits.tolerance = tolerance;
    return encodeRect(traits, previous, current, stride, width, height, output);
}

size_t rleEncodeMasked32(uint32_t const* values, int count, uint8_t* output, uint32_t mask) {
    // Writes values alone, with no next-row or end record, so a reader must know the byte length.
    return size_t(rleSpan(Masked32(mask), values, count, output) - output);
}

size_t rleEncode32(uint32_t const* values, int count, uint8_t* output) {
    return rleEncodeMasked32(values, count, output, kDeltaRLEMaskFull);
}

size_t rleEncode16(uint16_t const* values, int count, uint8_t* output) {
    return size_t(rleSpan(Plain16(), values, count, output) - output);
}

size_t rleEncode8(uint8_t const* values, int count, uint8_t* output) {
    return size_t(rleSpan(Plain8(), values, count, output) - output);
}

void findUnchangedRun32(uint32_t const* previous, uint32_t const* current, int count, uint32_t mask,
                        int* before, int* length) {
    findUnchanged(Masked32(mask), previous, current, count, before, length);
}

void findUnchangedRun8(uint8_t const* previous, uint8_t const* current, int count, int tolerance, int* before,
                       int* length) {
    Plain8 traits;
    traits.tolerance = tolerance;
    findUnchanged(traits, previous, current, count, before, length);
}

int leadingRun32(uint32_t const* values, int count, uint32_t mask, uint32_t* first) {
    // With an empty span *first is left untouched and the result is 0.
    if (count > 0)
        *first = values[0];
    return leadingRun(Masked32(mask), values, count);
}

int leadingRun16(uint16_t const* values, int count, uint16_t* first) {
    if (count > 0)
        *first = values[0];
    return leadingRun(Plain16(), values, count);
}

int leadingRun8(uint8_t const* values, int count, uint8_t* first) {
    if (count > 0)
        *first = values[0];
    return leadingRun(Plain8(), values, count);
}

int64_t deltaRLEDecodeRect32(uint8_t const* input, size_t length, uint32_t* picture, int stride,
                             int pictureHeight, int x, int y) {
    return decodeRect(Masked32(kDeltaRLEMaskFull), input, length, picture, stride, pictureHeight, x, y);
}

int64_t deltaRLEDecodeRectMasked32(uint8_t const* input, size_t length, uint32_t* picture, int stride,
                                   int pictureHeight, int x, int y, uint32_t mask) {
    return decodeRect(Masked32(mask), input, length, picture, stride, pictureHeight, x, y);
}

int64_t deltaRLEDecodeRect8(uint8_t const* input, size_t length, uint8_t* picture, int stride,
                            int pictureHeight, int x, int y) {
    return decodeRect(Plain8(), input, length, picture, stride, pictureHeight, x, y);
}

bool rleDecode8(uint8_t const* input, size_t length, uint8_t* output, size_t capacity, size_t* consumed,
                size_t* written) {
    return decodePlain(Plain8(), input, length, output, capacity, consumed, written);
}

bool rleDecode16(uint8_t const* input, size_t length, uint16_t* output, size_t capacity, size_t* consumed,
                 size_t* written) {
    return decodePlain(Plain16(), input, length, output, capacity, consumed, written);
}

int64_t rleDecodeRun32(uint8_t const* record, uint32_t* output, size_t capacity) {
    // Reads a single run record: the count byte and the value after it must be readable even when
    // the count is 0. Returns the number of pixels written; the caller moves past the record
    // itself.
    uint8_t const count = record[0];
    if (count > capacity)
        return kDeltaRLECorrupt;
    std::fill_n(output, count, Masked32(kDeltaRLEMaskFull).get(record + 1));
    return count;
}

} // namespace KryCapture

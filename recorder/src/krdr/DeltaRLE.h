// The delta run-length coding of the KRDR screen data: one rectangle of a picture becomes runs and
// literal stretches of the pixels that differ from the previous picture, with position records
// over what did not change. Free functions over caller memory: none allocates, keeps state or locks,
// so any thread may call them. Encoders write without a check into an area of at least
// deltaRLEBound bytes; decoders check every record against their input and output and answer
// kDeltaRLECorrupt instead of reading or writing outside them.
//
// Records (counts are single bytes): n, value (a run of n = 1..255); 0, 0 (end of line: next row,
// back to the rectangle's left edge); 0, 1 (end of data); 0, 2, dx, dy (move right dx pixels and
// down dy rows); 0, n, n values (a literal stretch of n = 3..255 values).
#pragma once

#include <cstddef>
#include <cstdint>

namespace KryCapture {

// Masks of the 32-bit coders: which bytes of a pixel (a little-endian word) are coded and compared.
constexpr uint32_t kDeltaRLEMaskFull = 0xFFFFFFFF;   // all four bytes
constexpr uint32_t kDeltaRLEMaskLow24 = 0x00FFFFFF;  // bytes 0-2: B, G, R of 'BGRA' pixels
constexpr uint32_t kDeltaRLEMaskHigh24 = 0xFFFFFF00; // bytes 1-3: R, G, B of 32-bit ARGB pixels

constexpr int64_t kDeltaRLECorrupt = -1;

// Bytes a value of a 32-bit pixel takes under the mask: 3 for the two 24-bit masks, else 4.
int deltaRLEValueBytes(uint32_t mask);
// The most bytes a stream of a width x height rectangle can take with values of that size.
size_t deltaRLEBound(int width, int height, int valueBytes);

// --- Encoders. Each returns the bytes written.

// Codes the rectangle (x, y, width, height) of `current` against `previous` (both addressed from
// the picture's first pixel, rows `stride` pixels apart). Without a previous picture the rectangle is
// coded whole, row by row.
size_t deltaRLEEncodeRect(uint32_t const* previous, uint32_t const* current, int stride, int pictureHeight,
                          int x, int y, int width, int height, uint8_t* output, uint32_t mask);
size_t deltaRLEEncodeRectFull(uint32_t const* previous, uint32_t const* current, int stride,
                              int pictureHeight, int x, int y, int width, int height, uint8_t* output);
// 8-bit pixels; both pointers address the rectangle's first pixel. Pixels that differ by at most
// `tolerance` count as unchanged.
size_t deltaRLEEncodeRect8(uint8_t const* previous, uint8_t const* current, int stride, int width, int height,
                           uint8_t* output, int tolerance);

// Run coding of a span of `count` values.
size_t rleEncodeMasked32(uint32_t const* values, int count, uint8_t* output, uint32_t mask);
size_t rleEncode32(uint32_t const* values, int count, uint8_t* output);
size_t rleEncode16(uint16_t const* values, int count, uint8_t* output);
size_t rleEncode8(uint8_t const* values, int count, uint8_t* output);

// The first stretch of at least 4 pixels of the span that equal the previous picture's: how many
// pixels come before it (`before`) and its length (`length`, 0 when there is none; then `before`
// is the whole span).
void findUnchangedRun32(uint32_t const* previous, uint32_t const* current, int count, uint32_t mask,
                        int* before, int* length);
void findUnchangedRun8(uint8_t const* previous, uint8_t const* current, int count, int tolerance, int* before,
                       int* length);

// How many values from the first on equal it (at most count), and the first value.
int leadingRun32(uint32_t const* values, int count, uint32_t mask, uint32_t* first);
int leadingRun16(uint16_t const* values, int count, uint16_t* first);
int leadingRun8(uint8_t const* values, int count, uint8_t* first);

// --- Decoders.

// Decode `length` bytes of a stream into the picture (rows `stride` pixels apart, `pictureHeight`
// rows) starting at pixel (x, y). Answer the bytes consumed up to and including the end-of-data
// record, or kDeltaRLECorrupt when the stream is cut short, holds an unknown record or would write a
// pixel outside the picture's rows. Pixels written before a fault stay written.
int64_t deltaRLEDecodeRect32(uint8_t const* input, size_t length, uint32_t* picture, int stride,
                             int pictureHeight, int x, int y);
// A stream coded with a mask: 3-byte values get 0xFF in the byte the mask drops (opaque alpha).
int64_t deltaRLEDecodeRectMasked32(uint8_t const* input, size_t length, uint32_t* picture, int stride,
                                   int pictureHeight, int x, int y, uint32_t mask);
int64_t deltaRLEDecodeRect8(uint8_t const* input, size_t length, uint8_t* picture, int stride,
                            int pictureHeight, int x, int y);

// Streams without position records: runs and literal stretches one after another until the input
// is used up; 0, 1 is passed over and 0, 0 adds nothing. False for a record cut short, a position
// record or output beyond `capacity` values; `consumed` and `written` (bytes) say how far it got.
bool rleDecode8(uint8_t const* input, size_t length, uint8_t* output, size_t capacity, size_t* consumed,
                size_t* written);
bool rleDecode16(uint8_t const* input, size_t length, uint16_t* output, size_t capacity, size_t* consumed,
                 size_t* written);

// Writes the one run record (count byte, 4-byte value) at `record`; a count of 0 writes nothing.
// Answers the pixels written, or kDeltaRLECorrupt when they exceed `capacity`.
int64_t rleDecodeRun32(uint8_t const* record, uint32_t* output, size_t capacity);

} // namespace KryCapture

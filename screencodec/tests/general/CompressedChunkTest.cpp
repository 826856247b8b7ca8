/*
 * Checks compressed chunks, which carry a length beside their bytes, and run-list records, which
 * carry a count before their runs. Successful calls return the serialized size including that
 * four-byte field, and failures return -1.
 */
#include "screencodec/general/CompressedChunk.h"

#include <gtest/gtest.h>
#include <vector>

using namespace VtScreenCodec;

TEST(CompressedChunkTest, PictureRoundTripsAndCountsTheLengthField) {
    int const w = 37, h = 5;
    std::vector<uint8_t> picture(w * h);
    // Runs of ten equal bytes make the 185-byte picture compressible.
    for (int i = 0; i < w * h; ++i)
        picture[i] = uint8_t(i / 10);
    CompressedChunk chunk;
    int32_t const size = compressChunk(chunk, picture.data(), w, h);
    ASSERT_GT(size, 4);
    EXPECT_EQ(uint32_t(size), chunk.serializedSize());
    EXPECT_LT(chunk.length, uint32_t(w * h));
    std::vector<uint8_t> back(w * h);
    EXPECT_EQ(decompressChunk(chunk, back.data(), int32_t(back.size())), size);
    EXPECT_EQ(back, picture);
    // One byte less than the picture needs is refused.
    EXPECT_EQ(decompressChunk(chunk, back.data(), int32_t(back.size()) - 1), -1);

    CompressedChunk bytes;
    // The overload with a plain byte count must give the same bytes as width times height.
    EXPECT_EQ(compressChunk(bytes, picture.data(), w * h), size);
    EXPECT_EQ(bytes.bytes, chunk.bytes);
}

TEST(CompressedChunkTest, ChunkWithAWrongLengthIsCorrupt) {
    CompressedChunk chunk;
    chunk.bytes = {1, 2, 3};
    // The length claims 100 bytes where only three are held.
    chunk.length = 100;
    std::vector<uint8_t> out(200);
    EXPECT_EQ(decompressChunk(chunk, out.data(), int32_t(out.size())), -1);
}

TEST(CompressedChunkTest, RunListRecords) {
    // A record is a 32-bit count, low byte first, then that many run bytes. In the first case 0x43
    // is three ones and 0x82 two twos, and the result 6 is the four count bytes plus two runs.
    const struct {
        std::vector<uint8_t> record;
        int32_t capacity;
        int32_t result;
        std::vector<uint8_t> map;
    } cases[] = {
        {{2, 0, 0, 0, 0x43, 0x82}, 5, 6, {1, 1, 1, 2, 2}},
        {{2, 0, 0, 0, 0x43}, 5, -1, {}},           // shorter than its count
        {{1, 0, 0, 0, 0x7F}, 10, -1, {}},          // run passes the map
        {{0, 0, 0}, 10, -1, {}},                   // no count
        {{0xFF, 0xFF, 0xFF, 0xFF, 1}, 10, -1, {}}, // absurd count
    };
    for (auto const& c : cases) {
        std::vector<uint8_t> out(size_t(c.capacity), 0);
        EXPECT_EQ(decodeRunList(c.record.data(), int32_t(c.record.size()), out.data(), c.capacity), c.result);
        if (c.result > 0)
            EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + int(c.map.size())), c.map);
    }
}

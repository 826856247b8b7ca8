/*
 * Pins the bit-level format of the entropy coder: the bit order of the stream, code tables in
 * which no code begins another, and fixed code words for chosen symbols. The tests write through a
 * BitStreamWriter into a plain byte buffer and read the same buffer back with a BitStreamReader,
 * so symbols have to be decoded in the order they were encoded. Code words are compared as strings
 * of '0' and '1' whose leftmost character is the first stream bit, which is bit 0 of the code
 * value.
 */
#include "screencodec/block/EntropyCodes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtScreenCodec;

namespace {

// The first n stream bits of a buffer as a '0'/'1' string.
std::string streamBits(std::vector<uint8_t> const& bytes, int n) {
    // Stream bit i is bit i % 8 of byte i / 8, so a byte of 0x05 reads as "10100000".
    std::string s;
    for (int i = 0; i < n; ++i)
        s += ((bytes[i / 8] >> (i % 8)) & 1) ? '1' : '0';
    return s;
}

template <typename Codec> void expectPrefixFree(Codec const& codec, int symbols) {
    std::vector<std::string> codes;
    // The bound is inclusive because the entry after the last symbol can hold a code too, such as
    // the pair tables' escape at 4096.
    for (int s = 0; s <= symbols; ++s) {
        // Lengths above 12 belong to escaped symbols. They begin with the escape code and would
        // fail the comparison below; the DC difference 24, for one, takes 5 + 8 = 13 bits.
        if (codec.length[s] == 0 || codec.length[s] > 12)
            continue;
        std::string c;
        for (int i = 0; i < codec.length[s]; ++i)
            c += ((codec.code[s] >> i) & 1) ? '1' : '0';
        codes.push_back(c);
    }
    // rfind with position 0 can match only at the start, so it is a prefix test. Two equal codes
    // at different entries fail it as well.
    for (size_t i = 0; i < codes.size(); ++i)
        for (size_t j = 0; j < codes.size(); ++j)
            if (i != j)
                ASSERT_NE(codes[j].rfind(codes[i], 0), 0u) << codes[i] << " is a prefix of " << codes[j];
}

} // namespace

TEST(BitStreamTest, BitsGoLeastSignificantFirstAndCrossWords) {
    // The 0xFF fill exposes a word that is not cleared before its first bit is written.
    std::vector<uint8_t> buffer(16, 0xFF);
    BitStreamWriter w(buffer.data());
    w.put(0b101, 3);
    w.put(0x1FFFFFFF, 29); // ends exactly at the word boundary
    EXPECT_EQ(w.bitPosition, 0);
    EXPECT_EQ(w.current, buffer.data() + 4);
    w.put(0, 1); // clears the new word first
    EXPECT_EQ(buffer[4], 0);
    w.put(0x3FF, 10);
    // 3 + 29 + 1 + 10 = 43 bits, rounded up to 6 bytes.
    EXPECT_EQ(w.byteSize(), 6);
    EXPECT_EQ(streamBits(buffer, 3), "101");

    BitStreamReader r(buffer.data());
    EXPECT_EQ(r.read(3), 0b101u);
    r.skip(18); // bit position 21: a 12-bit peek combines two words
    // Bits 21 to 31 are eleven ones, and bit 32, the zero written above, becomes the top bit of
    // the result.
    EXPECT_EQ(r.peek(12), 0x7FFu);
    r.skip(11);
    EXPECT_EQ(r.read(1), 0u);
    EXPECT_EQ(r.read(10), 0x3FFu);
}

TEST(EntropyCodesTest, DCDifferencesAndTheirEscape) {
    std::vector<uint8_t> buffer(16, 0);
    BitStreamWriter w(buffer.data());
    // 24 goes out as a 5-bit escape followed by its eight bits.
    g_deltaDCQ2.encode(w, 24);
    EXPECT_EQ(w.bitCount(), 13);
    EXPECT_EQ(streamBits(buffer, 13), "01010"
                                      "00011000");
    // Differences are coded modulo 256: -23 becomes 233, and 255 below is the same symbol as -1.
    g_deltaDCQ2.encode(w, (-23) & 0xFF);
    g_deltaDCQ2.encode(w, 0);
    g_deltaDCQ2.encode(w, 255);
    BitStreamReader r(buffer.data());
    EXPECT_EQ(g_deltaDCQ2.decode(r), 24);
    EXPECT_EQ(g_deltaDCQ2.decode(r), (-23) & 0xFF);
    EXPECT_EQ(g_deltaDCQ2.decode(r), 0);
    EXPECT_EQ(g_deltaDCQ2.decode(r), 255);
    EXPECT_EQ(r.bitCount(), w.bitCount());
}

TEST(EntropyCodesTest, EveryTableIsPrefixFreeAndDecodesEverySymbol) {
    expectPrefixFree(g_deltaDCQ2, 256);
    for (int q = 2; q <= 14; ++q) {
        expectPrefixFree(g_numCoefs_intra[q], 16);
        expectPrefixFree(g_ACPair_intra[q], 4096);
        std::vector<uint8_t> buffer(4096 * 3 + 64, 0);
        BitStreamWriter w(buffer.data());
        for (int n = 0; n < 16; ++n)
            g_numCoefs_intra[q].encode(w, n);
        // A step of 7 shares no factor with 16, so the sampled symbols still go through all
        // sixteen runs in the low four bits.
        for (int s = 0; s < 4096; s += 7)
            g_ACPair_intra[q].encode(w, s);
        BitStreamReader r(buffer.data());
        for (int n = 0; n < 16; ++n)
            ASSERT_EQ(g_numCoefs_intra[q].decode(r), n) << "q " << q;
        for (int s = 0; s < 4096; s += 7)
            ASSERT_EQ(g_ACPair_intra[q].decode(r), s) << "q " << q;
    }
}

TEST(EntropyCodesTest, LevelRunTablesKeepTheirFixedCodes) {
    struct Fixed {
        int q;
        char const* escape;
        int entries;
        int level, run;
        char const* bits;
    };
    const Fixed cases[] = {
        {2, "111110", 171, -1, 0, "101"},     {2, "111110", 171, -1, 1, "0001"},
        {5, "1011100", 161, -2, 0, "1000"},   {8, "0100010", 129, 1, 0, "00"},
        {11, "10000110", 113, -1, 1, "1011"}, {14, "01111011", 95, -1, 0, "111"},
    };
    for (Fixed const& c : cases) {
        ACPairCodec const& codec = g_ACPair_intra[c.q];
        std::string escape;
        for (int i = 0; i < codec.length[4096]; ++i)
            escape += ((codec.code[4096] >> i) & 1) ? '1' : '0';
        EXPECT_EQ(escape, c.escape);
        // The level's low byte is the high part: level -2 with run 0 is 254 * 16 = 4064, level -1
        // with run 1 is 255 * 16 + 1 = 4081.
        int const symbol = (c.level & 0xFF) * 16 + c.run;
        std::string bits;
        for (int i = 0; i < codec.length[symbol]; ++i)
            bits += ((codec.code[symbol] >> i) & 1) ? '1' : '0';
        EXPECT_EQ(bits, c.bits) << "q " << c.q;
        int explicitEntries = 0;
        for (int s = 0; s < 4096; ++s)
            explicitEntries += codec.length[s] <= 12;
        EXPECT_EQ(explicitEntries, c.entries) << "q " << c.q;
    }
    // Level 8: every 12-bit value starting with stream bits 0, 0 is (+1, 0).
    for (int v = 0; v < 4096; v += 4)
        ASSERT_EQ(g_ACPair_intra[8].lookup[v], 1 * 16 + 0);
}

// Static source tables of the plane coder's variable-length codes, written as
// bit strings in stream order (first bit left). Constant data; any thread.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

struct HuffmanSourceEntry {
    int32_t symbol;
    int32_t code; // bit 0 goes first into the stream
    int32_t length;
};

constexpr HuffmanSourceEntry codeEntry(int32_t symbol, char const* bits) {
    int32_t code = 0, length = 0;
    for (; bits[length] != '\0'; ++length)
        code |= (bits[length] == '1' ? 1 : 0) << length;
    return {symbol, code, length};
}
// A DC difference is coded as its value modulo 256.
constexpr HuffmanSourceEntry dcEntry(int32_t difference, char const* bits) {
    return codeEntry(difference & 0xFF, bits);
}
// A level-run pair: the level's low 8 bits above the run.
constexpr HuffmanSourceEntry pairEntry(int32_t level, int32_t run, char const* bits) {
    return codeEntry((level & 0xFF) * 16 + run, bits);
}
constexpr HuffmanSourceEntry escapeEntry(int32_t symbol, char const* bits) {
    return codeEntry(symbol, bits);
}
constexpr HuffmanSourceEntry endEntry() {
    return {0, 0, 0};
}

extern const HuffmanSourceEntry deltaDCQ2TestVideos[];
extern HuffmanSourceEntry const* const g_numCoefs_Q[15]; // index = level, 2..14
extern HuffmanSourceEntry const* const g_ACPair_Q[15];

extern const HuffmanSourceEntry g_numCoefs_Q2[], g_numCoefs_Q3[], g_numCoefs_Q4[], g_numCoefs_Q5[],
    g_numCoefs_Q6[], g_numCoefs_Q7[], g_numCoefs_Q8[], g_numCoefs_Q9[], g_numCoefs_Q10[], g_numCoefs_Q11[],
    g_numCoefs_Q12[], g_numCoefs_Q13[], g_numCoefs_Q14[];
extern const HuffmanSourceEntry g_ACPair_Q2[], g_ACPair_Q3[], g_ACPair_Q4[], g_ACPair_Q5[], g_ACPair_Q6[],
    g_ACPair_Q7[], g_ACPair_Q8[], g_ACPair_Q9[], g_ACPair_Q10[], g_ACPair_Q11[], g_ACPair_Q12[],
    g_ACPair_Q13[], g_ACPair_Q14[];

} // namespace VtScreenCodec

// The plane coder's code objects: DC differences, coefficient counts and
// level-run pairs per quantiser level. Built by the library's static
// initialiser, read-only afterwards; any thread.
#pragma once

#include "screencodec/block/HuffmanCodec.h"

namespace VtScreenCodec {

constexpr int kMinQuantizationLevel = 2;
constexpr int kMaxQuantizationLevel = 14;
inline bool isCodedQuantizationLevel(int q) {
    return q >= kMinQuantizationLevel && q <= kMaxQuantizationLevel;
}

using DeltaDCCodec = HuffmanCodec<8, 10>;
using NumCoefsCodec = HuffmanCodec<4, 9>;
using ACPairCodec = HuffmanCodec<12, 12>;

extern DeltaDCCodec const& g_deltaDCQ2;
extern NumCoefsCodec const* const g_numCoefs_intra; // 16 entries, index = level
extern ACPairCodec const* const g_ACPair_intra;     // 16 entries, index = level

} // namespace VtScreenCodec

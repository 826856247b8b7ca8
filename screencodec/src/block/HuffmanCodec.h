// A variable-length code over 2^N symbols plus an escape, with a look-up
// table on the next L stream bits for decoding. Built once at library load;
// read-only afterwards, so any thread may code with it.
#pragma once

#include "screencodec/block/BitStreamReader.h"
#include "screencodec/block/BitStreamWriter.h"
#include "screencodec/block/EntropySourceTables.h"

#include <cstdint>

namespace VtScreenCodec {

template <int N, int L> struct HuffmanCodec {
    static constexpr int kSymbols = 1 << N;
    static constexpr int kEscape = kSymbols;

    int32_t code[kSymbols + 1] = {};
    int32_t length[kSymbols + 1] = {};
    int32_t lookup[1 << L] = {};

    void generateLookupTable(HuffmanSourceEntry const* table) {
        if (table[0].symbol == kSymbols) {
            for (int s = 0; s <= kSymbols; ++s) {
                code[s] = table[0].code + (s << table[0].length);
                length[s] = table[0].length + N;
            }
        } else {
            for (int s = 0; s <= kSymbols; ++s)
                code[s] = length[s] = 0;
        }
        for (int i = 0; i == 0 || table[i].length != 0; ++i) {
            code[table[i].symbol] = table[i].code;
            length[table[i].symbol] = table[i].length;
        }
        for (int i = 0; i < (1 << L); ++i)
            lookup[i] = -1;
        for (int s = 0; s <= kSymbols; ++s) {
            int const n = length[s];
            if (n < 1 || n > L)
                continue;
            for (int j = 0; j < (1 << (L - n)); ++j)
                lookup[code[s] + (j << n)] = s;
        }
    }

    void encode(BitStreamWriter& writer, int symbol) const {
        writer.put(static_cast<uint32_t>(code[symbol]), length[symbol]);
    }

    // The symbol, or -1 when no code matches the next bits.
    int decode(BitStreamReader& reader) const {
        int const s = lookup[reader.peek(L)];
        if (s < 0)
            return -1;
        reader.skip(length[s]);
        if (s == kEscape)
            return static_cast<int>(reader.read(N));
        return s;
    }
};

} // namespace VtScreenCodec

// A code table of the library's interface: a value and the sixteen (value, symbol) pairs of the
// four-bit symbols, which a reset sets to one value throughout. Owned by its user; one thread at a time.
#pragma once

#include <array>
#include <cstdint>

namespace VtScreenCodec {

struct CodeTableEntry {
    int32_t value = 0;
    int32_t symbol = 0;
};

struct CodeTable {
    static constexpr int32_t kSymbols = 16;

    int32_t value = 0;
    std::array<CodeTableEntry, kSymbols> entries{};
};

// Stores the value in the table and makes entry s the pair (value, s) for every symbol s.
void resetCodeTable(CodeTable& table, int32_t value);

} // namespace VtScreenCodec

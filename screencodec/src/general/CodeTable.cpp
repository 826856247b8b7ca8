/*
 * Resets a code table so that the sixteen entries share one value and each carries its index as
 * symbol.
 */
#include "screencodec/general/CodeTable.h"

#include <cstddef>

namespace VtScreenCodec {

void resetCodeTable(CodeTable& table, int32_t value) {
    table.value = value;
    for (int32_t symbol = 0; symbol < CodeTable::kSymbols; ++symbol)
        table.entries[std::size_t(symbol)] = CodeTableEntry{value, symbol};
}

} // namespace VtScreenCodec

/*
 * Checks that resetting a used code table stores the given value in the table and in each entry,
 * and sets each entry's symbol to its own index.
 */
#include "screencodec/general/CodeTable.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace VtScreenCodec;

TEST(CodeTableTest, ResetStoresTheValueAndPairsItWithEverySymbol) {
    for (int32_t value : {0, 7, -1, INT32_MAX}) {
        CodeTable table;
        // Left over from an earlier use: every entry must be replaced.
        table.value = 99;
        for (CodeTableEntry& entry : table.entries)
            entry = CodeTableEntry{-5, 12};
        resetCodeTable(table, value);
        EXPECT_EQ(table.value, value);
        for (int32_t symbol = 0; symbol < CodeTable::kSymbols; ++symbol) {
            // After a reset with 7, entry 3 must hold value 7 and symbol 3.
            EXPECT_EQ(table.entries[size_t(symbol)].value, value) << "symbol " << symbol;
            EXPECT_EQ(table.entries[size_t(symbol)].symbol, symbol) << "value " << value;
        }
    }
}

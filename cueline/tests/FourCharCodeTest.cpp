/*
 * Checks that fourCharCode packs four characters into a 32-bit integer with the first one on top,
 * at run time over a table and once at compile time: 'q' is 0x71, so "quit" starts with 0x71.
 */
#include "cueline/FourCharCode.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase {
    char text[5];
    std::int32_t expected;
};

TEST(FourCharCodeTest, PacksFirstCharacterIntoMostSignificantByte) {
    const CodeCase cases[] = {
        {"quit", 0x71756974},
        {"cq  ", 0x63712020},
        {"timr", 0x74696d72},
        {"exec", 0x65786563},
    };
    for (CodeCase const& c : cases)
        EXPECT_EQ(Cueline::fourCharCode(c.text), c.expected) << c.text;
    static_assert(Cueline::fourCharCode("quit") == 0x71756974);
}

} // namespace

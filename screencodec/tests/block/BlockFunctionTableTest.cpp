#include "screencodec/block/BlockFunctionTable.h"

#include <gtest/gtest.h>

using namespace VtScreenCodec;

TEST(BlockFunctionTableTest, WhichFormatsCanBeEncodedAndDecoded) {
    const struct {
        int32_t format;
        bool encode, decode;
    } cases[] = {
        {1, true, true},  {2, false, true}, {3, true, true},   {4, true, true},   {5, true, true},
        {6, true, false}, {7, true, false}, {0, false, false}, {8, false, false},
    };
    for (ProcessorLevel limit : {ProcessorLevel::Plain, ProcessorLevel::SSE2, ProcessorLevel::SSSE3}) {
        setProcessorLevelLimit(limit);
        for (auto const& c : cases) {
            EXPECT_EQ(canEncodeFormat(c.format), c.encode) << c.format;
            EXPECT_EQ(canDecodeFormat(c.format), c.decode) << c.format;
        }
    }
    setProcessorLevelLimit(ProcessorLevel::SSSE3);
}

/*
 * Compares the CPUID-based feature tests with the compiler's own probe and checks the raw register
 * query.
 */
#include "screencodec/block/ProcessorFeatures.h"

#include <gtest/gtest.h>

using namespace VtScreenCodec;

TEST(ProcessorFeaturesTest, FeatureBitsAgreeWithTheCompilersProbe) {
    const struct {
        int32_t (*test)();
        // Registers count eax, ebx, ecx, edx from 0, so 3 is edx and 2 is ecx, both from leaf 1.
        int32_t reg, bit;
        bool expected;
    } cases[] = {
        {has_mmx, 3, 23, bool(__builtin_cpu_supports("mmx"))},
        {has_sse2, 3, 26, bool(__builtin_cpu_supports("sse2"))},
        {has_ssse3, 2, 9, bool(__builtin_cpu_supports("ssse3"))},
        {has_sse41, 2, 19, bool(__builtin_cpu_supports("sse4.1"))},
        {has_sse42, 2, 20, bool(__builtin_cpu_supports("sse4.2"))},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.test(), c.expected ? 1 : 0) << c.reg << ":" << c.bit;
        EXPECT_EQ(processorFeatureBit(c.reg, c.bit), c.expected ? 1 : 0) << c.reg << ":" << c.bit;
    }
    // Register 4 and bit 32 lie just past the valid ranges and must read as 0.
    EXPECT_EQ(processorFeatureBit(4, 0), 0);
    EXPECT_EQ(processorFeatureBit(3, 32), 0);
}

TEST(ProcessorFeaturesTest, LeafZeroNamesTheVendorInEbxEdxEcx) {
    CpuidRegisters r{};
    queryProcessorFeatures(r, 0);
    EXPECT_GE(r.eax, 1u) << "leaf 1 is always available";
    // Twelve characters and a terminating zero; the registers are joined as ebx, edx, ecx, not in
    // index order.
    char vendor[13] = {};
    __builtin_memcpy(vendor, &r.ebx, 4);
    __builtin_memcpy(vendor + 4, &r.edx, 4);
    __builtin_memcpy(vendor + 8, &r.ecx, 4);
    EXPECT_TRUE(std::string(vendor) == "GenuineIntel" || std::string(vendor) == "AuthenticAMD") << vendor;
}

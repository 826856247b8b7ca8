/*
 * Asks the processor which vector instructions it has and picks the block-operation level from
 * that, held down by an atomic limit shared by all threads. The limit is read at each selection,
 * so changing it does not alter a level that a caller has already taken.
 */
#include "screencodec/block/ProcessorFeatures.h"

#include <atomic>
#include <cpuid.h>

namespace VtScreenCodec {

namespace {
// Starts at the highest level, which caps nothing.
std::atomic<ProcessorLevel> g_limit{ProcessorLevel::SSSE3};
}

int32_t has_sse2() {
    return __builtin_cpu_supports("sse2") ? 1 : 0;
}
int32_t has_ssse3() {
    return __builtin_cpu_supports("ssse3") ? 1 : 0;
}

void queryProcessorFeatures(CpuidRegisters& registers, uint32_t leaf) {
    uint32_t a = 0, b = 0, c = 0, d = 0;
    __cpuid(leaf, a, b, c, d);
    registers = {a, b, c, d};
}

int32_t processorFeatureBit(int32_t registerIndex, int32_t bit) {
    // Keeps the array index and the shift count in range; a shift by 32 or more would be
    // undefined.
    if (registerIndex < 0 || registerIndex > 3 || bit < 0 || bit > 31)
        return 0;
    CpuidRegisters r{};
    queryProcessorFeatures(r, 1);
    uint32_t const value[4] = {r.eax, r.ebx, r.ecx, r.edx};
    return (value[registerIndex] >> bit) & 1;
}

int32_t has_mmx() {
    return processorFeatureBit(3, 23);
}
int32_t has_sse41() {
    return processorFeatureBit(2, 19);
}
int32_t has_sse42() {
    return processorFeatureBit(2, 20);
}

ProcessorLevel selectedProcessorLevel() {
    ProcessorLevel level = ProcessorLevel::Plain;
    if (has_ssse3())
        level = ProcessorLevel::SSSE3;
    else if (has_sse2())
        level = ProcessorLevel::SSE2;
    const ProcessorLevel limit = g_limit.load();
    // Takes the lower of the two: a limit of SSSE3 on a processor with only SSE2 still gives SSE2.
    return static_cast<int>(level) < static_cast<int>(limit) ? level : limit;
}

void setProcessorLevelLimit(ProcessorLevel limit) {
    g_limit.store(limit);
}
ProcessorLevel processorLevelLimit() {
    return g_limit.load();
}

} // namespace VtScreenCodec

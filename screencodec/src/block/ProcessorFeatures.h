// Processor feature tests and the choice of block-operation variant.
// Read-only after start-up apart from the variant limit, which tests and the
// benchmark set before a codec is initialised; any thread.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

int32_t has_sse2();
int32_t has_ssse3();

// The four result registers of the processor identification instruction for
// a leaf (sub-leaf left as found), in the order EAX, EBX, ECX, EDX.
struct CpuidRegisters {
    uint32_t eax, ebx, ecx, edx;
};
void queryProcessorFeatures(CpuidRegisters& registers, uint32_t leaf);
// A bit of leaf 1: register 0 EAX, 1 EBX, 2 ECX, 3 EDX; 0 for other registers.
int32_t processorFeatureBit(int32_t registerIndex, int32_t bit);
int32_t has_mmx();
int32_t has_sse41();
int32_t has_sse42();

enum class ProcessorLevel { Plain = 0, SSE2 = 1, SSSE3 = 2 };

// SSSE3 when the processor has it, else SSE2, else plain, never above the limit.
ProcessorLevel selectedProcessorLevel();
// Caps the level chosen from now on (to compare variants on one machine).
void setProcessorLevelLimit(ProcessorLevel limit);
ProcessorLevel processorLevelLimit();

} // namespace VtScreenCodec

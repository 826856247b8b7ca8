// Processor feature tests and the choice of block-operation variant.
// Read-only after start-up apart from the variant limit, which tests and the
// benchmark set before a codec is initialised; any thread.
#pragma once

#include <cstdint>

namespace VtScreenCodec {

int32_t has_sse2();
int32_t has_ssse3();

enum class ProcessorLevel { Plain = 0, SSE2 = 1, SSSE3 = 2 };

// SSSE3 when the processor has it, else SSE2, else plain, never above the limit.
ProcessorLevel selectedProcessorLevel();
// Caps the level chosen from now on (to compare variants on one machine).
void setProcessorLevelLimit(ProcessorLevel limit);
ProcessorLevel processorLevelLimit();

} // namespace VtScreenCodec

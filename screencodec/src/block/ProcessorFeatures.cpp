#include "screencodec/block/ProcessorFeatures.h"

#include <atomic>

namespace VtScreenCodec {

namespace {
std::atomic<ProcessorLevel> g_limit{ProcessorLevel::SSSE3};
}

int32_t has_sse2() {
    return __builtin_cpu_supports("sse2") ? 1 : 0;
}
int32_t has_ssse3() {
    return __builtin_cpu_supports("ssse3") ? 1 : 0;
}

ProcessorLevel selectedProcessorLevel() {
    ProcessorLevel level = ProcessorLevel::Plain;
    if (has_ssse3())
        level = ProcessorLevel::SSSE3;
    else if (has_sse2())
        level = ProcessorLevel::SSE2;
    const ProcessorLevel limit = g_limit.load();
    return static_cast<int>(level) < static_cast<int>(limit) ? level : limit;
}

void setProcessorLevelLimit(ProcessorLevel limit) {
    g_limit.store(limit);
}
ProcessorLevel processorLevelLimit() {
    return g_limit.load();
}

} // namespace VtScreenCodec

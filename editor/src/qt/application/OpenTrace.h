// The marks a start of the editor leaves in the log when VT_OPEN_TRACE=1 and the log shows its info
// lines (VT_LOG=info or debug), for the bench that times opening a project: each line "open-trace
// <phase> ms=<steady clock> heap_kb=<the allocator's bytes in use> rss_kb=<resident> hwm_kb=<peak
// resident>" and what the caller adds ("name=value" pairs). Otherwise a mark costs one test of a flag
// read once. Main thread only.
#pragma once

#include "vtlog/Log.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <string_view>

namespace VtEditor::OpenTrace {

inline bool enabled() {
    static bool const on = [] {
        char const* const value = std::getenv("VT_OPEN_TRACE");
        return value && std::strcmp(value, "1") == 0 && VtLog::enabled(VtLog::Level::info);
    }();
    return on;
}

namespace Detail {

// The resident and peak resident kilobytes of this process, from its status.
inline void residentKb(long& resident, long& peak) {
    resident = peak = 0;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            resident = std::atol(line.c_str() + 6);
        else if (line.rfind("VmHWM:", 0) == 0)
            peak = std::atol(line.c_str() + 6);
    }
}

} // namespace Detail

// Writes the phase's line when tracing; `details` follows the figures as it is.
inline void mark(std::string_view phase, std::string_view details = {}) {
    if (!enabled())
        return;
    double const ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    struct mallinfo2 const heap = mallinfo2();
    long resident = 0;
    long peak = 0;
    Detail::residentKb(resident, peak);
    VtLog::info("open-trace ", phase, " ms=", std::to_string(ms),
                " heap_kb=", (heap.uordblks + heap.hblkhd) / 1024, " rss_kb=", resident, " hwm_kb=", peak,
                details.empty() ? "" : " ", details);
}

} // namespace VtEditor::OpenTrace

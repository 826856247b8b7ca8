/*
 * Serialises callers with a function-local mutex and flushes after each line.
 */
#include "waveform/Diagnostics.h"

#include <iostream>
#include <mutex>

namespace VtWaveformLib {

void writeDiagnostic(std::string const& line) {
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    std::cerr << line << std::endl;
}

} // namespace VtWaveformLib

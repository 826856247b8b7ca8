// The library's diagnostic lines on standard error: one whole line per call, never interleaved with
// another thread's. Any thread.
#pragma once

#include <string>

namespace VtWaveformLib {

void writeDiagnostic(std::string const& line);

} // namespace VtWaveformLib

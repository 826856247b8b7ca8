// Whether the servers a benchmark of the whole program under the benches' X server needs are up: the
// X server with its window manager and the sound server. Called from the bench's main thread.
#pragma once

#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace VtBench {

// Whether both are up; where one is not, the benchmark is skipped saying which and why.
inline bool serversUp(benchmark::State& state) {
    auto& server = KryCaptureTest::XvfbServer::shared();
    if (!server.running() || !server.ensureWindowManager()) {
        state.SkipWithError(("no X server with a window manager: " + server.why()).c_str());
        return false;
    }
    if (!KryCaptureTest::PulseServer::shared().running()) {
        state.SkipWithError(("no sound server: " + KryCaptureTest::PulseServer::shared().why()).c_str());
        return false;
    }
    return true;
}

} // namespace VtBench

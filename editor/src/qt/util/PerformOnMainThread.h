// Runs a function on the main thread after a delay counted on the calling thread's event loop
// (which must run for the delay to end); the main thread runs it without the caller waiting.
#pragma once

#include <functional>

namespace VtEditor {

void afterDelayPerformOnMainThread(double delaySeconds, std::function<void()> function);

} // namespace VtEditor

// The scheduling priorities of the engine's busy threads, read from the capture settings every time
// they are asked for; each thread applies its own with Thread::setCurrentPriority() when it begins.
#pragma once

#include <cstdint>

namespace KryCapture {

int32_t captureThreadPriority();
int32_t compressorThreadPriority();
int32_t zlibThreadPriority();
int32_t systemAudioWritePriority();

} // namespace KryCapture

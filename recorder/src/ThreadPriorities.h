// The scheduling priorities of the engine's busy threads, read from the capture settings every time
// they are asked for; each thread applies its own with Thread::setCurrentPriority() when it begins.
#pragma once

#include <cstdint>

namespace KryCapture {

int32_t captureThreadPriority();
int32_t compressorThreadPriority();
int32_t zlibThreadPriority();
int32_t systemAudioWritePriority();

// Gives the calling thread the capture priority under the round-robin policy (or what the system
// grants instead) the first time it is called on that thread; later calls return at once. For the
// threads outside libraries start for the capture (sound callbacks, display notices), which the
// capture waits on and which would otherwise wait behind every busy normal process.
void takeCapturePriorityOnce();

} // namespace KryCapture

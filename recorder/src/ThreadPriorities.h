// The scheduling priorities of the engine's busy threads, read from the capture settings every time
// they are asked for; each thread applies its own with Thread::setCurrentPriority() when it begins.
#pragma once

#include <cstdint>
#include <functional>

namespace KryCapture {

int32_t captureThreadPriority();
int32_t compressorThreadPriority();
int32_t zlibThreadPriority();

// The nice value of the coding threads: under the normal policy, where a busy machine's other
// processes and the X server still get their turns, but with about nine times the share of a process
// at nice 0.
inline constexpr int kCodingNice = -10;
// Gives the calling thread kCodingNice where the system allows it; the coding threads call it when
// they begin.
void takeCodingNice();
int32_t systemAudioWritePriority();

// Gives the calling thread kCodingNice (takeCodingNice) the first time it is called on that thread;
// later calls return at once. For the threads outside libraries start for the capture (sound
// callbacks, display notices), which the capture waits on and which would otherwise wait behind every
// busy process. Not a real-time policy: those threads wait on the sound server and the X server, which
// a real-time thread polling them kept off a busy core (on one core the recording never started).
void takeCapturePriorityOnce();

// Runs `work` on a thread of its own with the scheduling of takeCapturePriorityOnce and returns when it
// is done (rethrowing what it threw). Threads a library starts inside `work` take that scheduling with
// them: the sound library's stream threads are started by the stream's open.
void runAtCapturePriority(std::function<void()> const& work);

} // namespace KryCapture

// Making, freeing, clearing and fading AudioBufferLists. A list made here is owned by the caller and
// freed only with cleanupAudioBufferList. The clear and the fades neither allocate nor lock, so the
// audio output callback may call them; any thread may use lists that it alone holds.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>

namespace AudioSiphon {

// A list able to hold `frames` frames in the given format: one buffer per channel when the format is
// non-interleaved, else one buffer with every channel. The samples are not cleared.
void createAudioBufferList(std::uint32_t frames, AudioStreamBasicDescription format, AudioBufferList** list);
// Frees the samples of every buffer and the list, and nulls the caller's pointer.
void cleanupAudioBufferList(AudioBufferList** list);
// Clears the first mDataByteSize bytes of every buffer.
void zeroOutBufferList(AudioBufferList* list);
// Fades every buffer of a non-interleaved 32-bit float list in from, or out to, silence over the
// first or last `frames` samples. `frames` is at most the samples of every buffer.
void fadeInFloatNonInterleavedBufferList(AudioBufferList* list, std::uint32_t frames);
void fadeOutFloatNonInterleavedBufferList(AudioBufferList* list, std::uint32_t frames);

} // namespace AudioSiphon

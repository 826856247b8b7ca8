// The stream description of the sound buffers an audio input delivers, read from their sound
// description. Pure function; any thread.
#pragma once

#include "moviewriter/AudioTypes.h"
#include "moviewriter/SampleDescription.h"

namespace KryCapture {

// Interleaved PCM of the description's channels, rate and sample size: 'lpcm' of 32 or 64 bits is
// the inputs' native little-endian float, other 'lpcm' and 'sowt' little-endian signed integers,
// 'twos' big-endian signed integers, 'raw ' unsigned bytes. Any other description (or none) gives a
// description with 0 bytes per frame.
VtRenderLib::AudioStreamBasicDescription
streamDescriptionOf(VtRenderLib::SampleDescriptionHandle const& sound);

} // namespace KryCapture

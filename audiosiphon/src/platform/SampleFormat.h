// The FFmpeg sample format that matches a linear PCM description, shared by the movie and audio-file
// readers so that both accept the same client formats. Pure function; any thread.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

namespace AudioSiphon::platform {

// AV_SAMPLE_FMT_NONE when FFmpeg has none for the description.
AVSampleFormat sampleFormatFor(AudioStreamBasicDescription const& f);

} // namespace AudioSiphon::platform

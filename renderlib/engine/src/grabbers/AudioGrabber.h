// Pulls a project's mixed sound, from its start, in the sample format the exporter asked for: each
// call continues where the previous one ended. One export thread.
#pragma once

#include "moviewriter/AudioTypes.h"

#include <cstdint>

namespace VtRenderLib {

class AudioGrabber {
public:
    virtual ~AudioGrabber() = default;
    virtual AudioStreamBasicDescription outputASBD() = 0;
    // Renders the next frameCount frames into the list; returns frameCount.
    virtual std::uint32_t grabQTAudio(AudioBufferList* bufferList, std::uint32_t frameCount) = 0;
};

} // namespace VtRenderLib

// Whatever hands out the format that audio units made for it must take: the audio clip renderer
// gives its track's format to its effects. Called on the thread that builds the render graph.
#pragma once

#include "engine/audio/CoreAudio.h"

namespace VtRenderLib {

class AudioOutputter {
public:
    virtual ~AudioOutputter() = default;

    virtual AudioStreamBasicDescription outputASBD() const = 0;
};

} // namespace VtRenderLib

// The mixer of audio tracks. Owned by the timeline; const members may be
// called by any thread allowed to read the model.
#pragma once

#include "timeline/Mixer.h"

namespace VtMediaLib {

class AudioMixer : public virtual Mixer {
public:
    ~AudioMixer() override = default;
};

} // namespace VtMediaLib

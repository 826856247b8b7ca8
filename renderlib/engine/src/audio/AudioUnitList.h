// A chain of audio units in order. The units are shared with whoever made them; the chain is wired
// while no render of its units runs.
#pragma once

#include "engine/audio/AudioUnitBase.h"

#include <list>
#include <memory>

namespace VtRenderLib {

class AudioUnitList : public std::list<std::shared_ptr<AudioUnitBase>> {
public:
    // Feeds the first unit from `previous` (or, without one, from the buffer list through its callback)
    // and each later unit from the one before; returns the last unit, `previous` for an empty chain.
    // Throws VtRenderLibException "Couldn't connect AU" or "Couldn't connect callback".
    AudioUnit connectEffects(AudioBufferList* list, std::uint32_t count, AudioUnit previous);
};

} // namespace VtRenderLib

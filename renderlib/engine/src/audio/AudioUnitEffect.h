// An audio unit of the effect type ('aufx'). The default form opens no unit: it serves subclasses that
// supply their own through audioUnit(). Owned like any AudioUnitBase.
#pragma once

#include "engine/audio/AudioUnitBase.h"

namespace VtRenderLib {

class AudioUnitEffect : public AudioUnitBase {
public:
    AudioUnitEffect(FourCharCode subtype, FourCharCode manufacturer)
        : AudioUnitBase(kAudioUnitType_Effect, subtype, manufacturer) {}

protected:
    AudioUnitEffect() = default;
};

} // namespace VtRenderLib

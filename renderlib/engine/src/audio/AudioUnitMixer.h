// An audio unit of the mixer type ('aumx') made by the maker 'appl'; every user asks for the stereo
// mixer. Owned like any AudioUnitBase.
#pragma once

#include "engine/audio/AudioUnitBase.h"

namespace VtRenderLib {

class AudioUnitMixer : public AudioUnitBase {
public:
    explicit AudioUnitMixer(FourCharCode subtype)
        : AudioUnitBase(kAudioUnitType_Mixer, subtype, kAudioUnitManufacturer_Apple) {}
};

} // namespace VtRenderLib

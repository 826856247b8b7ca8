// The stereo mixer ('aumx' 'smxr'): sums its input buses into two output channels, each bus scaled
// by its volume (parameter 0 on the input scope, 1 by default) and the sum by the output volume
// (parameter 0 on the output scope). A one-channel bus feeds both sides. Its bus count is writable;
// unwired buses and buses whose source fails add nothing.
#pragma once

#include "engine/audio/AudioUnitInstance.h"

namespace VtRenderLib {

class StereoMixerUnit : public AudioUnitInstance {
public:
    StereoMixerUnit();

protected:
    OSStatus process(AudioUnitRenderActionFlags* flags, AudioTimeStamp const& timeStamp, std::uint32_t frames,
                     AudioBufferList* output) override;
    bool inputBusCountWritable() const override { return true; }
    bool acceptsFormat(AudioUnitScope scope, AudioUnitElement element,
                       AudioStreamBasicDescription const& format) const override;
};

} // namespace VtRenderLib

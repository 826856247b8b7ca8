// Time-stretch and pitch on libsoundtouch, registered twice: as the format converter 'aufc' 'tmpt'
// that plays its input at a rate (parameter 0; 0.5 lasts twice as long at the same pitch) and as the
// pitch effect 'aufx' 'tmpt'. Both also shift the pitch by parameter 1 (cents) and blend the shifted
// sound with the dry input by parameter 2 (percent). It pulls as much input as it needs to fill each
// slice; its latency is the stretcher's start-up delay.
#pragma once

#include "renderlib/audio/AudioUnitInstance.h"

#include <memory>
#include <vector>

namespace VtRenderLib {

namespace platform {
class SoundTouchStretcher;
}

class TimePitchUnit : public AudioUnitInstance {
public:
    TimePitchUnit();
    ~TimePitchUnit() override;

protected:
    OSStatus process(AudioUnitRenderActionFlags* flags, AudioTimeStamp const& timeStamp, std::uint32_t frames,
                     AudioBufferList* output) override;
    OSStatus didInitialize() override;
    void didReset() override;
    double latencySeconds() const override;

private:
    std::unique_ptr<platform::SoundTouchStretcher> m_stretcher;
    std::vector<std::vector<float>> m_dry;
    double m_inputSampleTime = 0.0;
};

} // namespace VtRenderLib

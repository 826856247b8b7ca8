// Time-stretch and pitch on libsoundtouch, registered twice: as the format converter 'aufc' 'tmpt'
// that plays its input at a rate (parameter 0; 0.5 lasts twice as long at the same pitch) and as the
// pitch effect 'aufx' 'tmpt'. Both also shift the pitch by parameter 1 (cents) and blend the shifted
// sound with the dry input by parameter 2 (percent). It pulls as much input as it needs to fill each
// slice. The converter form has a latency, the stretcher's start-up delay: after a reset its output
// starts with that much silence, which its owner renders and drops to line the sound up with its
// source. The effect form plays in step with its input and has none.
#pragma once

#include "engine/audio/AudioUnitInstance.h"

#include <memory>
#include <vector>

namespace VtRenderLib {

namespace platform {
class SoundTouchStretcher;
}

class TimePitchUnit : public AudioUnitInstance {
public:
    enum class Form { Converter, Effect };
    explicit TimePitchUnit(Form form);
    ~TimePitchUnit() override;

protected:
    OSStatus process(AudioUnitRenderActionFlags* flags, AudioTimeStamp const& timeStamp, std::uint32_t frames,
                     AudioBufferList* output) override;
    OSStatus didInitialize() override;
    void didReset() override;
    double latencySeconds() const override;

private:
    std::uint32_t latencyFrames() const;

    std::unique_ptr<platform::SoundTouchStretcher> m_stretcher;
    std::vector<std::vector<float>> m_dry;
    Form m_form;
    std::uint32_t m_leadingSilence = 0;
    double m_inputSampleTime = 0.0;
};

} // namespace VtRenderLib

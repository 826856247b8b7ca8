// The format converter ('aufc' 'conv'): converts its input format into its output format (sample rate,
// channels, 16- or 32-bit integer or 32-bit float, interleaved or not) with libswresample, pulling
// as much input as each slice needs.
#pragma once

#include "engine/audio/AudioUnitInstance.h"

#include <memory>

namespace VtRenderLib {

namespace platform {
class SampleRateConverter;
}

class FormatConverterUnit : public AudioUnitInstance {
public:
    FormatConverterUnit();
    ~FormatConverterUnit() override;

protected:
    OSStatus process(AudioUnitRenderActionFlags* flags, AudioTimeStamp const& timeStamp, std::uint32_t frames,
                     AudioBufferList* output) override;
    OSStatus didInitialize() override;
    void didReset() override;
    bool acceptsFormat(AudioUnitScope scope, AudioUnitElement element,
                       AudioStreamBasicDescription const& format) const override;

private:
    std::unique_ptr<platform::SampleRateConverter> m_converter;
    double m_inputSampleTime = 0.0;
};

} // namespace VtRenderLib

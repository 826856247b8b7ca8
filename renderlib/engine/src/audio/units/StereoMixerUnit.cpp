/*
 * Mixes by accumulation: process clears the output, adds each wired input bus at its own volume,
 * then scales the finished sum once by the output volume. acceptsFormat limits the channel counts
 * to what process can handle, so the two belong together.
 */
#include "engine/audio/units/StereoMixerUnit.h"

namespace VtRenderLib {

StereoMixerUnit::StereoMixerUnit() : AudioUnitInstance(1, 1) {
    declareParameter(kAudioUnitScope_Input, kStereoMixerParam_Volume, 1.0f);
    declareParameter(kAudioUnitScope_Output, kStereoMixerParam_Volume, 1.0f);
}

bool StereoMixerUnit::acceptsFormat(AudioUnitScope scope, AudioUnitElement element,
                                    AudioStreamBasicDescription const& format) const {
    if (!AudioUnitInstance::acceptsFormat(scope, element, format))
        return false;
    // process writes output channels 0 and 1 without checking, so the output must have exactly
    // two; inputs may have one or two.
    return scope == kAudioUnitScope_Input ? format.mChannelsPerFrame <= 2 : format.mChannelsPerFrame == 2;
}

OSStatus StereoMixerUnit::process(AudioUnitRenderActionFlags*, AudioTimeStamp const& timeStamp,
                                  std::uint32_t frames, AudioBufferList* output) {
    zeroOutput(output, frames);
    float* left = channelData(output, 0);
    float* right = channelData(output, 1);
    for (std::uint32_t bus = 0; bus < inputBusCount(); ++bus) {
        if (!inputIsWired(bus))
            continue;
        OSStatus status = noErr;
        AudioBufferList* in = pullInput(bus, timeStamp, frames, &status);
        // A failed pull skips only this bus; its status is dropped and the rest of the mix still
        // plays.
        if (!in)
            continue;
        float const volume = parameter(kStereoMixerParam_Volume, kAudioUnitScope_Input, bus);
        float const* l = channelData(in, 0);
        float const* r = in->mNumberBuffers > 1 ? channelData(in, 1) : l;
        for (std::uint32_t i = 0; i < frames; ++i) {
            left[i] += volume * l[i];
            right[i] += volume * r[i];
        }
    }
    float const master = parameter(kStereoMixerParam_Volume, kAudioUnitScope_Output, 0);
    // At volume 1 the sum would not change, so the second pass is skipped. Nothing is clipped: two
    // full-scale buses at volume 1 add up to 2.0.
    if (master != 1.0f) {
        for (std::uint32_t i = 0; i < frames; ++i) {
            left[i] *= master;
            right[i] *= master;
        }
    }
    return noErr;
}

} // namespace VtRenderLib

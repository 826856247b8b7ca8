// The scheduled-slice player ('augn' 'sspl'): plays buffers scheduled on it (property 3300, one
// ScheduledAudioSlice each, which the scheduler keeps alive until it is marked complete) at their sample
// times, counted from its start time (property 3301; 0 until set). Silence where nothing is scheduled.
// Slices are non-interleaved float in the unit's output format.
#pragma once

#include "engine/audio/AudioUnitInstance.h"

#include <list>

namespace VtRenderLib {

class ScheduledSoundPlayerUnit : public AudioUnitInstance {
public:
    ScheduledSoundPlayerUnit();

    OSStatus getPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             std::uint32_t* size, bool* writable) override;
    OSStatus setProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         void const* data, std::uint32_t size) override;

protected:
    OSStatus process(AudioUnitRenderActionFlags* flags, AudioTimeStamp const& timeStamp, std::uint32_t frames,
                     AudioBufferList* output) override;
    void didReset() override { m_slices.clear(); }

private:
    std::list<ScheduledAudioSlice*> m_slices;
    double m_startSampleTime = 0.0;
};

} // namespace VtRenderLib

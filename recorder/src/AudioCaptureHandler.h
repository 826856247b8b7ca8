// A capture handler fed blocks of audio by audio inputs, as bytes or as samples with their timing.
// Events come from the inputs' write threads.
#pragma once

#include "moviewriter/SampleDescription.h"
#include "recorder/CaptureHandler.h"

#include <cstdint>

namespace KryCapture {

class AudioInput;
class AudioLevelContainer;

class AudioCaptureHandler : public virtual CaptureHandler {
public:
    ~AudioCaptureHandler() override = default;
    virtual void addInput(AudioInput* input) = 0;
    virtual void audioEvent(AudioInput* input, void const* bytes, uint32_t length,
                            VtRenderLib::SampleDescriptionHandle const& soundDescription) = 0;
    virtual void audioEvent(AudioInput* input, int16_t const* samples, uint32_t count, int32_t* timing,
                            int32_t first, int32_t second,
                            VtRenderLib::SampleDescriptionHandle const& soundDescription) = 0;
    virtual void setLevelContainer(AudioLevelContainer*) {}
    virtual AudioLevelContainer* getLevelContainer() { return nullptr; }
};

} // namespace KryCapture

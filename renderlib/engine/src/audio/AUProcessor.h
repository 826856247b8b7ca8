// Opens one audio unit from a found component and drives it directly: slice size, formats, an input
// callback and renders into a caller's buffers. Owns and closes the unit. One thread at a time.
#pragma once

#include "engine/audio/AudioComponentRegistry.h"

namespace VtRenderLib {

class AUProcessor {
public:
    // Throws the open status (an OSStatus) when the component cannot be opened.
    explicit AUProcessor(Component component);
    ~AUProcessor();
    AUProcessor(AUProcessor const&) = delete;
    AUProcessor& operator=(AUProcessor const&) = delete;

    AudioUnit AU() const { return m_unit; }
    OSStatus setMaxFramesPerRender(std::uint32_t frames);
    OSStatus initialize(AudioStreamBasicDescription const& input, AudioStreamBasicDescription const& output);
    OSStatus establishInputCallback(AURenderCallback callback, void* reference);
    // Renders `frames` frames into the list, which may also hold the unit's input.
    OSStatus render(AudioBufferList* list, std::uint32_t frames);

private:
    AudioUnit m_unit = nullptr;
    double m_sampleTime = 0.0;
};

} // namespace VtRenderLib

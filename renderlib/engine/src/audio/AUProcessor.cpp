/*
 * Drives one audio unit through its life: open, set the slice size, initialize with both formats,
 * render, close. Setting the slice size leaves the unit uninitialized, so initialize has to follow
 * it before the next render.
 */
#include "engine/audio/AUProcessor.h"

namespace VtRenderLib {

AUProcessor::AUProcessor(Component component) {
    OSStatus const status = OpenAComponent(component, &m_unit);
    // A throw from here skips the destructor, so CloseComponent is not called. The thrown value is
    // a bare OSStatus, which a handler for std::exception does not catch.
    if (status != noErr)
        throw status;
    if (!m_unit)
        throw OSStatus(kAudioUnitErr_FailedInitialization);
}

AUProcessor::~AUProcessor() {
    CloseComponent(m_unit);
}

OSStatus AUProcessor::setMaxFramesPerRender(std::uint32_t frames) {
    AudioUnitUninitialize(m_unit);
    return AudioUnitSetProperty(m_unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0,
                                &frames, sizeof frames);
}

OSStatus AUProcessor::initialize(AudioStreamBasicDescription const& input,
                                 AudioStreamBasicDescription const& output) {
    // Stream formats are set while the unit is uninitialized; if one is refused, the unit stays
    // that way and the sample time keeps its old value.
    AudioUnitUninitialize(m_unit);
    if (OSStatus const s = AudioUnitSetProperty(m_unit, kAudioUnitProperty_StreamFormat,
                                                kAudioUnitScope_Input, 0, &input, sizeof input))
        return s;
    if (OSStatus const s = AudioUnitSetProperty(m_unit, kAudioUnitProperty_StreamFormat,
                                                kAudioUnitScope_Output, 0, &output, sizeof output))
        return s;
    m_sampleTime = 0.0;
    return AudioUnitInitialize(m_unit);
}

OSStatus AUProcessor::establishInputCallback(AURenderCallback callback, void* reference) {
    AURenderCallbackStruct const wiring{callback, reference};
    return AudioUnitSetProperty(m_unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0,
                                &wiring, sizeof wiring);
}

OSStatus AUProcessor::render(AudioBufferList* list, std::uint32_t frames) {
    AudioTimeStamp stamp{};
    stamp.mSampleTime = m_sampleTime;
    stamp.mFlags = kAudioTimeStampSampleTimeValid;
    AudioUnitRenderActionFlags flags = 0;
    OSStatus const status = AudioUnitRender(m_unit, &flags, &stamp, 0, frames, list);
    // Each render starts where the last one ended: after initialize, two renders of 512 frames are
    // stamped 0 and 512. The time advances even when the render fails.
    m_sampleTime += frames;
    return status;
}

} // namespace VtRenderLib

/*
 * Turns the C-style audio-unit calls into method calls on the unit behind the handle, keeping no
 * state of its own. Each call tests the handle first and otherwise hands back the unit's own
 * status unchanged. A null unit gives paramErr from the property and parameter calls, but -10867
 * from initialize, uninitialize, reset and render.
 */
#include "engine/audio/CoreAudio.h"

#include "engine/audio/AudioUnitInstance.h"

namespace VtRenderLib {

namespace {
// Equal to kAudioUnitErr_Uninitialized, so the status alone does not tell a null unit from that
// error.
constexpr OSStatus kInvalidUnit = -10867;
} // namespace

OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                                  AudioUnitElement element, std::uint32_t* outDataSize, bool* outWritable) {
    return unit ? unit->getPropertyInfo(id, scope, element, outDataSize, outWritable) : paramErr;
}

OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                              AudioUnitElement element, void* outData, std::uint32_t* ioDataSize) {
    return unit ? unit->getProperty(id, scope, element, outData, ioDataSize) : paramErr;
}

OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                              AudioUnitElement element, void const* inData, std::uint32_t inDataSize) {
    return unit ? unit->setProperty(id, scope, element, inData, inDataSize) : paramErr;
}

OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* outValue) {
    return unit ? unit->getParameter(id, scope, element, outValue) : paramErr;
}

// The buffer offset is dropped: the value reaches the unit during this call, not at a later frame
// of the slice.
OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value, std::uint32_t) {
    return unit ? unit->setParameter(id, scope, element, value) : paramErr;
}

// The first two arguments are ignored, so the unit is not told who made the change.
OSStatus AUParameterSet(void*, void*, AudioUnitParameter const* parameter, AudioUnitParameterValue value,
                        std::uint32_t bufferOffset) {
    if (!parameter || !parameter->mAudioUnit)
        return paramErr;
    OSStatus const status =
        AudioUnitSetParameter(parameter->mAudioUnit, parameter->mParameterID, parameter->mScope,
                              parameter->mElement, value, bufferOffset);
    // Listeners hear of a value only after the unit accepted it, and they get it as passed in, not
    // read back.
    if (status == noErr)
        parameter->mAudioUnit->notifyParameterListeners(*parameter, value);
    return status;
}

OSStatus AudioUnitInitialize(AudioUnit unit) {
    return unit ? unit->initialize() : kInvalidUnit;
}

OSStatus AudioUnitUninitialize(AudioUnit unit) {
    return unit ? unit->uninitialize() : kInvalidUnit;
}

OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element) {
    return unit ? unit->reset(scope, element) : kInvalidUnit;
}

// Only the unit is tested here; flags, time stamp, bus, frame count and list reach its render() as
// given.
OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* ioActionFlags,
                         AudioTimeStamp const* inTimeStamp, std::uint32_t inOutputBusNumber,
                         std::uint32_t inNumberFrames, AudioBufferList* ioData) {
    return unit ? unit->render(ioActionFlags, inTimeStamp, inOutputBusNumber, inNumberFrames, ioData)
                : kInvalidUnit;
}

} // namespace VtRenderLib

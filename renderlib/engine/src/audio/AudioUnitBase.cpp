/*
 * Turns typed calls into property reads and writes on one audio unit, taken through the virtual
 * audioUnit() so that a subclass can supply its own. Input comes either from another unit, through
 * connectToAU, or from connectToCallback, which makes renderCallback the source of the bus; that
 * casts the reference pointer back to the object and calls audioUnitInputProc. Formats, bus counts
 * and slice size belong before initialize, because AudioUnitInstance refuses to change them while
 * it is initialised.
 */
#include "engine/audio/AudioUnitBase.h"

#include "engine/audio/AudioComponentRegistry.h"
#include "rendering/core/VtRenderLibException.h"
#include "vtlog/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace VtRenderLib {

// The unique_ptr calls this only for a non-null unit, so the null status of CloseComponent does
// not arise here.
void AudioUnitBase::UnitCloser::operator()(AudioUnitInstance* unit) const {
    CloseComponent(unit);
}

// Leaves m_unit empty, so audioUnit() returns null unless the subclass overrides it.
AudioUnitBase::AudioUnitBase() = default;

AudioUnitBase::AudioUnitBase(FourCharCode type, FourCharCode subtype, FourCharCode manufacturer)
    : m_componentType(type), m_componentSubType(subtype) {
    // Zero flags and mask leave the flags out of the search, and the first registered match is
    // taken.
    ComponentDescription const description{type, subtype, manufacturer, 0, 0};
    Component const component = FindNextComponent(nullptr, &description);
    if (!component)
        throw VtRenderLibException("AudioUnitBase: Couldn't find specified Audio Unit");
    AudioUnit unit = nullptr;
    OSStatus const status = OpenAComponent(component, &unit);
    // Takes ownership before the status is checked. When the constructor throws below, the already
    // built m_unit member is still destroyed and closes whatever was opened.
    m_unit.reset(unit);
    if (status != noErr || !unit)
        throw VtRenderLibException("AudioUnitBase: Couldn't create Audio Unit instance");
}

AudioUnitBase::~AudioUnitBase() = default;

AudioUnit AudioUnitBase::audioUnit() const {
    return m_unit.get();
}

OSStatus AudioUnitBase::getInputStreamFormat(AudioStreamBasicDescription& format, std::uint32_t element) {
    // The size goes in as the room available and comes back as the bytes written;
    // AudioUnitInstance refuses a read with too little room.
    std::uint32_t size = sizeof format;
    return AudioUnitGetProperty(audioUnit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, element,
                                &format, &size);
}

OSStatus AudioUnitBase::getOutputStreamFormat(AudioStreamBasicDescription& format, std::uint32_t element) {
    std::uint32_t size = sizeof format;
    return AudioUnitGetProperty(audioUnit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, element,
                                &format, &size);
}

OSStatus AudioUnitBase::setInputStreamFormat(AudioStreamBasicDescription const& format,
                                             std::uint32_t element) {
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, element,
                                &format, sizeof format);
}

OSStatus AudioUnitBase::setOutputStreamFormat(AudioStreamBasicDescription const& format,
                                              std::uint32_t element) {
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, element,
                                &format, sizeof format);
}

// Writable only if the query itself succeeds, so an unknown bus or an unsupported property reads
// as false and not as an error.
bool AudioUnitBase::channelLayoutIsWritable(AudioUnitScope scope, std::uint32_t element) {
    std::uint32_t size = 0;
    bool writable = false;
    return AudioUnitGetPropertyInfo(audioUnit(), kAudioUnitProperty_AudioChannelLayout, scope, element, &size,
                                    &writable) == noErr &&
           writable;
}

bool AudioUnitBase::inputChannelLayoutIsWritable(std::uint32_t element) {
    return channelLayoutIsWritable(kAudioUnitScope_Input, element);
}

bool AudioUnitBase::outputChannelLayoutIsWritable(std::uint32_t element) {
    return channelLayoutIsWritable(kAudioUnitScope_Output, element);
}

OSStatus AudioUnitBase::initialize() {
    // The status of the reset is dropped; only the initialisation decides the result.
    AudioUnitReset(audioUnit(), kAudioUnitScope_Global, 0);
    return AudioUnitInitialize(audioUnit());
}

// A static function, because the unit stores a plain function pointer. The reference pointer must
// be the AudioUnitBase that connectToCallback registered, and the virtual call then reaches the
// subclass's version.
OSStatus AudioUnitBase::renderCallback(void* refCon, AudioUnitRenderActionFlags* flags,
                                       AudioTimeStamp const* timeStamp, std::uint32_t bus,
                                       std::uint32_t frames, AudioBufferList* list) {
    return static_cast<AudioUnitBase*>(refCon)->audioUnitInputProc(flags, timeStamp, bus, frames, list);
}

OSStatus AudioUnitBase::audioUnitInputProc(AudioUnitRenderActionFlags*, AudioTimeStamp const*,
                                           std::uint32_t bus, std::uint32_t, AudioBufferList* list) {
    AudioBufferList const* recorded = m_busBuffers[bus];
    // Without a recorded list the call still succeeds and leaves the unit's buffers as they were
    // passed in.
    if (!recorded) {
        VtLog::warn(static_cast<void const*>(this), ": audioUnitInputProc: NULL input bufferlist");
        return noErr;
    }
    // Only pointers and byte sizes are handed over, no samples are copied, so the recorded memory
    // must stay valid while the unit reads it. The smaller buffer count bounds the loop. The sizes
    // are those of the recorded list, not of the frames asked for; pullInput fills a shortfall
    // with silence.
    for (std::uint32_t i = 0; i < list->mNumberBuffers && i < recorded->mNumberBuffers; ++i) {
        list->mBuffers[i].mData = recorded->mBuffers[i].mData;
        list->mBuffers[i].mDataByteSize = recorded->mBuffers[i].mDataByteSize;
    }
    return noErr;
}

// Asks for the size first because a layout's length depends on its channel count, then reads into
// a block of that length. If the size query or the allocation fails, the outputs are untouched.
// Once the block exists it belongs to the caller even when the final read returns an error, so it
// must be freed in that case too.
OSStatus AudioUnitBase::channelLayout(AudioUnitScope scope, AudioChannelLayout** layout, std::uint32_t* size,
                                      std::uint32_t element) {
    std::uint32_t bytes = 0;
    bool writable = false;
    OSStatus const info = AudioUnitGetPropertyInfo(audioUnit(), kAudioUnitProperty_AudioChannelLayout, scope,
                                                   element, &bytes, &writable);
    if (info != noErr)
        return info;
    auto* block = static_cast<AudioChannelLayout*>(std::calloc(1, bytes));
    if (!block)
        return memFullErr;
    *layout = block;
    *size = bytes;
    return AudioUnitGetProperty(audioUnit(), kAudioUnitProperty_AudioChannelLayout, scope, element, block,
                                size);
}

OSStatus AudioUnitBase::getInputChannelLayout(AudioChannelLayout** layout, std::uint32_t* size,
                                              std::uint32_t element) {
    return channelLayout(kAudioUnitScope_Input, layout, size, element);
}

OSStatus AudioUnitBase::getOutputChannelLayout(AudioChannelLayout** layout, std::uint32_t* size,
                                               std::uint32_t element) {
    return channelLayout(kAudioUnitScope_Output, layout, size, element);
}

OSStatus AudioUnitBase::setInputChannelLayout(AudioChannelLayout const* layout, std::uint32_t element) {
    if (!layout)
        return paramErr;
    // The size is worked out from the description count because the layout has a variable length:
    // two descriptions give 12 + 40 = 52 bytes, and a layout with none is 12 bytes, the least
    // AudioUnitInstance accepts.
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_AudioChannelLayout, kAudioUnitScope_Input,
                                element, layout, 12 + 20 * layout->mNumberChannelDescriptions);
}

OSStatus AudioUnitBase::setOutputChannelLayout(AudioChannelLayout const* layout, std::uint32_t element) {
    if (!layout)
        return paramErr;
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_AudioChannelLayout, kAudioUnitScope_Output,
                                element, layout, 12 + 20 * layout->mNumberChannelDescriptions);
}

OSStatus AudioUnitBase::getInputBusCount(std::uint32_t& count) {
    // Four bytes is the size of the 32-bit count, and AudioUnitInstance refuses to write into
    // less.
    std::uint32_t size = 4;
    return AudioUnitGetProperty(audioUnit(), kAudioUnitProperty_ElementCount, kAudioUnitScope_Input, 0,
                                &count, &size);
}

OSStatus AudioUnitBase::getOutputBusCount(std::uint32_t& count) {
    std::uint32_t size = 4;
    return AudioUnitGetProperty(audioUnit(), kAudioUnitProperty_ElementCount, kAudioUnitScope_Output, 0,
                                &count, &size);
}

// May be refused: AudioUnitInstance takes a new input count only if the unit allows it and is not
// initialised. A count equal to the present one succeeds in either case.
OSStatus AudioUnitBase::setInputBusCount(std::uint32_t count) {
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_ElementCount, kAudioUnitScope_Input, 0,
                                &count, 4);
}

// AudioUnitInstance keeps its output count fixed, so there only the count it already has succeeds.
OSStatus AudioUnitBase::setOutputBusCount(std::uint32_t count) {
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_ElementCount, kAudioUnitScope_Output, 0,
                                &count, 4);
}

OSStatus AudioUnitBase::getMaxFramesPerSlice(std::uint32_t& frames) {
    std::uint32_t size = 4;
    return AudioUnitGetProperty(audioUnit(), kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global,
                                0, &frames, &size);
}

// Must come before initialisation, since AudioUnitInstance sizes its buffers from this value then;
// it also refuses 0.
OSStatus AudioUnitBase::setMaxFramesPerSlice(std::uint32_t frames) {
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global,
                                0, &frames, 4);
}

OSStatus AudioUnitBase::getLatency(double& seconds) {
    // Latency and tail time are doubles in seconds, hence eight bytes.
    std::uint32_t size = 8;
    return AudioUnitGetProperty(audioUnit(), kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, &seconds,
                                &size);
}

OSStatus AudioUnitBase::getTailTime(double& seconds) {
    std::uint32_t size = 8;
    return AudioUnitGetProperty(audioUnit(), kAudioUnitProperty_TailTime, kAudioUnitScope_Global, 0, &seconds,
                                &size);
}

OSStatus AudioUnitBase::connectToAU(AudioUnit source, std::uint32_t sourceOutput,
                                    std::uint32_t destinationInput) {
    // The input number is given twice, in the connection and as the element, and AudioUnitInstance
    // rejects the property when they differ. The source is held as a plain pointer, so it must
    // outlive the connection or be disconnected first.
    AudioUnitConnection const connection{source, sourceOutput, destinationInput};
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input,
                                destinationInput, &connection, sizeof connection);
}

OSStatus AudioUnitBase::connectToCallback(std::uint32_t bus) {
    // The unit keeps this object's address, so the object must outlive the wiring.
    AURenderCallbackStruct const callback{&AudioUnitBase::renderCallback, this};
    return AudioUnitSetProperty(audioUnit(), kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, bus,
                                &callback, sizeof callback);
}

OSStatus AudioUnitBase::connectToCallback(AudioBufferList* list, std::uint32_t, std::uint32_t bus) {
    // The list is recorded before the bus is routed, so the first callback already finds it. A
    // second call for the same bus replaces the list.
    m_busBuffers[bus] = list;
    return connectToCallback(bus);
}

OSStatus AudioUnitBase::reset() {
    return AudioUnitReset(audioUnit(), kAudioUnitScope_Global, 0);
}

OSStatus AudioUnitBase::uninitialize() {
    return AudioUnitUninitialize(audioUnit());
}

OSStatus AudioUnitBase::setParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                     float value) {
    // The address of a parameter is the unit, its id, its scope and its element together; the last
    // argument of the call below is a buffer offset of zero frames, so the change is not delayed.
    AudioUnitParameter const parameter{audioUnit(), id, scope, element};
    return AUParameterSet(nullptr, nullptr, &parameter, value, 0);
}

OSStatus AudioUnitBase::resetWithSampleRate(double sampleRate, std::uint32_t maxFrames) {
    // With nothing changed, clearing the unit's running state is enough and it keeps its
    // initialisation. Both remembered values start at 0, so a first call with a real rate takes
    // the full path below.
    if (sampleRate == m_sampleRate && maxFrames == m_maxFrames) {
        AudioUnitReset(audioUnit(), kAudioUnitScope_Global, 0);
        return noErr;
    }
    // Has to come first: an initialised AudioUnitInstance answers changes of format or slice size
    // with an error.
    if (AudioUnitUninitialize(audioUnit()) != noErr)
        throw VtRenderLibException("resetWithSampleRate: Unable to uninitialize AU");
    if (sampleRate != m_sampleRate) {
        m_sampleRate = sampleRate;
        m_inputFormat.mSampleRate = sampleRate;
        m_outputFormat.mSampleRate = sampleRate;
        if (setInputStreamFormat(m_inputFormat, 0) != noErr)
            throw VtRenderLibException("resetWithSampleRate: Unable to set input stream format on AU");
        if (setOutputStreamFormat(m_outputFormat, 0) != noErr)
            throw VtRenderLibException("resetWithSampleRate: Unable to set output stream format on AU");
    }
    // A refused slice size is logged and the initialisation still goes ahead, unlike a refused
    // format, which throws.
    if (maxFrames != m_maxFrames) {
        m_maxFrames = maxFrames;
        if (OSStatus const status = setMaxFramesPerSlice(maxFrames))
            VtLog::error("resetWithSampleRate(", static_cast<void const*>(this),
                         "): Unable to set max render frames on AU (err=", static_cast<int>(status), ")");
    }
    // Brings the unit back after the changes; a failure is returned to the caller and leaves the
    // unit uninitialised.
    if (OSStatus const status = AudioUnitInitialize(audioUnit())) {
        VtLog::error("resetWithSampleRate(", static_cast<void const*>(this), "): Unable to initialize AU");
        return status;
    }
    return noErr;
}

} // namespace VtRenderLib

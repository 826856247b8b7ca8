// Holds one audio unit: finds it by component description in our registry and opens it, closes it when
// destroyed, and turns the property interface into named operations (formats, channel layouts, bus
// counts, slice size, latency, tail time, parameters, connections, per-bus input callbacks). Property
// operations return the unit's status and never throw. Owned through a shared or plain owning pointer;
// configured while no render of the unit can run; audioUnitInputProc runs on the rendering thread.
#pragma once

#include "engine/audio/CoreAudio.h"

#include <cstdint>
#include <map>
#include <memory>

namespace VtRenderLib {

class AudioUnitBase {
public:
    // Throws VtRenderLibException "AudioUnitBase: Couldn't find specified Audio Unit" when no registered
    // unit matches, "AudioUnitBase: Couldn't create Audio Unit instance" when it cannot be opened.
    AudioUnitBase(FourCharCode type, FourCharCode subtype, FourCharCode manufacturer);
    virtual ~AudioUnitBase();
    AudioUnitBase(AudioUnitBase const&) = delete;
    AudioUnitBase& operator=(AudioUnitBase const&) = delete;

    virtual OSStatus getInputStreamFormat(AudioStreamBasicDescription& format, std::uint32_t element);
    virtual OSStatus getOutputStreamFormat(AudioStreamBasicDescription& format, std::uint32_t element);
    virtual OSStatus setInputStreamFormat(AudioStreamBasicDescription const& format, std::uint32_t element);
    virtual OSStatus setOutputStreamFormat(AudioStreamBasicDescription const& format, std::uint32_t element);
    virtual bool inputChannelLayoutIsWritable(std::uint32_t element);
    virtual bool outputChannelLayoutIsWritable(std::uint32_t element);
    // Resets the unit (global scope) and initialises it; the status of the initialisation.
    virtual OSStatus initialize();
    // The input callback of a bus wired with connectToCallback: points the unit's buffers at the list
    // recorded for the bus. Subclasses pull their audio from elsewhere.
    virtual OSStatus audioUnitInputProc(AudioUnitRenderActionFlags* flags, AudioTimeStamp const* timeStamp,
                                        std::uint32_t bus, std::uint32_t frames, AudioBufferList* list);
    virtual AudioUnit audioUnit() const;

    // The layout getters hand back a zero-filled malloc'ed block the caller frees with free().
    OSStatus getInputChannelLayout(AudioChannelLayout** layout, std::uint32_t* size, std::uint32_t element);
    OSStatus getOutputChannelLayout(AudioChannelLayout** layout, std::uint32_t* size, std::uint32_t element);
    // The layout's size is 12 + 20 × its number of channel descriptions.
    OSStatus setInputChannelLayout(AudioChannelLayout const* layout, std::uint32_t element);
    OSStatus setOutputChannelLayout(AudioChannelLayout const* layout, std::uint32_t element);
    OSStatus getInputBusCount(std::uint32_t& count);
    OSStatus getOutputBusCount(std::uint32_t& count);
    OSStatus setInputBusCount(std::uint32_t count);
    OSStatus setOutputBusCount(std::uint32_t count);
    OSStatus getMaxFramesPerSlice(std::uint32_t& frames);
    OSStatus setMaxFramesPerSlice(std::uint32_t frames);
    OSStatus getLatency(double& seconds);
    OSStatus getTailTime(double& seconds);

    OSStatus connectToAU(AudioUnit source, std::uint32_t sourceOutput, std::uint32_t destinationInput);
    // Routes the input bus to audioUnitInputProc.
    OSStatus connectToCallback(std::uint32_t bus);
    // Records the list for the bus (not owned; it must outlive the wiring), then routes the bus.
    OSStatus connectToCallback(AudioBufferList* list, std::uint32_t count, std::uint32_t bus);

    OSStatus reset();
    OSStatus uninitialize();
    // Through AUParameterSet, so that the unit's parameter listeners hear of the change.
    OSStatus setParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          float value);

    // Reconfigures an opened unit for a sample rate and slice size; 0 or the initialisation's status.
    // Throws VtRenderLibException when the unit cannot be uninitialised or take the formats.
    OSStatus resetWithSampleRate(double sampleRate, std::uint32_t maxFrames);

    FourCharCode componentType() const { return m_componentType; }
    FourCharCode componentSubType() const { return m_componentSubType; }

protected:
    // Opens no unit: for subclasses that supply their own through audioUnit().
    AudioUnitBase();

private:
    static OSStatus renderCallback(void* refCon, AudioUnitRenderActionFlags* flags,
                                   AudioTimeStamp const* timeStamp, std::uint32_t bus, std::uint32_t frames,
                                   AudioBufferList* list);
    OSStatus channelLayout(AudioUnitScope scope, AudioChannelLayout** layout, std::uint32_t* size,
                           std::uint32_t element);
    bool channelLayoutIsWritable(AudioUnitScope scope, std::uint32_t element);

    struct UnitCloser {
        void operator()(AudioUnitInstance* unit) const;
    };

    FourCharCode m_componentType = 0;
    FourCharCode m_componentSubType = 0;
    std::unique_ptr<AudioUnitInstance, UnitCloser> m_unit;
    std::map<std::uint32_t, AudioBufferList*> m_busBuffers;
    AudioStreamBasicDescription m_inputFormat{};
    AudioStreamBasicDescription m_outputFormat{};
    double m_sampleRate = 0.0;
    std::uint32_t m_maxFrames = 0;
};

} // namespace VtRenderLib

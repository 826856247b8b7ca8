// The base of our own audio units: the DSP classes that stand behind the audio-unit calls of
// CoreAudio.h. It keeps what every unit has (input and output buses with their formats, channel
// layouts and wiring, the slice size, parameters, the initialised state) and answers the common
// properties; a unit adds its processing and its own properties. Made by the component registry and
// owned by whoever opened it; configured while uninitialised, rendered by one thread at a time.
#pragma once

#include "engine/audio/CoreAudio.h"

#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace VtRenderLib {

class AudioUnitInstance {
public:
    using ParameterListener = std::function<void(AudioUnitParameter const&, AudioUnitParameterValue)>;

    virtual ~AudioUnitInstance();
    AudioUnitInstance(AudioUnitInstance const&) = delete;
    AudioUnitInstance& operator=(AudioUnitInstance const&) = delete;

    virtual OSStatus getPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     std::uint32_t* size, bool* writable);
    virtual OSStatus getProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 void* data, std::uint32_t* size);
    virtual OSStatus setProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 void const* data, std::uint32_t size);

    OSStatus getParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue* value) const;
    OSStatus setParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue value);
    void addParameterListener(ParameterListener listener);
    void notifyParameterListeners(AudioUnitParameter const& parameter, AudioUnitParameterValue value);

    OSStatus initialize();
    OSStatus uninitialize();
    OSStatus reset(AudioUnitScope scope, AudioUnitElement element);
    OSStatus render(AudioUnitRenderActionFlags* flags, AudioTimeStamp const* timeStamp,
                    std::uint32_t outputBus, std::uint32_t frames, AudioBufferList* list);

    bool isInitialized() const { return m_initialized; }
    std::uint32_t maxFramesPerSlice() const { return m_maxFrames; }
    std::uint32_t inputBusCount() const { return static_cast<std::uint32_t>(m_inputs.size()); }
    AudioStreamBasicDescription const& inputFormat(std::uint32_t bus) const {
        return m_inputs.at(bus).format;
    }
    AudioStreamBasicDescription const& outputFormat(std::uint32_t bus) const {
        return m_outputs.at(bus).format;
    }

    // 44100 Hz, two channels, 32-bit float, non-interleaved: every bus starts in this format.
    static AudioStreamBasicDescription canonicalFormat(std::uint32_t channels = 2,
                                                       double sampleRate = 44100.0);

protected:
    AudioUnitInstance(std::uint32_t inputBuses, std::uint32_t outputBuses);

    // --- what a unit supplies ---
    // Writes `frames` frames into the output list (sized and pointed at storage by render()).
    virtual OSStatus process(AudioUnitRenderActionFlags* flags, AudioTimeStamp const& timeStamp,
                             std::uint32_t frames, AudioBufferList* output) = 0;
    // Prepares the unit's own state for the configured formats and slice size.
    virtual OSStatus didInitialize() { return noErr; }
    virtual void didReset() {}
    virtual bool acceptsFormat(AudioUnitScope scope, AudioUnitElement element,
                               AudioStreamBasicDescription const& format) const;
    virtual bool inputBusCountWritable() const { return false; }
    virtual double latencySeconds() const { return 0.0; }
    virtual double tailSeconds() const { return 0.0; }
    // Told after a parameter took a new value.
    virtual void parameterChanged(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue value) {}

    // A parameter of the scope with its value before any set; per element on the input scope.
    void declareParameter(AudioUnitScope scope, AudioUnitParameterID id, AudioUnitParameterValue initial);
    AudioUnitParameterValue parameter(AudioUnitParameterID id, AudioUnitScope scope = kAudioUnitScope_Global,
                                      AudioUnitElement element = 0) const;

    // Fills the bus's own input buffers with `frames` frames from its connection or callback and returns
    // the list to read them from (its pointers may have been redirected by a callback); null with the
    // status when the bus is unwired or its source fails.
    AudioBufferList* pullInput(std::uint32_t bus, AudioTimeStamp const& timeStamp, std::uint32_t frames,
                               OSStatus* status);
    bool inputIsWired(std::uint32_t bus) const;

    static float* channelData(AudioBufferList* list, std::uint32_t channel) {
        return static_cast<float*>(list->mBuffers[channel].mData);
    }
    static void zeroOutput(AudioBufferList* list, std::uint32_t frames);

private:
    struct Bus {
        AudioStreamBasicDescription format;
        std::vector<unsigned char> layout;
        AudioUnitConnection connection{};
        AURenderCallbackStruct callback{};
        AudioBufferList* buffers = nullptr;
        std::vector<void*> storage;
    };

    OSStatus setStreamFormat(AudioUnitScope scope, AudioUnitElement element, void const* data,
                             std::uint32_t size);
    OSStatus setBusCount(AudioUnitScope scope, std::uint32_t count);
    Bus* bus(AudioUnitScope scope, AudioUnitElement element);
    void allocateInputBuffers();
    void releaseInputBuffers();
    std::vector<unsigned char> defaultLayout(AudioStreamBasicDescription const& format) const;

    std::vector<Bus> m_inputs;
    std::vector<Bus> m_outputs;
    std::vector<std::vector<void*>> m_outputStorage;
    AudioBufferList* m_outputBuffers = nullptr;
    std::uint32_t m_maxFrames = 1156;
    bool m_initialized = false;
    std::map<std::pair<AudioUnitScope, AudioUnitParameterID>, AudioUnitParameterValue> m_declared;
    std::map<std::tuple<AudioUnitScope, AudioUnitElement, AudioUnitParameterID>, AudioUnitParameterValue>
        m_values;
    std::vector<ParameterListener> m_listeners;
};

} // namespace VtRenderLib

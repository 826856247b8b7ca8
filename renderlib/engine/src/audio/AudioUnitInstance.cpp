/*
 * Implements the common part of an audio unit: buses with formats and layouts, properties,
 * parameters, and pull-driven rendering. A caller sets properties, then initialize allocates
 * buffers from the formats and slice size and runs didInitialize; from then on render checks the
 * request and passes it to process. Input is fetched with pullInput, which asks the connected unit
 * or the callback of a bus and returns a list of exactly the requested length. Changes that would
 * make the buffers wrong are refused until uninitialize.
 */
#include "engine/audio/AudioUnitInstance.h"

#include "audiosiphon/AudioBufferListUtil.h"

#include <cstring>

namespace VtRenderLib {

namespace {

constexpr OSStatus kAudioUnitErr_Initialized = -10849;

// A larger size is accepted and only the first sizeof(T) bytes are used. The copy avoids any
// demand on the alignment of the caller's data.
template <class T> OSStatus readValue(void const* data, std::uint32_t size, T* out) {
    if (!data || size < sizeof(T))
        return kAudioUnitErr_InvalidPropertyValue;
    std::memcpy(out, data, sizeof(T));
    return noErr;
}

// The size is in and out: room on entry, bytes written on return. On failure neither it nor the
// data is touched.
template <class T> OSStatus writeValue(T const& value, void* data, std::uint32_t* size) {
    if (!data || !size || *size < sizeof(T))
        return kAudioUnitErr_InvalidPropertyValue;
    std::memcpy(data, &value, sizeof(T));
    *size = sizeof(T);
    return noErr;
}

void freeList(AudioBufferList** list) {
    if (*list)
        AudioSiphon::cleanupAudioBufferList(list);
}

// Compares every byte, so a difference in any field, reserved ones included, counts as a new
// format.
bool sameFormat(AudioStreamBasicDescription const& a, AudioStreamBasicDescription const& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Giving each bus a format at once means none holds a zero format, which acceptsFormat would
// refuse.
AudioUnitInstance::AudioUnitInstance(std::uint32_t inputBuses, std::uint32_t outputBuses)
    : m_inputs(inputBuses), m_outputs(outputBuses) {
    for (auto& b : m_inputs)
        b.format = canonicalFormat();
    for (auto& b : m_outputs)
        b.format = canonicalFormat();
}

AudioUnitInstance::~AudioUnitInstance() {
    // Goes through releaseInputBuffers so that redirected data pointers are put back before the
    // lists are freed.
    releaseInputBuffers();
    freeList(&m_outputBuffers);
}

AudioStreamBasicDescription AudioUnitInstance::canonicalFormat(std::uint32_t channels, double sampleRate) {
    AudioStreamBasicDescription f{};
    f.mSampleRate = sampleRate;
    f.mFormatID = AudioSiphon::kAudioFormatLinearPCM;
    f.mFormatFlags = AudioSiphon::kAudioFormatFlagIsFloat | AudioSiphon::kAudioFormatFlagIsPacked |
                     AudioSiphon::kAudioFormatFlagIsNonInterleaved;
    f.mBytesPerPacket = 4;
    f.mFramesPerPacket = 1;
    // In a non-interleaved format the frame and packet sizes count one channel, so stereo is still
    // 4 bytes per frame: 512 frames take 2048 bytes in each of two buffers.
    f.mBytesPerFrame = 4;
    f.mChannelsPerFrame = channels;
    f.mBitsPerChannel = 32;
    return f;
}

// The 4-byte frame and the separate channel buffers checked here are what the byte arithmetic in
// zeroOutput relies on. Scope and element play no part in this check.
bool AudioUnitInstance::acceptsFormat(AudioUnitScope, AudioUnitElement,
                                      AudioStreamBasicDescription const& f) const {
    return f.mFormatID == AudioSiphon::kAudioFormatLinearPCM &&
           (f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsFloat) &&
           (f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsNonInterleaved) && f.mBitsPerChannel == 32 &&
           f.mBytesPerFrame == 4 && f.mChannelsPerFrame >= 1 && f.mChannelsPerFrame <= 8 &&
           f.mSampleRate > 0.0;
}

// Null stands for both a scope without buses and an element out of range; callers tell them apart
// by the scope, and the global scope is reported as a bad element. The pointer is good only until
// the bus vector is resized.
AudioUnitInstance::Bus* AudioUnitInstance::bus(AudioUnitScope scope, AudioUnitElement element) {
    auto& buses = scope == kAudioUnitScope_Input ? m_inputs : m_outputs;
    if ((scope != kAudioUnitScope_Input && scope != kAudioUnitScope_Output) || element >= buses.size())
        return nullptr;
    return &buses[element];
}

// Builds the layout reported while none has been set: a 12-byte header, then 20 bytes per channel,
// each starting with its label. Stereo gives 52 bytes with labels 1 and 2.
std::vector<unsigned char> AudioUnitInstance::defaultLayout(AudioStreamBasicDescription const& format) const {
    std::uint32_t const channels = format.mChannelsPerFrame;
    std::vector<unsigned char> bytes(12 + 20 * channels, 0);
    auto* layout = reinterpret_cast<AudioChannelLayout*>(bytes.data());
    layout->mChannelLayoutTag = AudioSiphon::kAudioChannelLayoutTag_UseChannelDescriptions;
    layout->mNumberChannelDescriptions = channels;
    for (std::uint32_t c = 0; c < channels; ++c) {
        // Mono (42) for one channel, left (1) and right (2) for two, unknown labels beyond.
        std::uint32_t const label = channels == 1 ? 42u : c < 2 ? c + 1 : 0xFFFFFFFFu;
        std::memcpy(bytes.data() + 12 + 20 * c, &label, 4);
    }
    return bytes;
}

// Tells the size and writability without reading the value. Either output pointer may be null, and
// on an error both are left alone.
OSStatus AudioUnitInstance::getPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope,
                                            AudioUnitElement element, std::uint32_t* size, bool* writable) {
    std::uint32_t s = 0;
    bool w = false;
    switch (id) {
    case kAudioUnitProperty_StreamFormat: {
        if (!bus(scope, element))
            return scope > kAudioUnitScope_Output ? kAudioUnitErr_InvalidScope : kAudioUnitErr_InvalidElement;
        s = sizeof(AudioStreamBasicDescription);
        w = true;
        break;
    }
    case kAudioUnitProperty_AudioChannelLayout: {
        Bus* b = bus(scope, element);
        if (!b)
            return scope > kAudioUnitScope_Output ? kAudioUnitErr_InvalidScope : kAudioUnitErr_InvalidElement;
        // The size follows the stored layout if there is one, otherwise the default for the
        // channel count, so it agrees with what getProperty then copies.
        s = static_cast<std::uint32_t>(b->layout.empty() ? defaultLayout(b->format).size()
                                                         : b->layout.size());
        w = true;
        break;
    }
    case kAudioUnitProperty_ElementCount:
        if (scope != kAudioUnitScope_Input && scope != kAudioUnitScope_Output &&
            scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        s = 4;
        // Only the input count can be writable, and only if the unit allows it; output and global
        // counts are fixed.
        w = scope == kAudioUnitScope_Input && inputBusCountWritable();
        break;
    case kAudioUnitProperty_MaximumFramesPerSlice:
        s = 4;
        w = true;
        break;
    case kAudioUnitProperty_Latency:
    case kAudioUnitProperty_TailTime:
        // Writability stays false here, matching the refusal in setProperty.
        s = 8;
        break;
    case kAudioUnitProperty_MakeConnection:
        s = sizeof(AudioUnitConnection);
        w = true;
        break;
    case kAudioUnitProperty_SetRenderCallback:
        s = sizeof(AURenderCallbackStruct);
        w = true;
        break;
    default:
        return kAudioUnitErr_InvalidProperty;
    }
    if (size)
        *size = s;
    if (writable)
        *writable = w;
    return noErr;
}

OSStatus AudioUnitInstance::getProperty(AudioUnitPropertyID id, AudioUnitScope scope,
                                        AudioUnitElement element, void* data, std::uint32_t* size) {
    switch (id) {
    case kAudioUnitProperty_StreamFormat: {
        Bus* b = bus(scope, element);
        if (!b)
            return scope > kAudioUnitScope_Output ? kAudioUnitErr_InvalidScope : kAudioUnitErr_InvalidElement;
        return writeValue(b->format, data, size);
    }
    case kAudioUnitProperty_AudioChannelLayout: {
        Bus* b = bus(scope, element);
        if (!b)
            return scope > kAudioUnitScope_Output ? kAudioUnitErr_InvalidScope : kAudioUnitErr_InvalidElement;
        // A copy of either the stored or the default layout, so that both cases share the size
        // check and the copy below.
        std::vector<unsigned char> const bytes = b->layout.empty() ? defaultLayout(b->format) : b->layout;
        if (!data || !size || *size < bytes.size())
            return kAudioUnitErr_InvalidPropertyValue;
        std::memcpy(data, bytes.data(), bytes.size());
        *size = static_cast<std::uint32_t>(bytes.size());
        return noErr;
    }
    case kAudioUnitProperty_ElementCount: {
        // Scopes other than input and output count as having one element.
        std::uint32_t const count = scope == kAudioUnitScope_Input    ? inputBusCount()
                                    : scope == kAudioUnitScope_Output ? std::uint32_t(m_outputs.size())
                                                                      : 1u;
        return writeValue(count, data, size);
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
        return writeValue(m_maxFrames, data, size);
    case kAudioUnitProperty_Latency:
        return writeValue(latencySeconds(), data, size);
    case kAudioUnitProperty_TailTime:
        return writeValue(tailSeconds(), data, size);
    default:
        return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AudioUnitInstance::setProperty(AudioUnitPropertyID id, AudioUnitScope scope,
                                        AudioUnitElement element, void const* data, std::uint32_t size) {
    switch (id) {
    case kAudioUnitProperty_StreamFormat:
        return setStreamFormat(scope, element, data, size);
    case kAudioUnitProperty_AudioChannelLayout: {
        Bus* b = bus(scope, element);
        if (!b)
            return scope > kAudioUnitScope_Output ? kAudioUnitErr_InvalidScope : kAudioUnitErr_InvalidElement;
        if (!data || size < 12)
            return kAudioUnitErr_InvalidPropertyValue;
        auto const* layout = static_cast<AudioChannelLayout const*>(data);
        // The count is widened to 64 bits because it comes from the caller: in 32 bits a huge
        // count could wrap to a small product and pass the check.
        if (size < 12 + 20 * std::uint64_t(layout->mNumberChannelDescriptions))
            return kAudioUnitErr_InvalidPropertyValue;
        auto const* bytes = static_cast<unsigned char const*>(data);
        // Keeps all the bytes given, including any beyond the descriptions, so a later read
        // returns the same block.
        b->layout.assign(bytes, bytes + size);
        return noErr;
    }
    case kAudioUnitProperty_ElementCount: {
        std::uint32_t count = 0;
        if (OSStatus const s = readValue(data, size, &count))
            return s;
        return setBusCount(scope, count);
    }
    case kAudioUnitProperty_MaximumFramesPerSlice: {
        std::uint32_t frames = 0;
        if (OSStatus const s = readValue(data, size, &frames))
            return s;
        // The buffers were sized from the old value, so even an equal value is refused while
        // initialised.
        if (m_initialized)
            return kAudioUnitErr_Initialized;
        if (frames == 0)
            return kAudioUnitErr_InvalidPropertyValue;
        m_maxFrames = frames;
        return noErr;
    }
    case kAudioUnitProperty_MakeConnection: {
        AudioUnitConnection c{};
        if (OSStatus const s = readValue(data, size, &c))
            return s;
        if (scope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        // The connection's own input number has to agree with the element the property is set on.
        if (c.destInputNumber >= m_inputs.size() || c.destInputNumber != element)
            return kAudioUnitErr_InvalidElement;
        // A unit feeding itself would recurse without end when pulled. Only this direct loop is
        // checked, not one through other units.
        if (c.sourceAudioUnit == this)
            return kAudioUnitErr_InvalidPropertyValue;
        m_inputs[element].connection = c;
        // A bus has one source at a time: a connection drops the callback, and a callback drops
        // the connection. Setting a connection with a null source therefore leaves the bus
        // unwired.
        m_inputs[element].callback = {};
        return noErr;
    }
    case kAudioUnitProperty_SetRenderCallback: {
        AURenderCallbackStruct cb{};
        if (OSStatus const s = readValue(data, size, &cb))
            return s;
        if (scope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        if (element >= m_inputs.size())
            return kAudioUnitErr_InvalidElement;
        m_inputs[element].callback = cb;
        m_inputs[element].connection = {};
        return noErr;
    }
    case kAudioUnitProperty_Latency:
    case kAudioUnitProperty_TailTime:
        return kAudioUnitErr_PropertyNotWritable;
    default:
        return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AudioUnitInstance::setStreamFormat(AudioUnitScope scope, AudioUnitElement element, void const* data,
                                            std::uint32_t size) {
    AudioStreamBasicDescription f{};
    if (OSStatus const s = readValue(data, size, &f))
        return s;
    Bus* b = bus(scope, element);
    if (!b)
        return scope > kAudioUnitScope_Output ? kAudioUnitErr_InvalidScope : kAudioUnitErr_InvalidElement;
    if (!acceptsFormat(scope, element, f))
        return kAudioUnitErr_FormatNotSupported;
    // Tested before the initialised check, so setting the present format again succeeds even on a
    // running unit.
    if (sameFormat(f, b->format))
        return noErr;
    if (m_initialized)
        return kAudioUnitErr_Initialized;
    b->format = f;
    // The old layout may describe another number of channels, so the bus goes back to the default
    // layout for its new format.
    b->layout.clear();
    return noErr;
}

// Setting the present count succeeds at any time. A real change needs an input scope, a unit that
// allows it, and an uninitialised state.
OSStatus AudioUnitInstance::setBusCount(AudioUnitScope scope, std::uint32_t count) {
    if (scope != kAudioUnitScope_Input)
        return count == m_outputs.size() ? noErr : kAudioUnitErr_PropertyNotWritable;
    if (count == m_inputs.size())
        return noErr;
    if (!inputBusCountWritable())
        return kAudioUnitErr_PropertyNotWritable;
    if (m_initialized)
        return kAudioUnitErr_Initialized;
    std::size_t const old = m_inputs.size();
    // Buses dropped by a shrink take their buffer lists with them; the next initialise makes new ones.
    releaseInputBuffers();
    m_inputs.resize(count);
    // New buses take the format of bus 0, or the canonical one if there were none before. Growing
    // from 2 to 4 gives buses 2 and 3 the format of bus 0 and leaves bus 1 as it was.
    for (std::size_t i = old; i < m_inputs.size(); ++i)
        m_inputs[i].format = m_inputs.empty() || old == 0 ? canonicalFormat() : m_inputs[0].format;
    return noErr;
}

// Declared per scope and id, not per element: the initial value serves every element that has no
// value of its own. Declaring again replaces it.
void AudioUnitInstance::declareParameter(AudioUnitScope scope, AudioUnitParameterID id,
                                         AudioUnitParameterValue initial) {
    m_declared[{scope, id}] = initial;
}

OSStatus AudioUnitInstance::getParameter(AudioUnitParameterID id, AudioUnitScope scope,
                                         AudioUnitElement element, AudioUnitParameterValue* value) const {
    if (!value)
        return paramErr;
    auto const declared = m_declared.find({scope, id});
    if (declared == m_declared.end())
        return kAudioUnitErr_InvalidParameter;
    // Values set are kept per element, so setting element 1 leaves element 0 at its initial value.
    auto const set = m_values.find({scope, element, id});
    *value = set == m_values.end() ? declared->second : set->second;
    return noErr;
}

OSStatus AudioUnitInstance::setParameter(AudioUnitParameterID id, AudioUnitScope scope,
                                         AudioUnitElement element, AudioUnitParameterValue value) {
    if (!m_declared.count({scope, id}))
        return kAudioUnitErr_InvalidParameter;
    // Only input elements are checked against the bus count; other scopes accept any element
    // number.
    if (scope == kAudioUnitScope_Input && element >= m_inputs.size())
        return kAudioUnitErr_InvalidElement;
    // Stored before the hook runs, so code called from parameterChanged already reads the new
    // value. Listeners are not called from here but through notifyParameterListeners.
    m_values[{scope, element, id}] = value;
    parameterChanged(id, scope, element, value);
    return noErr;
}

// Reads as 0 when the parameter was not declared, because getParameter then leaves the value
// alone.
AudioUnitParameterValue AudioUnitInstance::parameter(AudioUnitParameterID id, AudioUnitScope scope,
                                                     AudioUnitElement element) const {
    AudioUnitParameterValue v = 0.0f;
    getParameter(id, scope, element, &v);
    return v;
}

void AudioUnitInstance::addParameterListener(ParameterListener listener) {
    m_listeners.push_back(std::move(listener));
}

// Calls the listeners one after another, in the order they were added, on the calling thread.
void AudioUnitInstance::notifyParameterListeners(AudioUnitParameter const& parameter,
                                                 AudioUnitParameterValue value) {
    for (auto const& l : m_listeners)
        l(parameter, value);
}

void AudioUnitInstance::allocateInputBuffers() {
    // Frees the lists of an earlier initialisation first, since uninitialize leaves them in place.
    releaseInputBuffers();
    for (auto& b : m_inputs) {
        AudioSiphon::createAudioBufferList(m_maxFrames, b.format, &b.buffers);
        b.storage.clear();
        // Remembers the original data pointers, because a source may replace those in the list;
        // pullInput and releaseInputBuffers put them back from here.
        for (std::uint32_t i = 0; i < b.buffers->mNumberBuffers; ++i)
            b.storage.push_back(b.buffers->mBuffers[i].mData);
    }
    freeList(&m_outputBuffers);
    // Only output bus 0 gets buffers of its own, which is why render accepts null data pointers on
    // that bus alone.
    if (!m_outputs.empty())
        AudioSiphon::createAudioBufferList(m_maxFrames, m_outputs[0].format, &m_outputBuffers);
}

void AudioUnitInstance::releaseInputBuffers() {
    for (auto& b : m_inputs) {
        // A callback may have pointed the buffers elsewhere: free the storage that was ours.
        if (b.buffers) {
            for (std::uint32_t i = 0; i < b.buffers->mNumberBuffers && i < b.storage.size(); ++i)
                b.buffers->mBuffers[i].mData = b.storage[i];
        }
        freeList(&b.buffers);
        b.storage.clear();
    }
}

OSStatus AudioUnitInstance::initialize() {
    // A second call does nothing and reports success; new settings need uninitialize first.
    if (m_initialized)
        return noErr;
    allocateInputBuffers();
    // The hook runs with the buffers already allocated but the unit not yet marked initialised. If
    // it fails, the input buffers go and the unit still refuses to render.
    if (OSStatus const s = didInitialize()) {
        releaseInputBuffers();
        return s;
    }
    m_initialized = true;
    return noErr;
}

OSStatus AudioUnitInstance::uninitialize() {
    // Only lowers the flag: render refuses from now on and settings may change, while the buffers
    // wait for the next initialisation or the destructor.
    m_initialized = false;
    return noErr;
}

OSStatus AudioUnitInstance::reset(AudioUnitScope scope, AudioUnitElement) {
    if (scope > kAudioUnitScope_Output)
        return kAudioUnitErr_InvalidScope;
    // Runs for the global, input and output scopes alike, whatever the element, and also on a unit
    // that is not initialised.
    didReset();
    return noErr;
}

bool AudioUnitInstance::inputIsWired(std::uint32_t busNumber) const {
    if (busNumber >= m_inputs.size())
        return false;
    return m_inputs[busNumber].connection.sourceAudioUnit || m_inputs[busNumber].callback.inputProc;
}

// Returns the bus's own list, valid until the next pull or release, or null with the reason in
// status. A source that delivers in full from its own memory is not copied, so the data may belong
// to that source.
AudioBufferList* AudioUnitInstance::pullInput(std::uint32_t busNumber, AudioTimeStamp const& timeStamp,
                                              std::uint32_t frames, OSStatus* status) {
    *status = noErr;
    if (busNumber >= m_inputs.size() || !m_inputs[busNumber].buffers) {
        *status = kAudioUnitErr_InvalidElement;
        return nullptr;
    }
    Bus& b = m_inputs[busNumber];
    // The storage holds m_maxFrames frames, so a longer request would run past its end.
    if (frames > m_maxFrames) {
        *status = kAudioUnitErr_TooManyFramesToProcess;
        return nullptr;
    }
    std::uint32_t const bytes = frames * b.format.mBytesPerFrame;
    for (std::uint32_t i = 0; i < b.buffers->mNumberBuffers; ++i) {
        // Undoes any redirection from the previous pull, so that the source is offered our storage
        // and the full size again.
        b.buffers->mBuffers[i].mData = b.storage[i];
        b.buffers->mBuffers[i].mDataByteSize = bytes;
    }
    AudioUnitRenderActionFlags flags = 0;
    // A connected unit is rendered straight into this list, which in turn makes it pull its own
    // inputs; the chain thus runs from the last unit back to the first.
    if (b.connection.sourceAudioUnit) {
        *status = AudioUnitRender(b.connection.sourceAudioUnit, &flags, &timeStamp,
                                  b.connection.sourceOutputNumber, frames, b.buffers);
    } else if (b.callback.inputProc) {
        *status = b.callback.inputProc(b.callback.inputProcRefCon, &flags, &timeStamp, busNumber, frames,
                                       b.buffers);
    } else {
        *status = kAudioUnitErr_NoConnection;
    }
    if (*status != noErr)
        return nullptr;
    // A source that delivered fewer bytes than asked leaves the rest of our storage as silence.
    for (std::uint32_t i = 0; i < b.buffers->mNumberBuffers; ++i) {
        AudioBuffer& buffer = b.buffers->mBuffers[i];
        // A source may report success and still leave no data, which could not be read or padded
        // below.
        if (!buffer.mData)
            return *status = kAudioUnitErr_InvalidPropertyValue, nullptr;
        if (buffer.mDataByteSize < bytes && buffer.mData == b.storage[i])
            std::memset(static_cast<char*>(buffer.mData) + buffer.mDataByteSize, 0,
                        bytes - buffer.mDataByteSize);
        else if (buffer.mDataByteSize < bytes) {
            // The source's memory may end where its data ends, so the padding is done in our
            // storage instead. If 512 frames (2048 bytes) were asked for and 1024 bytes came,
            // those are copied and the other 1024 are zeroed.
            std::memcpy(b.storage[i], buffer.mData, buffer.mDataByteSize);
            std::memset(static_cast<char*>(b.storage[i]) + buffer.mDataByteSize, 0,
                        bytes - buffer.mDataByteSize);
            buffer.mData = b.storage[i];
        }
        // From here on each buffer reports exactly the requested size, also when the source
        // offered more.
        buffer.mDataByteSize = bytes;
    }
    return b.buffers;
}

void AudioUnitInstance::zeroOutput(AudioBufferList* list, std::uint32_t frames) {
    for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i) {
        // The smaller of the buffer's size and the request, at 4 bytes a frame, keeps the write
        // inside the caller's memory.
        std::uint32_t const bytes = std::min(list->mBuffers[i].mDataByteSize, frames * 4u);
        std::memset(list->mBuffers[i].mData, 0, bytes);
    }
}

OSStatus AudioUnitInstance::render(AudioUnitRenderActionFlags* flags, AudioTimeStamp const* timeStamp,
                                   std::uint32_t outputBus, std::uint32_t frames, AudioBufferList* list) {
    // The checks run before anything is written: the buffers exist only after initialisation, and
    // m_maxFrames is the length they were made for.
    if (!m_initialized)
        return kAudioUnitErr_Uninitialized;
    if (!list || !timeStamp)
        return paramErr;
    if (outputBus >= m_outputs.size())
        return kAudioUnitErr_InvalidElement;
    if (frames > m_maxFrames)
        return kAudioUnitErr_TooManyFramesToProcess;
    AudioStreamBasicDescription const& format = m_outputs[outputBus].format;
    bool const nonInterleaved = format.mFormatFlags & AudioSiphon::kAudioFormatFlagIsNonInterleaved;
    // Non-interleaved stereo needs two buffers with one channel each, interleaved audio a single
    // buffer with all channels.
    std::uint32_t const expected = nonInterleaved ? format.mChannelsPerFrame : 1u;
    if (list->mNumberBuffers != expected)
        return kAudioUnitErr_FormatNotSupported;
    std::uint32_t const bytes = frames * format.mBytesPerFrame;
    for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i) {
        AudioBuffer& buffer = list->mBuffers[i];
        if (!buffer.mData) {
            // The caller asked for the unit's own buffers.
            if (!m_outputBuffers || outputBus != 0)
                return paramErr;
            // Lends the unit's memory to the caller; the next render that lends it overwrites the
            // contents.
            buffer.mData = m_outputBuffers->mBuffers[i].mData;
        } else if (buffer.mDataByteSize < bytes) {
            return kAudioUnitErr_TooManyFramesToProcess;
        }
        // Trims a larger buffer to the request, so process and the caller both see only the frames
        // rendered.
        buffer.mDataByteSize = bytes;
    }
    AudioUnitRenderActionFlags local = 0;
    // Callers may pass no flags, but process is given a real variable in every case.
    return process(flags ? flags : &local, *timeStamp, frames, list);
}

} // namespace VtRenderLib

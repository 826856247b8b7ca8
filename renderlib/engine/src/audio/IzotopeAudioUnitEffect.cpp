/*
 * Sets the restoration unit's mode parameters and teaches the unit a file's noise by rendering
 * stretches of that file through it. Each training step fills one shared buffer list from the
 * extractor, then asks the processor to render; the unit pulls its input through InputCallback,
 * which points it at that same list. What the unit learned is read back as its class info and put
 * in a map for the whole process, from which trainIfNecessary serves later instances with the same
 * key.
 */
#include "engine/audio/IzotopeAudioUnitEffect.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "audiosiphon/MovieAudioExtractor.h"
#include "rendering/platform/ApplicationPreferences.h"

#include <cstring>
#include <map>
#include <memory>

namespace VtRenderLib {

namespace {

constexpr AudioUnitParameterID kDeclickMode = 8;
constexpr AudioUnitParameterID kDeclipMode = 7;
constexpr AudioUnitParameterID kDenoiseMode = 4;
constexpr AudioUnitParameterID kTraining = 11;
constexpr AudioUnitParameterID kFindTrainingInterval = 5;
constexpr AudioUnitParameterID kLearnTrainingInterval = 6;

// The trained state of every key trained in this process.
std::map<std::string, AudioUnitClassInfo>& trainingData() {
    // Built at first use and kept until the process ends. No lock guards the map, so its users
    // have to stay on one thread.
    static std::map<std::string, AudioUnitClassInfo> data;
    return data;
}

ComponentDescription restorationDescription() {
    return {kAudioUnitType_Effect, kRestorationUnitSubType, kRestorationUnitManufacturer, 0, 0};
}

Component findRestorationComponent() {
    ComponentDescription const description = restorationDescription();
    return FindNextComponent(nullptr, &description);
}

struct ListDeleter {
    void operator()(AudioBufferList* list) const { AudioSiphon::cleanupAudioBufferList(&list); }
};

void setParameterOf(AudioUnitBase& unit, AudioUnitParameterID id, float value) {
    unit.setParameter(id, kAudioUnitScope_Global, 0, value);
}

// Feeds [start, end) of the extractor through the processor, one training slice at a time.
void processInterval(std::uint32_t end, std::uint32_t start, AudioSiphon::MovieAudioExtractor& extractor,
                     AUProcessor& processor, AudioBufferList* output) {
    // The end comes before the start in the parameters and both have the same type, so swapped
    // arguments compile and render nothing. The extractor is not moved here: it must already stand
    // at start. From 0 to 441000 the loop makes thirteen full slices (425984 frames) and a last
    // one that wants 15016.
    constexpr std::uint32_t slice = IzotopeAudioUnitEffect::kTrainingSliceFrames;
    for (std::uint32_t position = start; position < end;) {
        for (std::uint32_t i = 0; i < output->mNumberBuffers; ++i)
            output->mBuffers[i].mDataByteSize = slice * 4;
        std::uint32_t const wanted = std::min(end - position, slice);
        std::uint32_t const delivered = extractor.fillBuffer(wanted, output);
        if (delivered == 0)
            break;
        // The unit renders whole slices: what the file did not fill is silence, not old samples.
        for (std::uint32_t i = 0; i < output->mNumberBuffers; ++i) {
            // In that last slice 15016 delivered frames are followed by 17752 zeroed ones. The
            // offset counts one float per frame because each buffer holds a single channel.
            std::memset(static_cast<float*>(output->mBuffers[i].mData) + delivered, 0,
                        (slice - delivered) * 4);
            output->mBuffers[i].mDataByteSize = slice * 4;
        }
        processor.render(output, slice);
        position += delivered;
        if (delivered < wanted)
            break;
    }
}

} // namespace

// Members are initialised in the order the header declares them, and the processor needs the
// component found just before it, so that order must stay.
IzotopeAudioUnitEffect::IzotopeAudioUnitEffect()
    : m_description(restorationDescription()), m_component(findRestorationComponent()),
      m_processor(m_component) {}

IzotopeAudioUnitEffect::~IzotopeAudioUnitEffect() = default;

AudioUnit IzotopeAudioUnitEffect::audioUnit() const {
    return m_processor.AU();
}

AudioStreamBasicDescription IzotopeAudioUnitEffect::trainingFormat() {
    AudioStreamBasicDescription f{};
    f.mSampleRate = 44100.0;
    f.mFormatID = AudioSiphon::kAudioFormatLinearPCM;
    // 41 is 32 + 8 + 1: non-interleaved, packed, float. Non-interleaved is why a frame counts 4
    // bytes despite two channels, and why InputCallback expects two one-channel buffers.
    f.mFormatFlags = 41;
    f.mBytesPerPacket = 4;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = 4;
    f.mChannelsPerFrame = 2;
    f.mBitsPerChannel = 32;
    return f;
}

bool IzotopeAudioUnitEffect::hasTrainingData(std::string const& key) {
    return trainingData().count(key) != 0;
}

void IzotopeAudioUnitEffect::setType(float declick, float declip, float denoise) {
    setParameter(kDeclickMode, kAudioUnitScope_Global, 0, declick);
    setParameter(kDeclipMode, kAudioUnitScope_Global, 0, declip);
    setParameter(kDenoiseMode, kAudioUnitScope_Global, 0, denoise);
}

void IzotopeAudioUnitEffect::setTraining(bool training) {
    setParameter(kTraining, kAudioUnitScope_Global, 0, training ? 1.0f : 0.0f);
}

// Only pointers and sizes are handed over, so the reference list must stay alive and unchanged
// while the unit reads it. Zero frames succeed before the list is looked at; any other count than
// a whole slice is refused.
OSStatus IzotopeAudioUnitEffect::InputCallback(void* reference, AudioUnitRenderActionFlags*,
                                               AudioTimeStamp const*, std::uint32_t, std::uint32_t frames,
                                               AudioBufferList* list) {
    if (!reference)
        return -1;
    if (frames == 0)
        return noErr;
    if (frames != kTrainingSliceFrames)
        return -4;
    if (!list || list->mNumberBuffers == 0)
        return -1;
    for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i) {
        if (list->mBuffers[i].mNumberChannels != 1)
            return 1;
    }
    if (list->mNumberBuffers != 2)
        return -5;
    auto const* extracted = static_cast<AudioBufferList const*>(reference);
    for (std::uint32_t i = 0; i < 2 && i < extracted->mNumberBuffers; ++i) {
        list->mBuffers[i].mData = extracted->mBuffers[i].mData;
        list->mBuffers[i].mDataByteSize = extracted->mBuffers[i].mDataByteSize;
    }
    return noErr;
}

void IzotopeAudioUnitEffect::trainIfNecessary(std::string const& key, AudioStreamBasicDescription const&) {
    if (m_trained)
        return;
    AudioUnit const unit = audioUnit();
    setParameterOf(*this, kDeclickMode, 0.0f);
    setParameterOf(*this, kDeclipMode, 0.0f);
    if (key.empty()) {
        m_trained = true;
        return;
    }
    if (auto const kept = trainingData().find(key); kept != trainingData().end()) {
        AudioUnitSetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &kept->second,
                             sizeof(AudioUnitClassInfo));
        m_trained = true;
        return;
    }
    AudioStreamBasicDescription const format = trainingFormat();
    m_processor.setMaxFramesPerRender(kTrainingSliceFrames);
    m_processor.initialize(format, format);
    std::unique_ptr<AudioSiphon::MovieAudioExtractor> extractor(
        AudioSiphon::MovieAudioExtractor::create(key));
    extractor->setAudioChannelLayout(AudioSiphon::kAudioChannelLayoutTag_Stereo);
    extractor->setAudioStreamBasicDescription(format);
    AudioBufferList* made = nullptr;
    AudioSiphon::createAudioBufferList(kTrainingSliceFrames, format, &made);
    std::unique_ptr<AudioBufferList, ListDeleter> const output(made);
    m_processor.establishInputCallback(&IzotopeAudioUnitEffect::InputCallback, output.get());

    bool const wholeStart = platform::ApplicationPreferences::boolValue("doNotUseTrainingInterval");
    setParameterOf(*this, kFindTrainingInterval, wholeStart ? 0.0f : 1.0f);
    processInterval(kTrainingFrames, 0, *extractor, m_processor, output.get());
    if (!wholeStart) {
        std::int64_t interval[2] = {0, 0};
        std::uint32_t size = sizeof interval;
        // Both values are used as frame positions. With 88200 and 132300 the extractor goes back
        // to 88200, since the first pass has moved it on, and the second pass renders 32768 and
        // then 11332 frames.
        AudioUnitGetProperty(unit, kRestorationProperty_TrainingInterval, kAudioUnitScope_Global, 0, interval,
                             &size);
        extractor->setExtractionLocation(interval[0]);
        setParameterOf(*this, kFindTrainingInterval, 0.0f);
        setParameterOf(*this, kLearnTrainingInterval, 1.0f);
        processInterval(static_cast<std::uint32_t>(interval[1]), static_cast<std::uint32_t>(interval[0]),
                        *extractor, m_processor, output.get());
    }
    // Both switches go off before the state is read, because class info includes parameter values
    // and a restored instance would otherwise take them over.
    setParameterOf(*this, kLearnTrainingInterval, 0.0f);
    setParameterOf(*this, kTraining, 0.0f);
    AudioUnitClassInfo state;
    std::uint32_t size = sizeof state;
    // A state that cannot be read is not kept: this instance still counts as trained, while a
    // later one for the same key trains afresh.
    if (AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state, &size) ==
        noErr)
        trainingData()[key] = state;
    m_trained = true;
}

} // namespace VtRenderLib

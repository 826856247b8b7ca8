/*
 * Renders one clip as a chain of audio units in which each pulls from the one before: the
 * extractor feeds a mixer, the mixer may feed a time-stretch unit, and the effects come last.
 * prepareAudioForPlayback fixes the start position, the extractor is moved there once per
 * preparation, and render calls then take the frames that follow. Observers bring in changes of
 * the clip and its source. A disabled flag keeps the clip silent until syncWithSource finds the
 * source online.
 */
#include "engine/audio/POAMFile.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/audio/AudioOutputter.h"
#include "engine/audio/AudioTrackCachedData.h"
#include "engine/audio/AudioUnitMixer.h"
#include "engine/audio/QTRAudioEffectsCollection.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AMFile.h"
#include "rendering/core/SubObserver.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <exception>

namespace VtRenderLib {

namespace {

// The clip mixer: its one input bus pulls the clip's audio from the extractor.
class POAMFileMixer : public AudioUnitMixer {
public:
    // m_extractor is declared before m_keep, so get() runs before the move empties the argument.
    // With the two fields swapped, m_extractor would be null.
    explicit POAMFileMixer(std::shared_ptr<AudioSiphon::MovieAudioExtractor> extractor)
        : AudioUnitMixer(kAudioUnitSubType_StereoMixer), m_extractor(extractor.get()),
          m_keep(std::move(extractor)) {}

    // The time stamp is ignored and fillBuffer gets no position: the place in the media follows
    // from the last setExtractionLocation and the frames pulled since.
    OSStatus audioUnitInputProc(AudioUnitRenderActionFlags*, AudioTimeStamp const*, std::uint32_t,
                                std::uint32_t frames, AudioBufferList* list) override {
        m_extractor->fillBuffer(frames, list);
        return noErr;
    }

private:
    AudioSiphon::MovieAudioExtractor* m_extractor;
    // Keeps the extractor alive for the callback even after the renderer has dropped its own
    // reference.
    std::shared_ptr<AudioSiphon::MovieAudioExtractor> m_keep;
};

constexpr double kAudioEditRate = 30.0;
constexpr double kSampleRate = 44100.0;

bool withinSpeedBounds(float factor) {
    return factor >= POAMFile::kSlowestSpeedFactor && factor <= POAMFile::kFastestSpeedFactor;
}

} // namespace

class POAMFile::POAMFileImpl : public AudioOutputter, public VtMediaLib::Observer {
public:
    POAMFileImpl(std::shared_ptr<VtMediaLib::AMFile const> const& clip,
                 AudioStreamBasicDescription const* format,
                 std::shared_ptr<AudioTrackCachedData> const& cachedData)
        : m_clip(clip), m_format(format),
          m_effects(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), this),
          m_cachedData(cachedData) {
        if (auto const source = m_clip->source())
            m_sourceObserver = std::make_unique<SubObserver<POAMFileImpl, VtMediaLib::Source const>>(
                this, &POAMFileImpl::sourceChanged, source);
        observerUpdate();
        observable().attach(this);
    }

    ~POAMFileImpl() override {
        // Detaches while every member still exists, so no notification reaches a half-destroyed
        // object.
        observable().detach(this);
        m_sourceObserver.reset();
    }

    AudioStreamBasicDescription outputASBD() const override { return *m_format; }

    // Runs at construction and again when the clip notifies. The effects are set up for one tick,
    // 1470 frames, a call, and primeAudioUnits keeps its chunks within that.
    void observerUpdate() override {
        m_effects.syncEffects();
        m_effects.initialize(kFramesPerTick, *m_format, *m_format);
    }

    void sourceChanged(std::shared_ptr<VtMediaLib::Source const> const&) { syncWithSource(); }

    // The extractor is made when the clip's sound is first asked for (`canRender`), not here: each
    // holds a read-ahead buffer and a decoding client, and a long project's clips need few of them at
    // once. One already made is made again, since the source may now name another file.
    void syncWithSource() {
        auto const source = m_clip->source();
        if (source && source->isOnline()) {
            // Gives the clip another chance after a failed decode or an offline source; canRender
            // refuses while the flag is set.
            m_disabled = false;
            if (m_extractor)
                createAudioExtractor();
        } else {
            m_disabled = true;
        }
    }

    // The clip tick is first mapped to the time of the volume parameter, still in ticks. A mapped
    // time of 60 gives 60 * 44100 / 30 = 88200 frames, and a fraction of a frame is cut off.
    long long frameOffsetForParametricTime(long long t) const {
        double const media =
            m_clip->toParameterTime(m_clip->volume(), VtMediaLib::SafeRational(t)).asDouble();
        return static_cast<long long>(media * kSampleRate / kAudioEditRate);
    }

    // Clears both flags so that the new position gets applied, and takes a negative time as 0. A
    // stretched clip is positioned and primed here; at normal speed only the offset is stored, and
    // prefillBuffers moves the extractor.
    void prepareAudioForPlayback(long long t) {
        m_buffersPrepared = false;
        m_prefilled = false;
        m_preparedTime = std::max(t, 0LL);
        m_frameOffset = frameOffsetForParametricTime(m_preparedTime);
        float const f = speedFactor();
        if (f != 1.0f && withinSpeedBounds(f))
            prepareAudioBuffers();
    }

    // Works once per prepareAudioForPlayback, from the offset stored there; the position argument
    // is ignored. A second call, or a clip that cannot render, returns false.
    bool prefillBuffers(long long, std::uint32_t frames) {
        if (m_prefilled || !canRender())
            return false;
        prepareAudioBuffers();
        if (!m_extractor)
            return false;
        m_extractor->prefillBuffer(frames);
        m_prefilled = true;
        return true;
    }

    void renderAudio(long long t, std::uint32_t frames, AudioBufferList* list) {
        // A clip that cannot render leaves the list as it was passed in, and stays disabled until
        // syncWithSource runs again.
        if (!canRender()) {
            m_disabled = true;
            return;
        }
        AudioSiphon::zeroOutBufferList(list);
        renderAudioFrames(t, frames, list, static_cast<double>(frameOffsetForParametricTime(t)));
        fadeEdgesInAndOut(t, list, static_cast<std::uint32_t>(frames * 0.5));
    }

    // Later calls to canRender make the extractor and the mixer anew on demand. The time-stretch
    // unit comes back only through a fresh preparation, as m_buffersPrepared is not cleared here.
    void prepareToExitRendering() {
        m_extractor.reset();
        m_timePitch.reset();
        m_clipMixer.reset();
        m_chainTail = nullptr;
    }

    bool isDisabled() const { return m_disabled; }
    AudioUnitBase* clipMixer() const { return m_clipMixer.get(); }
    AudioUnitBase* timePitch() const { return m_timePitch.get(); }
    AudioUnitBase* chainTail() const { return m_chainTail; }

private:
    VtMediaLib::Observable const& observable() const {
        return dynamic_cast<VtMediaLib::Observable const&>(*m_clip);
    }

    float speedFactor() const { return static_cast<float>(m_clip->scalar()); }

    // More than a query: the first call for an online clip opens the extractor and builds the
    // mixer. Prefilling gets this done before the first render call.
    bool canRender() {
        if (m_disabled)
            return false;
        auto const source = m_clip->source();
        bool const online = source && source->isOnline();
        if (online && !m_extractor)
            createAudioExtractor();
        return online && m_extractor;
    }

    void createAudioExtractor() {
        if (m_disabled)
            return;
        try {
            m_extractor = m_cachedData->createExtractorForFilename(m_clip->fileName());
            syncMixerWithSource();
        } catch (std::exception const& e) {
            // A file that cannot be decoded keeps the clip silent until its source changes again.
            VtLog::error("POAMFile: cannot read the audio of ", m_clip->fileName(), ": ", e.what());
            m_extractor.reset();
            m_clipMixer.reset();
            m_disabled = true;
        }
    }

    void syncMixerWithSource() {
        auto mixer = std::make_shared<POAMFileMixer>(m_extractor);
        // Formats and bus counts can be changed only on an uninitialised unit, so initialize has
        // to follow the last of these settings.
        mixer->uninitialize();
        mixer->setInputBusCount(1);
        mixer->setInputStreamFormat(*m_format, 0);
        mixer->setOutputStreamFormat(*m_format, 0);
        mixer->setMaxFramesPerSlice(kMaxFramesPerSlice);
        mixer->initialize();
        mixer->connectToCallback(0);
        m_clipMixer = std::move(mixer);
    }

    void releaseTimePitch() {
        if (m_timePitch)
            m_timePitch->uninitialize();
        m_timePitch.reset();
    }

    // Moves the extractor to the prepared offset once per preparation. For a speed out of bounds
    // it moves nothing, since renderAudioFrames then writes silence without pulling any frames.
    void prepareAudioBuffers() {
        if (m_buffersPrepared || !canRender())
            return;
        m_buffersPrepared = true;
        float const f = speedFactor();
        if (f == 1.0f) {
            releaseTimePitch();
            m_extractor->setExtractionLocation(m_frameOffset);
            m_extractor->clearBuffers();
        } else if (!withinSpeedBounds(f)) {
            releaseTimePitch();
        } else {
            prepareTimePitch(f);
        }
    }

    // The unit is built once and reused, so the resets drop what it and the effects still hold
    // from an earlier position. The extractor must be in place before priming, which already pulls
    // frames from it.
    void prepareTimePitch(float f) {
        if (!m_timePitch) {
            auto unit = std::make_shared<AudioUnitBase>(
                kAudioUnitType_FormatConverter, kAudioUnitSubType_TimePitch, kAudioUnitManufacturer_Apple);
            unit->uninitialize();
            unit->setInputStreamFormat(*m_format, 0);
            unit->setOutputStreamFormat(*m_format, 0);
            unit->setMaxFramesPerSlice(kMaxFramesPerSlice);
            unit->initialize();
            m_timePitch = std::move(unit);
        }
        m_timePitch->reset();
        m_effects.reset();
        // A factor of 2 sets the rate 0.5, and the clip lasts twice as long.
        m_timePitch->setParameter(kTimePitchParam_Rate, kAudioUnitScope_Global, 0, 1.0f / f);
        long long const latency = calcFrameLatency(kSampleRate, f);
        m_extractor->setExtractionLocation(m_frameOffset);
        m_extractor->clearBuffers();
        if (latency > 0)
            primeAudioUnits(latency);
    }

    // Turns the unit's delay into whole frames: 0.05 s at 44100 Hz gives 2205. A failed query
    // counts as no delay, and nothing is primed.
    long long calcFrameLatency(double sampleRate, float f) const {
        if (f == 1.0f || !m_timePitch)
            return 0;
        double seconds = 0.0;
        if (m_timePitch->getLatency(seconds) != noErr)
            seconds = 0.0;
        return static_cast<long long>(seconds * sampleRate);
    }

    // Renders and drops the time-stretch unit's start-up delay, so that playback starts with sound.
    void primeAudioUnits(long long latency) {
        AudioBufferList* scratch = nullptr;
        AudioSiphon::createAudioBufferList(kFramesPerTick, *m_format, &scratch);
        long long t = m_preparedTime;
        double sampleTime = 0.0;
        // A latency of 2205 frames takes two passes, 1470 and then 735. The tick advances with
        // each pass so that volume and effect parameters move along.
        for (long long left = latency; left > 0;) {
            auto const chunk = static_cast<std::uint32_t>(std::min<long long>(left, kFramesPerTick));
            // Rendering can overwrite mDataByteSize with the size produced, so the full capacity
            // is restored before each pass.
            for (std::uint32_t i = 0; i < scratch->mNumberBuffers; ++i)
                scratch->mBuffers[i].mDataByteSize = kFramesPerTick * m_format->mBytesPerFrame;
            renderAudioFrames(t, chunk, scratch, sampleTime);
            ++t;
            sampleTime += chunk;
            left -= chunk;
        }
        AudioSiphon::cleanupAudioBufferList(&scratch);
        // Sound now starts in the middle of a waveform, so the next renderAudio call fades it in.
        m_fadeInPending = true;
    }

    // Links the units from source to tail on each call, then renders the tail alone; its pull
    // travels back to audioUnitInputProc.
    void renderAudioFrames(long long t, std::uint32_t frames, AudioBufferList* list, double sampleTime) {
        float const f = speedFactor();
        if (!withinSpeedBounds(f) || !m_clipMixer) {
            AudioSiphon::zeroOutBufferList(list);
            return;
        }
        AudioUnitBase* head = m_clipMixer.get();
        if (f == 1.0f) {
            m_clipMixer->reset();
        } else {
            // Without a prepared time-stretch unit a stretched clip is silent, not played at
            // normal speed.
            if (!m_timePitch) {
                AudioSiphon::zeroOutBufferList(list);
                return;
            }
            m_timePitch->connectToAU(m_clipMixer->audioUnit(), 0, 0);
            head = m_timePitch.get();
        }
        m_chainTail = m_effects.connectAUs(head);
        setMixerVolume(t);
        m_effects.setEffectParameters(m_clip, t);
        AudioTimeStamp stamp{};
        stamp.mSampleTime = sampleTime;
        stamp.mFlags = kAudioTimeStampSampleTimeValid;
        AudioUnitRenderActionFlags flags = 0;
        AudioUnitRender(m_chainTail->audioUnit(), &flags, &stamp, 0, frames, list);
    }

    // Sets one value per render call, so a volume curve moves in steps as long as the call.
    void setMixerVolume(long long t) {
        double const volume =
            m_clip->transformedDoubleParameterValueAtTime(m_clip->volume(), VtMediaLib::SafeRational(t));
        m_clipMixer->setParameter(kStereoMixerParam_Volume, kAudioUnitScope_Input, 0,
                                  static_cast<float>(volume));
    }

    // Clips at normal speed keep their edges. The fade-in is used up by the first call after
    // priming, whatever its tick.
    void fadeEdgesInAndOut(long long t, AudioBufferList* list, std::uint32_t fadeFrames) {
        if (m_clip->scalar() == 1.0)
            return;
        // The fades divide by their length: a render too short to have one keeps its edges.
        if (fadeFrames < 1)
            return;
        if (m_fadeInPending) {
            m_fadeInPending = false;
            AudioSiphon::fadeInFloatNonInterleavedBufferList(list, fadeFrames);
        }
        // The last tick of the clip: t = 89 for a duration of 90.
        if (t == m_clip->trackRange().duration() - 1)
            AudioSiphon::fadeOutFloatNonInterleavedBufferList(list, fadeFrames);
    }

    std::shared_ptr<VtMediaLib::AMFile const> m_clip;
    std::shared_ptr<AudioSiphon::MovieAudioExtractor> m_extractor;
    long long m_frameOffset = 0;
    // Borrowed from the unit that ends the chain, and set again by each render that reaches the
    // effects.
    AudioUnitBase* m_chainTail = nullptr;
    AudioStreamBasicDescription const* m_format;
    std::shared_ptr<AudioUnitBase> m_clipMixer;
    std::shared_ptr<AudioUnitBase> m_timePitch;
    QTRAudioEffectsCollection m_effects;
    std::unique_ptr<SubObserver<POAMFileImpl, VtMediaLib::Source const>> m_sourceObserver;
    bool m_disabled = true;
    bool m_buffersPrepared = false;
    bool m_prefilled = false;
    bool m_fadeInPending = false;
    std::shared_ptr<AudioTrackCachedData> m_cachedData;
    long long m_preparedTime = 0;
};

POAMFile* POAMFile::create(std::shared_ptr<VtMediaLib::AMFile const> const& clip,
                           AudioStreamBasicDescription const& format,
                           std::shared_ptr<AudioTrackCachedData> const& cachedData) {
    std::unique_ptr<POAMFile> made(new POAMFile(clip, format, cachedData));
    made->init();
    return made.release();
}

POAMFile::POAMFile(std::shared_ptr<VtMediaLib::AMFile const> const& clip,
                   AudioStreamBasicDescription const& format,
                   std::shared_ptr<AudioTrackCachedData> const& cachedData)
    : POAudioMedia(clip), m_impl(std::make_shared<POAMFileImpl>(clip, &format, cachedData)) {}

POAMFile::~POAMFile() = default;

// Lifts the initial disabled state if the source is online; no extractor is made unless one
// already exists.
void POAMFile::init() {
    m_impl->syncWithSource();
}

void POAMFile::prepareAudioForPlayback(long long clipTime) {
    m_impl->prepareAudioForPlayback(clipTime);
}

void POAMFile::renderAudio(long long clipTime, std::uint32_t frameCount, AudioBufferList* list) {
    m_impl->renderAudio(clipTime, frameCount, list);
}

bool POAMFile::prefillBuffers(long long position, std::uint32_t frameCount) {
    return m_impl->prefillBuffers(position, frameCount);
}

void POAMFile::prepareToExitRendering() {
    m_impl->prepareToExitRendering();
}

long long POAMFile::frameOffsetForParametricTime(long long clipTime) const {
    return m_impl->frameOffsetForParametricTime(clipTime);
}

bool POAMFile::isDisabled() const {
    return m_impl->isDisabled();
}

bool POAMFile::hasTimeStretchUnit() const {
    return m_impl->timePitch() != nullptr;
}

AudioUnitBase* POAMFile::clipMixer() const {
    return m_impl->clipMixer();
}

AudioUnitBase* POAMFile::timeStretchUnit() const {
    return m_impl->timePitch();
}

AudioUnitBase* POAMFile::chainTail() const {
    return m_impl->chainTail();
}

} // namespace VtRenderLib

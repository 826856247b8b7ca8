/*
 * Keeps a sound and a picture render track for each track of a timeline mixer, and draws or mixes
 * them on request. create builds the implementation and runs init, which makes the stereo unit and
 * then the pairs; each observer update configures the unit again and brings the pairs in step.
 * Pictures are drawn by walking the mixer's own track order and looking each track up in the map.
 * Sound is pulled instead: AudioUnitRender calls back for an input bus, and the bus number picks
 * the track at that index. These paths share the track map, which must not change during a render.
 */
#include "engine/graph/POMixer.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/audio/AudioUnitMixer.h"
#include "engine/audio/AudioUnitUtil.h"
#include "engine/graph/POAudioTrack.h"
#include "engine/graph/POVisualTrack.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackDispatcher.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace VtRenderLib {

using VtMediaLib::Track;

namespace {

// The byte counts are for one channel, because non-interleaved sound has a buffer for each: 32
// bits are 4 bytes a frame, so 512 frames take 2048 bytes in each of the two buffers. The unit's
// output, the audio render tracks and the format given to callers all come from here, so they
// cannot drift apart.
AudioStreamBasicDescription mixerOutputFormat() {
    AudioStreamBasicDescription format{};
    format.mSampleRate = 44100.0;
    format.mFormatID = AudioSiphon::kAudioFormatLinearPCM;
    format.mFormatFlags = AudioSiphon::kAudioFormatFlagIsFloat | AudioSiphon::kAudioFormatFlagIsPacked |
                          AudioSiphon::kAudioFormatFlagIsNonInterleaved;
    format.mBytesPerPacket = 4;
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = 4;
    format.mChannelsPerFrame = 2;
    format.mBitsPerChannel = 32;
    format.mReserved = 0;
    return format;
}

// The stereo mixer whose input buses pull the render tracks of the mixer's tracks.
class POAudioUnitMixer : public AudioUnitMixer {
public:
    explicit POAudioUnitMixer(TrackNumberToPOTrackInterface* owner)
        : AudioUnitMixer(kAudioUnitSubType_StereoMixer), m_owner(owner) {}

    // Has to be set before AudioUnitRender, as the buses read it while that call runs.
    void setSamplePosition(std::uint32_t position) { m_samplePosition = position; }

    // Every bus renders at the sample position of the render call; the unit's time stamp is not used.
    OSStatus audioUnitInputProc(AudioUnitRenderActionFlags*, AudioTimeStamp const*, std::uint32_t bus,
                                std::uint32_t frames, AudioBufferList* list) override {
        // Bus n stands for track n of the mixer's current list. The shared pointer keeps the
        // render track alive until its frames are written.
        std::shared_ptr<POAudioTrack> const track =
            m_owner->poAudioTrackWithTrackNumber(static_cast<int>(bus));
        if (!track) {
            // The bus count and the track map are rebuilt together, so this is not expected; the
            // unit still gets the bus's frames, as silence.
            AudioSiphon::zeroOutBufferList(list);
            return noErr;
        }
        return track->renderAudio(static_cast<long long>(m_samplePosition), frames, list);
    }

private:
    // Not owned: the owner holds this unit, so it outlives the unit's use, and a shared pointer
    // back would make a cycle.
    TrackNumberToPOTrackInterface* m_owner;
    std::uint32_t m_samplePosition = 0;
};

} // namespace

// Hands out its own address twice, to the model as an observer and to the unit as the source of
// tracks, so it must stay in place and cannot be copied.
class POMixer::POMixerImpl : public VtMediaLib::ConstTrackDispatcher,
                             public TrackNumberToPOTrackInterface,
                             public VtMediaLib::Observer {
public:
    POMixerImpl(std::shared_ptr<VtMediaLib::GenericMixer const> mixer,
                std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> captionFinder,
                std::shared_ptr<SharedCGLData> shared, EditRate editRate,
                std::shared_ptr<TextureExtractorCache> pictures, std::shared_ptr<AudioTrackCachedData> sounds)
        : m_shared(std::move(shared)), m_pictures(std::move(pictures)), m_sounds(std::move(sounds)),
          m_mixer(std::move(mixer)), m_captionFinder(std::move(captionFinder)), m_editRate(editRate) {
        // Updates can arrive from here on, but m_mixerUnit is null until init has run, so init has
        // to follow before the model changes.
        m_mixer->attach(this);
    }
    ~POMixerImpl() override {
        // Detaching comes first so that no update reaches a half-destroyed object. The unit goes
        // before the tracks because its callback looks them up.
        m_mixer->detach(this);
        m_captionFinder.reset();
        m_mixerUnit.reset();
        m_tracks.clear();
    }
    POMixerImpl(POMixerImpl const&) = delete;
    POMixerImpl& operator=(POMixerImpl const&) = delete;

    // The unit must exist before resetMixerAU configures it. Running this again would replace the
    // unit but keep the pairs already made.
    void init() {
        m_mixerUnit = std::make_shared<POAudioUnitMixer>(this);
        resetMixerAU();
        syncPOTrackPairs();
    }

    // Called back from receiveDispatcher in syncPOTrackPairs. The three specific track kinds
    // throw, so a mixer holding one of them cannot be built.
    void dispatchTrack(std::shared_ptr<VtMediaLib::VisualTrack const>) override { onlyGeneric(); }
    void dispatchTrack(std::shared_ptr<VtMediaLib::ImageTrack const>) override { onlyGeneric(); }
    void dispatchTrack(std::shared_ptr<VtMediaLib::AudioTrack const>) override { onlyGeneric(); }
    // A generic track may hold sound, pictures and clips joining both: it gets both render tracks.
    void dispatchTrack(std::shared_ptr<VtMediaLib::GenericTrack const> track) override {
        std::shared_ptr<Track const> const key = track;
        // The key shares ownership of the model track, which therefore lives at least until its
        // pair is erased.
        auto& pair = m_tracks[key];
        // Both create functions hand over a raw pointer that the caller owns, and reset takes it
        // at once.
        pair.first.reset(POAudioTrack::create(key, mixerOutputFormat(), m_sounds));
        pair.second.reset(POVisualTrack::create(key, m_shared, m_pictures));
    }

    std::shared_ptr<POAudioTrack> poAudioTrackWithTrackNumber(int index) override {
        auto const found = entryAt(index);
        return found ? found->first : nullptr;
    }
    std::shared_ptr<POVisualTrack> poVisualTrackWithTrackNumber(int index) override {
        auto const found = entryAt(index);
        return found ? found->second : nullptr;
    }

    // Runs for any change the mixer reports, not just for added or removed tracks; the unit is
    // configured anew each time, while pairs of tracks that stay are reused.
    void observerUpdate() override {
        resetMixerAU();
        syncPOTrackPairs();
    }

    std::shared_ptr<CaptionMap const> captionMap() {
        return m_captionFinder ? m_captionFinder->activeMediaCaptionRanges() : nullptr;
    }

    void renderVideoToCurrentContext(long long time, std::shared_ptr<FBOContext const> const& framebuffer,
                                     ProjectRenderInfo const& info, TrackDrawn const& drawn) {
        std::vector<std::shared_ptr<Track const>> const tracks = allGenericTracksForMixer();
        // The index given to `drawn` is the place in the mixer's list, and tracks without a render
        // object still count: if track 0 has none, the next one is still asked about as 1.
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            auto const found = m_tracks.find(tracks[i]);
            if (found == m_tracks.end() || !found->second.second)
                continue;
            // shownAt is asked only when there is a filter, which may also be called for a track
            // that shows nothing at the time.
            if (drawn && !drawn(int(i), found->second.second->shownAt(time)))
                continue;
            found->second.second->render(time, framebuffer, info);
        }
    }

    void collectShown(long long time, std::vector<ShownClip>& shown, TrackDrawn const& drawn) const {
        std::vector<std::shared_ptr<Track const>> const tracks = allGenericTracksForMixer();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            auto const found = m_tracks.find(tracks[i]);
            if (found == m_tracks.end() || !found->second.second)
                continue;
            ShownClip clip = found->second.second->shownAt(time);
            // A track showing nothing is dropped before the filter is asked, unlike in
            // renderVideoToCurrentContext. The clip is moved only after the filter has seen it.
            if (clip.anything && (!drawn || drawn(int(i), clip)))
                shown.push_back(std::move(clip));
        }
    }

    int lastCoveringTrack(long long time, int canvasWidth, int canvasHeight) const {
        std::vector<std::shared_ptr<Track const>> const tracks = allGenericTracksForMixer();
        // Searched from the top down, so the first hit is the answer: if tracks 1 and 2 of four
        // both cover the canvas, 3 is tried and passed over and 2 is returned.
        for (int i = int(tracks.size()) - 1; i >= 0; --i) {
            auto const found = m_tracks.find(tracks[std::size_t(i)]);
            if (found != m_tracks.end() && found->second.second &&
                found->second.second->coversCanvasAt(time, canvasWidth, canvasHeight))
                return i;
        }
        return -1;
    }

    void prepareAudioForPlayback(long long& start, long long& end) {
        for (std::shared_ptr<Track const> const& track : allGenericTracksForMixer()) {
            auto const found = m_tracks.find(track);
            // The same two references go to each track in turn, so a bound changed by one track is
            // what the next one sees.
            if (found != m_tracks.end() && found->second.first)
                found->second.first->prepareAudioForPlayback(start, end);
        }
    }

    std::int32_t renderAudio(long long samplePosition, std::uint32_t frameCount, AudioBufferList* list) {
        AudioTimeStamp stamp{};
        stamp.mSampleTime = static_cast<double>(samplePosition);
        stamp.mFlags = kAudioTimeStampSampleTimeValid;
        // The input procedure takes its position from the unit, not from the stamp, so this must
        // come before AudioUnitRender.
        m_mixerUnit->setSamplePosition(static_cast<std::uint32_t>(samplePosition));
        AudioUnitRenderActionFlags flags = 0;
        // Pulls output bus 0, during which the unit calls audioUnitInputProc for its input buses.
        return AudioUnitRender(m_mixerUnit->audioUnit(), &flags, &stamp, 0, frameCount, list);
    }

    void prepareToExitRendering() {
        for (std::shared_ptr<Track const> const& track : allGenericTracksForMixer()) {
            auto const found = m_tracks.find(track);
            if (found == m_tracks.end())
                continue;
            if (found->second.second)
                found->second.second->prepareToExitRendering();
            if (found->second.first)
                found->second.first->prepareToExitRendering();
        }
    }

    std::shared_ptr<POVisualMedia>
    findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        for (std::shared_ptr<Track const> const& track : allGenericTracksForMixer()) {
            auto const found = m_tracks.find(track);
            if (found == m_tracks.end() || !found->second.second)
                continue;
            // The first track in mixer order that knows the clip ends the search.
            if (std::shared_ptr<POVisualMedia> object = found->second.second->findVisualMediaforMedia(clip))
                return object;
        }
        return nullptr;
    }

    std::uint32_t inputBusCount() const {
        std::uint32_t count = 0;
        m_mixerUnit->getInputBusCount(count);
        return count;
    }

private:
    using TrackPair = std::pair<std::shared_ptr<POAudioTrack>, std::shared_ptr<POVisualTrack>>;

    [[noreturn]] static void onlyGeneric() {
        throw VtRenderLibException("POMixer only supports GenericTracks");
    }

    // A fresh list in the mixer's order on each call. Drawing and covering depend on that order,
    // which the map cannot give because it sorts by pointer.
    std::vector<std::shared_ptr<Track const>> allGenericTracksForMixer() const {
        std::vector<std::shared_ptr<Track const>> tracks;
        for (int i = 0; i < m_mixer->numTracks(); ++i)
            tracks.push_back(m_mixer->trackAtIndex(static_cast<unsigned>(i)));
        return tracks;
    }

    TrackPair const* entryAt(int index) const {
        // The bounds are checked before the cast, since -1 would become a huge unsigned index.
        if (index < 0 || index >= m_mixer->numTracks())
            return nullptr;
        auto const found = m_tracks.find(m_mixer->trackAtIndex(static_cast<unsigned>(index)));
        // Points into the map and holds until that entry is erased; adding other entries does not
        // move it.
        return found == m_tracks.end() ? nullptr : &found->second;
    }

    // The statuses are not examined: a unit that refuses a setting renders what it can.
    void resetMixerAU() {
        // The format, bus count and slice size are set while the unit is uninitialised. The
        // callbacks are connected last, once the buses they belong to exist; with no tracks, none
        // is connected.
        m_mixerUnit->uninitialize();
        m_mixerUnit->setOutputStreamFormat(mixerOutputFormat(), 0);
        m_mixerUnit->setInputBusCount(static_cast<std::uint32_t>(m_mixer->numTracks()));
        AudioUnitUtil::setMaxFramesPerSliceFromEditRate(*m_mixerUnit, m_editRate, 88200);
        m_mixerUnit->initialize();
        for (int bus = 0; bus < m_mixer->numTracks(); ++bus)
            m_mixerUnit->connectToCallback(static_cast<std::uint32_t>(bus));
    }

    // Making visual render tracks makes OpenGL objects.
    void syncPOTrackPairs() {
        // Held to the end of the function, so the visual render tracks dropped by the erase below
        // also go with the context current.
        ScopedCglContextLockAndMakeCurrent const current(m_shared->cglContextObj());
        for (std::shared_ptr<Track const> const& track : allGenericTracksForMixer()) {
            // receiveDispatcher leads back to dispatchTrack, which adds the pair. If the list goes
            // from A, B to B, C, then C gets a new pair, B keeps its own and A is erased below.
            if (m_tracks.find(track) == m_tracks.end())
                track->receiveDispatcher(this);
        }
        // Collected first and erased afterwards, because erasing an entry inside the loop over the
        // map would invalidate the loop's iterator.
        std::vector<std::shared_ptr<Track const>> gone;
        for (auto const& entry : m_tracks) {
            if (!m_mixer->hasTrack(entry.first))
                gone.push_back(entry.first);
        }
        for (auto const& track : gone)
            m_tracks.erase(track);
    }

    std::shared_ptr<SharedCGLData> m_shared;
    std::shared_ptr<TextureExtractorCache> m_pictures;
    std::shared_ptr<AudioTrackCachedData> m_sounds;
    std::shared_ptr<VtMediaLib::GenericMixer const> m_mixer;
    // Ordered by pointer, so never iterate it to draw or to number tracks.
    std::map<std::shared_ptr<Track const>, TrackPair> m_tracks;
    std::shared_ptr<POAudioUnitMixer> m_mixerUnit;
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> m_captionFinder;
    EditRate m_editRate;
};

POMixer::POMixer(std::shared_ptr<POMixerImpl> impl) : m_impl(std::move(impl)) {}

POMixer::~POMixer() = default;

POMixer* POMixer::create(std::shared_ptr<VtMediaLib::GenericMixer const> mixer,
                         std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> captionFinder,
                         std::shared_ptr<SharedCGLData> shared, EditRate editRate,
                         std::shared_ptr<TextureExtractorCache> pictures,
                         std::shared_ptr<AudioTrackCachedData> sounds) {
    // Held by a unique_ptr until init succeeds: if a track is refused there, the half-built object
    // is destroyed and its observer detached.
    std::unique_ptr<POMixer> made(new POMixer(
        std::make_shared<POMixerImpl>(std::move(mixer), std::move(captionFinder), std::move(shared), editRate,
                                      std::move(pictures), std::move(sounds))));
    made->init();
    return made.release();
}

void POMixer::init() {
    m_impl->init();
}

// Static, so that the timeline can make its shared sound cache in this format before any render
// mixer exists.
AudioSiphon::AudioStreamBasicDescription POMixer::outputFormat() {
    return mixerOutputFormat();
}

AudioSiphon::AudioStreamBasicDescription POMixer::outputASBD() const {
    return mixerOutputFormat();
}

std::uint32_t POMixer::outputLayoutTag() const {
    return AudioSiphon::kAudioChannelLayoutTag_Stereo;
}

std::shared_ptr<POMixer::CaptionMap const> POMixer::captionMap() {
    return m_impl->captionMap();
}

void POMixer::renderVideoToCurrentContext(long long time,
                                          std::shared_ptr<FBOContext const> const& framebuffer,
                                          ProjectRenderInfo const& info, TrackDrawn const& drawn) {
    m_impl->renderVideoToCurrentContext(time, framebuffer, info, drawn);
}

void POMixer::collectShown(long long time, std::vector<ShownClip>& shown, TrackDrawn const& drawn) const {
    m_impl->collectShown(time, shown, drawn);
}

int POMixer::lastCoveringTrack(long long time, int canvasWidth, int canvasHeight) const {
    return m_impl->lastCoveringTrack(time, canvasWidth, canvasHeight);
}

void POMixer::prepareAudioForPlayback(long long& start, long long& end) {
    m_impl->prepareAudioForPlayback(start, end);
}

std::int32_t POMixer::renderAudio(long long samplePosition, std::uint32_t frameCount,
                                  AudioSiphon::AudioBufferList* list) {
    return m_impl->renderAudio(samplePosition, frameCount, list);
}

void POMixer::prepareToExitRendering() {
    m_impl->prepareToExitRendering();
}

std::shared_ptr<POVisualMedia>
POMixer::findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return m_impl->findVisualMediaforMedia(clip);
}

// The caller shares ownership, so a render track obtained here outlives the removal of its pair
// but is no longer kept in the map.
std::shared_ptr<POAudioTrack> POMixer::poAudioTrackWithTrackNumber(int index) {
    return m_impl->poAudioTrackWithTrackNumber(index);
}

std::shared_ptr<POVisualTrack> POMixer::poVisualTrackWithTrackNumber(int index) {
    return m_impl->poVisualTrackWithTrackNumber(index);
}

// Asks the unit itself rather than counting tracks, so it shows what the last reset achieved.
std::uint32_t POMixer::inputBusCount() const {
    return m_impl->inputBusCount();
}

} // namespace VtRenderLib

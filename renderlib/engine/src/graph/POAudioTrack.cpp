#include "engine/graph/POAudioTrack.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/audio/POAudioMedia.h"
#include "engine/graph/ClipRenderObjects.h"
#include "engine/graph/TrackObjectSync.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <algorithm>
#include <map>
#include <vector>

namespace VtRenderLib {

using VtMediaLib::AudioMedia;
using VtMediaLib::Media;
using VtMediaLib::SafeRational;

namespace {

// Clip times reach the audio renderers at this edit rate whatever the project's.
constexpr long long kAudioTicksPerSecond = 30;
constexpr long long kSampleRate = 44100;
constexpr std::uint32_t kFramesPerTick = 1470;
// Playback prepares the clips of the next two seconds when it starts, and the later ones while it
// plays, each at least a second before its sound is due: starting to play costs the same at the
// start of a long project as at its end, and the clips' decoding begins before they are reached.
constexpr long long kPrepareAheadTicks = kAudioTicksPerSecond;

} // namespace

class POAudioTrack::POAudioTrackImpl : public VtMediaLib::Observer {
public:
    POAudioTrackImpl(std::shared_ptr<VtMediaLib::Track const> track,
                     AudioSiphon::AudioStreamBasicDescription format,
                     std::shared_ptr<AudioTrackCachedData> sounds)
        : m_track(std::move(track)), m_format(format), m_sync(m_track),
          m_cachedData(sounds ? std::move(sounds) : ClipRenderObjects::makeAudioTrackData(m_format)) {}
    ~POAudioTrackImpl() override {
        m_objects.clear();
        if (m_attached)
            m_track->detach(this);
    }
    POAudioTrackImpl(POAudioTrackImpl const&) = delete;
    POAudioTrackImpl& operator=(POAudioTrackImpl const&) = delete;

    void attach() {
        m_track->attach(this);
        m_attached = true;
    }

    void observerUpdate() override { syncMedias(); }

    void syncMedias() {
        BuildDispatcher dispatcher(*this, nullptr);
        m_sync.sync(m_objects, [&dispatcher](std::shared_ptr<Media const> const& clip) {
            clip->receiveDispatcher(&dispatcher);
            return true;
        });
    }

    std::int32_t renderAudio(long long samplePosition, std::uint32_t frameCount,
                             AudioSiphon::AudioBufferList* list) {
        AudioSiphon::zeroOutBufferList(list);
        long long const tick = samplePosition * kAudioTicksPerSecond / kSampleRate;
        prepareAhead(tick);
        std::shared_ptr<Media const> const clip = m_track->mediaAtTime(tick).second;
        if (!clip)
            return 0;
        std::shared_ptr<POAudioMedia> const object = find(std::dynamic_pointer_cast<AudioMedia const>(clip));
        if (object)
            object->renderAudio(clipTime(*clip, tick), frameCount, list);
        return 0;
    }

    void prepareAudioForPlayback(long long start, long long end) {
        m_playStart = start;
        m_playEnd = end;
        m_preparedUntil = start;
        prepareAhead(start);
    }

    // Prepares the clips that begin between the end of what is prepared and two horizons past the
    // tick, once the tick is within one horizon of that end; a clip under way was prepared with the
    // range it began in. Each is prepared for the playback's start, as when all are prepared at once.
    void prepareAhead(long long tick) {
        if (tick + kPrepareAheadTicks <= m_preparedUntil || m_preparedUntil >= m_playEnd)
            return;
        long long const from = m_preparedUntil;
        long long const until = std::min(m_playEnd, tick + 2 * kPrepareAheadTicks);
        m_preparedUntil = until;
        if (until <= from)
            return;
        auto const clips = m_track->mediasIntersectingRange(VtMediaLib::Range<long long>(from, until - from),
                                                            std::shared_ptr<Media const>());
        for (std::shared_ptr<Media const> const& clip : *clips) {
            if (from > m_playStart && clip->trackRange().start() < from)
                continue;
            std::shared_ptr<POAudioMedia> const object =
                find(std::dynamic_pointer_cast<AudioMedia const>(clip));
            if (!object)
                continue;
            object->prepareAudioForPlayback(clipTime(*clip, m_playStart));
            object->prefillBuffers(-(clip->trimStartLimit() * kSampleRate * 1 / kAudioTicksPerSecond),
                                   kFramesPerTick);
        }
    }

    void prepareToExitRendering() {
        for (std::shared_ptr<Media const> const& clip : m_track->allMedias()) {
            if (std::shared_ptr<POAudioMedia> const object =
                    find(std::dynamic_pointer_cast<AudioMedia const>(clip)))
                object->prepareToExitRendering();
        }
    }

    std::shared_ptr<POAudioMedia> find(std::shared_ptr<AudioMedia const> const& clip) const {
        if (!clip)
            return nullptr;
        auto const found = m_objects.find(clip);
        return found == m_objects.end() ? nullptr : found->second;
    }

private:
    static long long clipTime(Media const& clip, long long tick) {
        return VtMediaLib::RationalUtil::toVtTime(clip.fromGlobalToParametricTime(SafeRational(tick)));
    }

    // Builds the render object of a clip by its class; a joined clip's sound is built under the
    // joined clip.
    class BuildDispatcher : public VtMediaLib::ConstMediaDispatcher {
    public:
        BuildDispatcher(POAudioTrackImpl& owner, std::shared_ptr<AudioMedia const> parent)
            : m_owner(owner), m_parent(std::move(parent)) {}

        void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override {
            auto const audio = std::dynamic_pointer_cast<AudioMedia const>(media);
            if (auto object = ClipRenderObjects::makeAudio(audio, m_owner.m_format, m_owner.m_cachedData))
                m_owner.m_objects[m_parent ? m_parent : audio] = std::move(object);
        }
        void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override {
            media->accessInternals([&](std::shared_ptr<AudioMedia const> const& audio,
                                       std::shared_ptr<VtMediaLib::VisualMedia const> const&) {
                BuildDispatcher parts(m_owner, media);
                if (audio)
                    audio->receiveDispatcher(&parts);
            });
        }

    private:
        POAudioTrackImpl& m_owner;
        std::shared_ptr<AudioMedia const> m_parent;
    };

    std::shared_ptr<VtMediaLib::Track const> m_track;
    AudioSiphon::AudioStreamBasicDescription m_format;
    std::map<std::shared_ptr<AudioMedia const>, std::shared_ptr<POAudioMedia>> m_objects;
    TrackObjectSync<AudioMedia> m_sync;
    std::shared_ptr<AudioTrackCachedData> m_cachedData;
    bool m_attached = false;
    // The playback being prepared, in ticks of the track: set on the thread that starts it, then read
    // and advanced by the audio-output thread.
    long long m_playStart = 0;
    long long m_playEnd = 0;
    long long m_preparedUntil = 0;
};

POAudioTrack::POAudioTrack(std::shared_ptr<POAudioTrackImpl> impl) : m_impl(std::move(impl)) {}

POAudioTrack::~POAudioTrack() = default;

POAudioTrack* POAudioTrack::create(std::shared_ptr<VtMediaLib::Track const> track,
                                   AudioSiphon::AudioStreamBasicDescription const& format,
                                   std::shared_ptr<AudioTrackCachedData> sounds) {
    std::unique_ptr<POAudioTrack> made(
        new POAudioTrack(std::make_shared<POAudioTrackImpl>(std::move(track), format, std::move(sounds))));
    made->init();
    return made.release();
}

void POAudioTrack::init() {
    m_impl->syncMedias();
    m_impl->attach();
}

void POAudioTrack::prepareAudioForPlayback(long long& start, long long& end) {
    m_impl->prepareAudioForPlayback(start, end);
}

std::int32_t POAudioTrack::renderAudio(long long samplePosition, std::uint32_t frameCount,
                                       AudioSiphon::AudioBufferList* list) {
    return m_impl->renderAudio(samplePosition, frameCount, list);
}

void POAudioTrack::prepareToExitRendering() {
    m_impl->prepareToExitRendering();
}

std::shared_ptr<POAudioMedia> POAudioTrack::poamediaForMedia(std::shared_ptr<Media const> const& clip) const {
    return m_impl->find(std::dynamic_pointer_cast<AudioMedia const>(clip));
}

} // namespace VtRenderLib

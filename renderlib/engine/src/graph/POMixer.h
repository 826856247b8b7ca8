// The render object of one mixer of the timeline: a pair of render tracks (sound and picture) for
// every track of the mixer, kept in step with the mixer's track list through a model observer; the
// tracks drawn in the mixer's order; their sound mixed through a stereo mixer unit, one input bus a
// track. Built and kept in step on the main thread; drawn on the render thread under the project's
// read lock and the context lock; its sound rendered on the audio-output thread, which relies on
// playback being stopped before every change of the model.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "engine/graph/POVisualTrack.h"
#include "rendering/core/ProjectRenderInfo.h"

#include <boost/rational.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VtMediaLib {
class GenericMixer;
class Media;
} // namespace VtMediaLib

namespace VtRenderLib {

class AudioTrackCachedData;
class FBOContext;
class POAudioTrack;
class POVisualMedia;
class POVisualTrack;
class SharedCGLData;
class TextureExtractorCache;

// How the mixer unit finds the render track of an input bus: by the track now at that index.
class TrackNumberToPOTrackInterface {
public:
    virtual std::shared_ptr<POAudioTrack> poAudioTrackWithTrackNumber(int index) = 0;
    virtual std::shared_ptr<POVisualTrack> poVisualTrackWithTrackNumber(int index) = 0;

protected:
    ~TrackNumberToPOTrackInterface() = default;
};

class POMixer {
public:
    using EditRate = boost::rational<std::uint32_t>;
    using CaptionMap = VtMediaLib::ActiveMediaCaptionRangeFinder::RangeMap;

    // Constructed and initialised; the caller owns the result. captionFinder may be empty. The
    // tracks' clips take their files' pictures from `pictures` and their sound from `sounds` (made
    // for outputASBD); without them each track has its own.
    static POMixer* create(std::shared_ptr<VtMediaLib::GenericMixer const> mixer,
                           std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> captionFinder,
                           std::shared_ptr<SharedCGLData> shared, EditRate editRate,
                           std::shared_ptr<TextureExtractorCache> pictures = nullptr,
                           std::shared_ptr<AudioTrackCachedData> sounds = nullptr);
    // The format of the sound every render mixer gives.
    static AudioSiphon::AudioStreamBasicDescription outputFormat();
    virtual ~POMixer();
    POMixer(POMixer const&) = delete;
    POMixer& operator=(POMixer const&) = delete;

    void init();
    // 44100 Hz, two channels of 32-bit float, one buffer a channel.
    AudioSiphon::AudioStreamBasicDescription outputASBD() const;
    std::uint32_t outputLayoutTag() const;
    // Empty without a caption range finder.
    std::shared_ptr<CaptionMap const> captionMap();

    // Whether the track at the index, showing the clip, is drawn: false for what is hidden.
    using TrackDrawn = std::function<bool(int index, ShownClip const& shown)>;

    // time: ticks of the timeline. Later tracks are drawn over earlier ones; the tracks that `drawn`
    // (when given) refuses are left out.
    void renderVideoToCurrentContext(long long time, std::shared_ptr<FBOContext const> const& framebuffer,
                                     ProjectRenderInfo const& info, TrackDrawn const& drawn = nullptr);
    // What each drawn track that shows anything at the time shows, appended to `shown` in drawing order.
    void collectShown(long long time, std::vector<ShownClip>& shown, TrackDrawn const& drawn = nullptr) const;
    // The index of the last track whose drawing at the time hides everything beneath it on a w x h
    // canvas (the camera at rest), or -1 for none.
    int lastCoveringTrack(long long time, int canvasWidth, int canvasHeight) const;
    void prepareAudioForPlayback(long long& start, long long& end);
    // The mix of every track replaces what the list held; the unit's status.
    std::int32_t renderAudio(long long samplePosition, std::uint32_t frameCount,
                             AudioSiphon::AudioBufferList* list);
    void prepareToExitRendering();
    std::shared_ptr<POVisualMedia>
    findVisualMediaforMedia(std::shared_ptr<VtMediaLib::Media const> const& clip);

    // The render tracks of the track now at the index; empty when there is none.
    std::shared_ptr<POAudioTrack> poAudioTrackWithTrackNumber(int index);
    std::shared_ptr<POVisualTrack> poVisualTrackWithTrackNumber(int index);
    // The mixer unit's input bus count.
    std::uint32_t inputBusCount() const;

    class POMixerImpl;

private:
    explicit POMixer(std::shared_ptr<POMixerImpl> impl);

    std::shared_ptr<POMixerImpl> m_impl;
};

} // namespace VtRenderLib

// The audio render track of one track of a render mixer: one render object per audio clip of the
// track, built as clips arrive and dropped as they leave (it observes the track), and per render
// call the clip at the call's first sample asked for all of the call's frames. Built and kept in
// step on the main thread; rendered on the audio-output thread without the project lock, which
// relies on playback being stopped before every change of the model.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {
class AudioMedia;
class Media;
class Track;
} // namespace VtMediaLib

namespace VtRenderLib {

class AudioTrackCachedData;
class POAudioMedia;

class POAudioTrack {
public:
    // Synchronised, then observing; the caller owns the result. The track's clips read their files'
    // sound from the extractions of `sounds`, shared with the graph's other tracks (made for the same
    // format); without it, from extractions of the track's own.
    static POAudioTrack* create(std::shared_ptr<VtMediaLib::Track const> track,
                                AudioSiphon::AudioStreamBasicDescription const& format,
                                std::shared_ptr<AudioTrackCachedData> sounds = nullptr);
    virtual ~POAudioTrack();
    POAudioTrack(POAudioTrack const&) = delete;
    POAudioTrack& operator=(POAudioTrack const&) = delete;

    // Synchronises with the track's clips and starts observing the track.
    void init();
    // start, end: ticks of the track.
    void prepareAudioForPlayback(long long& start, long long& end);
    // samplePosition: at 44100 Hz from the track's start. Silence where no clip plays; returns 0.
    std::int32_t renderAudio(long long samplePosition, std::uint32_t frameCount,
                             AudioSiphon::AudioBufferList* list);
    void prepareToExitRendering();
    // Empty when the clip is not audio or has no render object on this track.
    std::shared_ptr<POAudioMedia>
    poamediaForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) const;

    class POAudioTrackImpl;

private:
    explicit POAudioTrack(std::shared_ptr<POAudioTrackImpl> impl);

    std::shared_ptr<POAudioTrackImpl> m_impl;
};

} // namespace VtRenderLib

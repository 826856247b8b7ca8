// The render object of one audio clip of a media file: it pulls the file's decoded audio through its
// client of the track's shared extraction, applies the clip's volume in a mixer unit, plays other
// speeds through a time-stretch unit, runs the clip's audio effects and fades the edges of stretched
// clips. Made by the audio render track on the main thread, prepared before playback or export and
// rendered on the audio-output (or exporter) thread; the model changes only while playback is stopped.
#pragma once

#include "engine/audio/CoreAudio.h"
#include "engine/audio/POAudioMedia.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {
class AMFile;
}

namespace VtRenderLib {

class AudioTrackCachedData;
class AudioUnitBase;

class POAMFile : public POAudioMedia {
public:
    // The clip time base of the audio path: ticks of 1/30 s at 44100 Hz.
    static constexpr std::uint32_t kFramesPerTick = 1470;
    static constexpr std::uint32_t kMaxFramesPerSlice = 2940;
    // Speed factors outside these bounds play silence.
    static constexpr float kSlowestSpeedFactor = 0.2857143f;
    static constexpr float kFastestSpeedFactor = 10.0f;

    // The format is the track's and is not copied: the track must outlive the renderer. The result is
    // owned by the caller; an exception from the first synchronisation leaves no object.
    static POAMFile* create(std::shared_ptr<VtMediaLib::AMFile const> const& clip,
                            AudioStreamBasicDescription const& format,
                            std::shared_ptr<AudioTrackCachedData> const& cachedData);
    ~POAMFile() override;

    // Repeats the synchronisation with the clip's source.
    void init();

    void prepareAudioForPlayback(long long clipTime) override;
    // Writes the clip's audio for clip time t into the caller's zeroed non-interleaved float buffers.
    void renderAudio(long long clipTime, std::uint32_t frameCount, AudioBufferList* list) override;
    bool prefillBuffers(long long position, std::uint32_t frameCount) override;
    void prepareToExitRendering() override;

    // The media position of a clip time in frames at 44100 Hz.
    long long frameOffsetForParametricTime(long long clipTime) const;
    // What the renderer holds now, for those who watch it work.
    bool isDisabled() const;
    bool hasTimeStretchUnit() const;
    AudioUnitBase* clipMixer() const;
    AudioUnitBase* timeStretchUnit() const;
    AudioUnitBase* chainTail() const;

    class POAMFileImpl;

private:
    POAMFile(std::shared_ptr<VtMediaLib::AMFile const> const& clip, AudioStreamBasicDescription const& format,
             std::shared_ptr<AudioTrackCachedData> const& cachedData);

    std::shared_ptr<POAMFileImpl> m_impl;
};

} // namespace VtRenderLib

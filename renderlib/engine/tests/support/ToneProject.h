// A real project for the audio tests: sound files the test writes (FFmpeg tones and counters, or any
// samples through libsndfile), loaded as sources and laid on an audio track as a user drags them there,
// with the clip renderer made as the audio render track makes it. One test thread.
#pragma once

#include "engine/audio/AudioTrackCachedData.h"
#include "engine/audio/AudioUnitInstance.h"
#include "engine/audio/POAMFile.h"
#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/project/InternalProject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class AMFile;
class AudioTrack;
class CommandHandler;
class Source;
} // namespace VtMediaLib

namespace VtRenderLibTest {

// Writes 44100 Hz float samples, one vector per channel, as a WAV file.
void writeWav(std::string const& path, std::vector<std::vector<float>> const& channels);

class ToneProject {
public:
    ToneProject();
    ~ToneProject();

    std::string file(std::string const& name) const { return m_folder.file(name); }
    // Loads the file as a source and lays `duration` ticks of it from media tick `mediaStart` at tick
    // `start` of audio track `track`.
    std::shared_ptr<VtMediaLib::AMFile const> place(std::string const& path, long long start,
                                                    long long duration, long long mediaStart, int track = 0);
    void edit(std::function<void(VtMediaLib::CommandHandler&)> run);
    std::shared_ptr<VtMediaLib::AudioTrack const> track(int index) const;
    std::shared_ptr<VtMediaLib::Source const>
    sourceOf(std::shared_ptr<VtMediaLib::AMFile const> const& clip) const;

    // The renderer the audio render track would make, over the track's format and cached data.
    std::unique_ptr<VtRenderLib::POAMFile> renderer(std::shared_ptr<VtMediaLib::AMFile const> const& clip,
                                                    int track = 0);
    std::shared_ptr<VtRenderLib::AudioTrackCachedData> const& cachedData(int track = 0);

    // Prepares from clip time `from`, then renders `ticks` ticks of 1470 frames; both channels.
    static std::vector<std::vector<float>> play(VtRenderLib::POAMFile& renderer, long long from,
                                                long long ticks);

    static VtRenderLib::AudioStreamBasicDescription const& format();

    std::shared_ptr<VtMediaLib::InternalProject> const project;

private:
    VtMediaLibTest::ScratchFolder m_folder;
    std::vector<std::shared_ptr<VtMediaLib::AudioTrack const>> m_tracks;
    std::vector<std::shared_ptr<VtRenderLib::AudioTrackCachedData>> m_cached;
};

} // namespace VtRenderLibTest

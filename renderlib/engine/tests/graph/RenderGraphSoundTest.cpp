#include "GraphTestSupport.h"
#include "audiosiphon/AudioBufferListUtil.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "rendering/core/POVisualMedia.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using VtTest::ClipKind;
using VtTest::TrackFamily;

using RenderGraphSoundTest = VtRenderLibTest::GraphTest;

// Both channels of `calls` render calls of `frames` frames (a tick's worth unless told) from the
// sample position, as the audio output pulls them.
std::vector<std::vector<float>> play(VtRenderLib::POTimeline& graph, long long from, int calls,
                                     std::uint32_t frames = 1470) {
    AudioSiphon::AudioStreamBasicDescription const format = graph.outputASBD();
    AudioSiphon::AudioBufferList* list = nullptr;
    AudioSiphon::createAudioBufferList(frames, format, &list);
    std::vector<std::vector<float>> channels(2);
    for (int t = 0; t < calls; ++t) {
        for (std::uint32_t b = 0; b < list->mNumberBuffers; ++b)
            list->mBuffers[b].mDataByteSize = frames * sizeof(float);
        graph.renderAudio(from + t * static_cast<long long>(frames), frames, list);
        for (std::uint32_t b = 0; b < 2; ++b) {
            auto const* samples = static_cast<float const*>(list->mBuffers[b].mData);
            channels[b].insert(channels[b].end(), samples, samples + frames);
        }
    }
    AudioSiphon::cleanupAudioBufferList(&list);
    return channels;
}

// The root mean square of the samples after the first `skip`.
double rms(std::vector<float> const& samples, std::size_t skip) {
    double sum = 0;
    for (std::size_t i = skip; i < samples.size(); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(samples.size() - skip));
}

double peak(std::vector<float> const& samples) {
    double largest = 0;
    for (float s : samples)
        largest = std::max(largest, std::fabs(static_cast<double>(s)));
    return largest;
}

// Clips of one file laid at the same place play in phase: their sum is a louder copy. Read-ahead may
// leave the first calls after a preparation short, so the level is measured after them.
TEST_F(RenderGraphSoundTest, TracksOfAMixerAndSeveralMixersAreSummed) {
    kinds.placeOn(TrackFamily::Generic, ClipKind::Audio, 0, 0, 60);
    // Each measurement starts playback afresh with a new graph, as the preview does after an edit.
    auto const level = [&] {
        build();
        long long start = 10;
        long long end = 60;
        m_graph->prepareAudioForPlayback(start, end);
        auto const sound = play(*m_graph, 1470 * 10, 20);
        return std::make_pair(rms(sound[0], 1470 * 8), rms(sound[1], 1470 * 8));
    };
    auto const one = level();
    ASSERT_GT(one.first, 0.05) << "the clip's sound is heard";

    kinds.placeOn(TrackFamily::Generic, ClipKind::Audio, 1, 0, 60);
    auto const two = level();
    EXPECT_NEAR(two.first / one.first, 2.0, 0.1);
    EXPECT_NEAR(two.second / one.second, 2.0, 0.1);

    // A second mixer with the same sound adds to the first one's mix rather than replacing it.
    kinds.edit([&](VtMediaLib::CommandHandler& h) {
        auto const mixer = h.newMixer("more");
        auto const track = h.newTrack(mixer, -1);
        h.addMedia(track, kinds.detached(ClipKind::Audio, 60), 0);
    });
    // The graph made before the mixer came adds it when initialised again.
    ASSERT_EQ(m_graph->numPOMixers(), 1);
    m_graph->init();
    EXPECT_EQ(m_graph->numPOMixers(), 2);
    auto const three = level();
    EXPECT_NEAR(three.first / one.first, 3.0, 0.15);
    EXPECT_NEAR(three.second / one.second, 3.0, 0.15);
}

TEST_F(RenderGraphSoundTest, WhereNoClipPlaysTheSoundIsSilent) {
    kinds.placeOn(TrackFamily::Generic, ClipKind::Audio, 0, 30, 30);
    kinds.placeOn(TrackFamily::Generic, ClipKind::Caption, 1, 0, 60);
    build();
    long long start = 0;
    long long end = 90;
    m_graph->prepareAudioForPlayback(start, end);
    // Ticks 0 to 29 at 30 ticks a second: samples before 44100 hold no clip.
    EXPECT_EQ(peak(play(*m_graph, 0, 29)[0]), 0.0);
    // A call is served by the clip at its first sample: starting at 44099 (tick 29) it stays silent
    // although all but one of its frames lie inside the clip.
    EXPECT_EQ(peak(play(*m_graph, 44099, 1)[0]), 0.0);
    EXPECT_GT(peak(play(*m_graph, 44100 + 1470 * 2, 2)[0]), 0.05);
    EXPECT_EQ(peak(play(*m_graph, 44100 * 2, 3)[0]), 0.0);
}

TEST_F(RenderGraphSoundTest, MoviesAreDrawnByTheirRenderObjects) {
    auto const movie = kinds.placeOn(TrackFamily::Generic, ClipKind::Video, 0, 0, 60);
    build();
    ASSERT_NE(m_graph->findVisualMediaforMedia(movie), nullptr);
    EXPECT_EQ(
        m_graph->findVisualMediaforMedia(kinds.placeOn(TrackFamily::Generic, ClipKind::Audio, 1, 0, 60)),
        nullptr);
    render(10);
    // The 64 x 48 picture at the canvas centre, the canvas around it.
    EXPECT_FALSE(VtRenderLibTest::near(at(0, 0), VtRenderLibTest::Rgba{40, 40, 40, 255}))
        << VtRenderLibTest::show(at(0, 0));
    EXPECT_EQ(at(0, 0)[3], 255);
    EXPECT_TRUE(VtRenderLibTest::near(at(40, 0), VtRenderLibTest::Rgba{40, 40, 40, 255}))
        << VtRenderLibTest::show(at(40, 0));
    EXPECT_TRUE(VtRenderLibTest::near(at(0, 30), VtRenderLibTest::Rgba{40, 40, 40, 255}))
        << VtRenderLibTest::show(at(0, 30));
}

} // namespace

// Two clips of one movie's sound on one track read the file through one shared decoder, taking turns
// at the threads' pace. What they play must not depend on those turns, nor on the size of the calls:
// MP4 exports at 25 fps ask 1,764 frames a call where the decoder's chunks hold 1,470.
TEST_F(RenderGraphSoundTest, TwoClipsOfOneFilePlayTheSameSamplesInEveryRenderWhateverTheCallSize) {
    // The movie's first 40 ticks, then its ticks 60 to 100.
    kinds.placeOn(TrackFamily::Generic, ClipKind::Unified, 0, 0, 40, 0);
    kinds.placeOn(TrackFamily::Generic, ClipKind::Unified, 0, 40, 40, 60);
    // Each render starts afresh with a new graph, as every export does.
    auto const render = [&](std::uint32_t frames) {
        build();
        long long start = 0;
        long long end = 80;
        m_graph->prepareAudioForPlayback(start, end);
        return play(*m_graph, 0, int(80 * 1470 / frames), frames);
    };
    auto const reference = render(1470);
    ASSERT_GT(rms(reference[0], 0), 0.05) << "the clips' sound is heard";
    for (std::uint32_t const frames : {1470u, 1764u, 1000u}) {
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(std::to_string(frames) + " frames a call, render " + std::to_string(run));
            auto const sound = render(frames);
            // A call plays the clip where it starts: the calls that end within the first clip are compared.
            std::size_t const firstClip = (40 * 1470 / frames) * frames;
            for (std::size_t c = 0; c < 2; ++c) {
                std::size_t const length = frames == 1470 ? reference[c].size() : firstClip;
                ASSERT_GE(sound[c].size(), length);
                std::size_t differing = 0;
                for (std::size_t i = 0; i < length && differing == 0; ++i)
                    if (sound[c][i] != reference[c][i])
                        differing = i + 1;
                EXPECT_EQ(differing, 0u) << "channel " << c << " differs from sample " << differing - 1;
            }
        }
    }
}

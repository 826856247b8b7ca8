// The audio render track over a real project: a long track of cuts of one counter file plays each
// cut's own samples from Play to the end, though only the cuts near the playhead are made ready when
// playback starts and the later ones as it comes near them.
#include "AudioTestSupport.h"
#include "ToneProject.h"
#include "engine/graph/POAudioTrack.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTrack.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;
using namespace VtRenderLibTest;

namespace {

constexpr long long kCutTicks = 10;
constexpr int kCuts = 60;
constexpr std::uint32_t kFramesPerTick = 1470;

std::string writeCounter(ToneProject& project, long long seconds) {
    std::string const path = project.file("counter.wav");
    VtMediaLibTest::SoundTrackShape shape;
    shape.frames = seconds * 44100;
    shape.codec = "pcm_s16le";
    shape.signal = VtMediaLibTest::AudioSignal::Counter;
    VtMediaLibTest::writeSoundFile(path, {shape});
    return path;
}

bool holdsAnExtractor(POAudioTrack const& track, std::shared_ptr<VtMediaLib::AMFile const> const& clip) {
    auto const object = std::dynamic_pointer_cast<POAMFile>(track.poamediaForMedia(clip));
    return object && object->clipMixer() != nullptr;
}

} // namespace

TEST(AudioTrackPlaybackTest, CutsAreMadeReadyAheadOfThePlayheadAndEachPlaysItsOwnSamples) {
    ToneProject project;
    std::string const path = writeCounter(project, kCuts * kCutTicks / 30 + 1);
    // Cut i plays media ticks [10 i, 10 i + 10) at track ticks [10 i, 10 i + 10): the track plays the
    // counter without a break, whatever cut serves each call.
    std::vector<std::shared_ptr<VtMediaLib::AMFile const>> cuts;
    for (int i = 0; i < kCuts; ++i)
        cuts.push_back(project.place(path, i * kCutTicks, kCutTicks, i * kCutTicks));
    std::unique_ptr<POAudioTrack> track(POAudioTrack::create(project.track(0), ToneProject::format()));
    for (auto const& cut : cuts)
        ASSERT_FALSE(holdsAnExtractor(*track, cut)) << "nothing decodes before playback";

    long long const start = 5 * kCutTicks;
    long long from = start;
    long long end = kCuts * kCutTicks;
    track->prepareAudioForPlayback(from, end);
    EXPECT_FALSE(holdsAnExtractor(*track, cuts[4])) << "a cut before the start";
    EXPECT_TRUE(holdsAnExtractor(*track, cuts[5])) << "the cut at the start";
    EXPECT_TRUE(holdsAnExtractor(*track, cuts[10])) << "a cut within the first two seconds";
    EXPECT_FALSE(holdsAnExtractor(*track, cuts[40])) << "a cut far ahead";

    StereoBuffers buffers(kFramesPerTick);
    for (long long tick = start; tick < end; ++tick) {
        buffers.rewind();
        long long const first = tick * kFramesPerTick;
        track->renderAudio(first, kFramesPerTick, buffers.list());
        for (std::uint32_t i = 0; i < kFramesPerTick; ++i) {
            long long const frame = first + i;
            ASSERT_NEAR(buffers.channel(0)[i], double(frame % 16384) / 32768.0, 1e-6)
                << "tick " << tick << " (cut " << tick / kCutTicks << "), frame " << frame;
        }
        if (tick == 40 * kCutTicks - 30)
            EXPECT_TRUE(holdsAnExtractor(*track, cuts[40])) << "a second before the cut plays";
    }
    EXPECT_TRUE(holdsAnExtractor(*track, cuts[kCuts - 1]));
}

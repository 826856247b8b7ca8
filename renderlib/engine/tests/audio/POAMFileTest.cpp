/*
 * Plays timeline sound clips through their renderers and checks the samples, pitches and levels
 * that come out. A project places generated sound files on tracks, a renderer is made for a clip,
 * and playing it from a tick returns the output channel by channel. Renderers on one track share
 * extractions through that track's cached data, and the extractor and mixer are made when sound is
 * first asked for. Known tones and counters tell from which place in the file a sample came. The
 * last test joins two renderers in a stereo mixer.
 */
#include "AudioTestSupport.h"
#include "ToneProject.h"
#include "audiosiphon/AudioBufferListUtil.h"
#include "engine/audio/AudioFileForMediaDispatcher.h"
#include "engine/audio/AudioUnitBase.h"
#include "engine/audio/AudioUnitMixer.h"
#include "engine/audio/MediaIsOnlineDispatcher.h"
#include "medialib/clipbin/Source.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTrack.h"
#include "support/RealClipKinds.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::AMFile;

namespace {

// Frames in one second. At 30 ticks a second a tick is 44100 / 30 = 1470 frames, the number that
// returns throughout these tests.
constexpr long long kSecond = 44100;

// Both channels: one second of 220 Hz, then two seconds of 440 Hz.
std::string writeTwoTones(ToneProject& project, std::string const& name = "two-tones.wav") {
    std::vector<float> samples(3 * kSecond);
    // Both tones have a whole number of cycles in the first second, so they meet at a zero
    // crossing and the change of pitch makes no jump.
    for (long long i = 0; i < 3 * kSecond; ++i) {
        double const hz = i < kSecond ? 220.0 : 440.0;
        samples[std::size_t(i)] = float(0.5 * std::sin(2.0 * kPi * hz * double(i) / 44100.0));
    }
    std::string const path = project.file(name);
    writeWav(path, {samples, samples});
    return path;
}

// The samples themselves tell the frame they came from: left holds the frame number modulo 16384
// and right runs 1000 ahead. The name is fixed, so a second call in one project writes to the same
// path.
std::string writeCounter(ToneProject& project, long long seconds) {
    std::string const path = project.file("counter.wav");
    VtMediaLibTest::SoundTrackShape shape;
    shape.frames = seconds * kSecond;
    shape.codec = "pcm_s16le";
    shape.signal = VtMediaLibTest::AudioSignal::Counter;
    VtMediaLibTest::writeSoundFile(path, {shape});
    return path;
}

// A factor above 1 makes the clip longer and its sound slower. The ASSERT leaves this helper only;
// the calling test goes on.
void stretch(ToneProject& project, std::shared_ptr<AMFile const> const& clip, double factor, int track = 0) {
    project.edit([&](VtMediaLib::CommandHandler& h) { h.stretch(project.track(track), clip, factor); });
    ASSERT_DOUBLE_EQ(clip->scalar(), factor);
}

// Reads element 0 of the scope. The start value of -1 is outside what the tests expect, so it
// cannot pass for a value that was read.
float parameterValue(AudioUnitBase* unit, AudioUnitParameterID id, AudioUnitScope scope) {
    float value = -1.0f;
    EXPECT_EQ(AudioUnitGetParameter(unit->audioUnit(), id, scope, 0, &value), noErr);
    return value;
}

} // namespace

TEST(POAMFileTest, PlaysItsMediaFromThePlaybackStartAtItsVolume) {
    ToneProject project;
    // The arguments after the path are the start on the track, the length and the start within the
    // media, in ticks: this clip plays 120 ticks from tick 60 of the file.
    auto const clip = project.place(writeCounter(project, 10), 0, 120, 60);
    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.addParameterKeyFrame<VtMediaLib::InterpolatingParam<double>>(clip, clip->volume(),
                                                                       VtMediaLib::SafeRational(0), 0.5, 0);
    });
    auto renderer = project.renderer(clip);
    // Clip tick 30 lies at media tick 60 + 30 = 90, which is 90 * 1470 = 132300 frames.
    EXPECT_EQ(renderer->frameOffsetForParametricTime(30), 132300);

    auto const out = ToneProject::play(*renderer, 30, 4);
    // A clip at its natural speed goes without the stretcher, which is why the samples below can
    // be compared one by one.
    EXPECT_FALSE(renderer->hasTimeStretchUnit());
    EXPECT_FLOAT_EQ(parameterValue(renderer->clipMixer(), kStereoMixerParam_Volume, kAudioUnitScope_Input),
                    0.5f);
    for (std::size_t i = 0; i < out[0].size(); ++i) {
        // The first frame, 132300, has counter value 132300 % 16384 = 1228; at half volume that is
        // 0.5 * 1228 / 32768, about 0.0187. The right channel starts from 2228.
        long long const frame = 132300 + static_cast<long long>(i);
        ASSERT_NEAR(out[0][i], 0.5 * double(frame % 16384) / 32768.0, 1e-6) << "frame " << frame;
        ASSERT_NEAR(out[1][i], 0.5 * double((frame + 1000) % 16384) / 32768.0, 1e-6) << "frame " << frame;
    }
}

TEST(POAMFileTest, AtSpeedTwoTheMediaLastsTwiceAsLongAtTheSamePitch) {
    ToneProject project;
    auto const clip = project.place(writeTwoTones(project), 0, 60, 0);
    stretch(project, clip, 2.0);
    // 60 ticks of media times 2 make 120 ticks on the track.
    ASSERT_EQ(clip->trackRange().duration(), 120);
    auto renderer = project.renderer(clip);

    auto const out = ToneProject::play(*renderer, 0, 120);
    // Asked after playing, since the units are made when sound is needed.
    ASSERT_TRUE(renderer->hasTimeStretchUnit());
    // The unit's rate is the inverse of the clip's factor: 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(parameterValue(renderer->timeStretchUnit(), kTimePitchParam_Rate, kAudioUnitScope_Global),
                    0.5f);
    auto const& left = out[0];
    // The first tone fills the first two seconds, the second the next two, both at their own pitch.
    EXPECT_NEAR(frequency(left, kSecond / 4, kSecond * 3 / 2), 220.0, 3.0);
    // Measured from 2.25 to 3.75 seconds, which keeps clear of the tone change at 2 seconds and of
    // the clip's end.
    EXPECT_NEAR(frequency(left, kSecond * 9 / 4, kSecond * 3 / 2), 440.0, 5.0);
    // A sine of amplitude 0.5 has an effective level of 0.5 / sqrt(2), about 0.354; the tolerance
    // leaves room for the stretcher's own ripple.
    EXPECT_NEAR(rms(left, kSecond / 4, kSecond), 0.5 / std::sqrt(2.0), 0.07);
    // The change of tone lands at two seconds: the stretcher's start-up delay was played and dropped.
    EXPECT_NEAR(frequency(left, kSecond * 17 / 10, kSecond / 5), 220.0, 3.0);
    // The short windows, 1.7 to 1.9 and 2.1 to 2.3 seconds, lie close on either side of the
    // change, so a delay of more than a fraction of a second would put the wrong tone into one of
    // them.
    EXPECT_NEAR(frequency(left, kSecond * 21 / 10, kSecond / 5), 440.0, 5.0);
    // The stretched clip fades in over the first half of its first slice and out over its last tick.
    EXPECT_LT(std::fabs(left[0]), 0.01);
    EXPECT_LT(peak(left, 0, 60), 0.1);
    EXPECT_LT(std::fabs(left.back()), 0.01);
    // Looks at the first 400 frames of the last 1470-frame tick: the fade has begun there but the
    // tone is still clearly heard, so the clip is not cut off early.
    EXPECT_GT(peak(left, left.size() - 1470, 400), 0.2);
}

TEST(POAMFileTest, SpeedsOutsideTheBoundsAreSilentAndMakeNoTimeStretchUnit) {
    struct Case {
        double factor;
        bool sounds;
        float rate;
    };
    // Factors 0.5 and 10 still sound, at rates 1 / 0.5 = 2 and 1 / 10 = 0.1, while 0.25 and 12 do
    // not. The rate of a silent case is not looked at.
    for (Case c :
         {Case{0.25, false, 0}, Case{12.0, false, 0}, Case{10.0, true, 0.1f}, Case{0.5, true, 2.0f}}) {
        ToneProject project;
        auto const clip = project.place(writeTwoTones(project), 0, 60, 0);
        stretch(project, clip, c.factor);
        auto renderer = project.renderer(clip);
        // Even the shortest clip, 60 * 0.25 = 15 ticks, covers ticks 2 to 7, so silence cannot
        // come from playing past its end.
        auto const out = ToneProject::play(*renderer, 2, 6);
        EXPECT_EQ(renderer->hasTimeStretchUnit(), c.sounds) << c.factor;
        if (c.sounds) {
            // The first tick is left out of the measurement, so the start-up of the sound does not
            // decide the result.
            EXPECT_GT(peak(out[0], 1470), 0.3) << c.factor;
            EXPECT_FLOAT_EQ(
                parameterValue(renderer->timeStretchUnit(), kTimePitchParam_Rate, kAudioUnitScope_Global),
                c.rate);
        } else {
            EXPECT_EQ(peak(out[0]), 0.0) << c.factor;
        }
    }
}

TEST(POAMFileTest, AnOfflineSourceIsSilentUntilItComesBackWithANewExtractorAndMixer) {
    ToneProject project;
    auto const clip = project.place(writeTwoTones(project), 0, 60, 0);
    auto renderer = project.renderer(clip);
    EXPECT_GT(peak(ToneProject::play(*renderer, 0, 3)[0]), 0.4);
    // Kept for comparing addresses only; the unit behind it may be gone once the source is
    // offline.
    AudioUnitBase const* const first = renderer->clipMixer();
    ASSERT_NE(first, nullptr);
    auto const source = std::const_pointer_cast<VtMediaLib::Source>(clip->source());

    source->dropOffline();
    // The renderer takes up the source's change at once, without a playback in between.
    EXPECT_TRUE(renderer->isDisabled());
    EXPECT_EQ(peak(ToneProject::play(*renderer, 0, 3)[0]), 0.0);

    source->bringOnline();
    EXPECT_FALSE(renderer->isDisabled());
    // The old mixer is not taken up again. That the clip really sounds with its new parts is shown
    // by the playback that follows.
    EXPECT_NE(renderer->clipMixer(), first);
    EXPECT_GT(peak(ToneProject::play(*renderer, 0, 3)[0]), 0.4);
}

TEST(POAMFileTest, ClipsOfOneFileShareOneExtractionPerTrack) {
    ToneProject project;
    std::string const path = writeTwoTones(project);
    auto const a = project.place(path, 0, 20, 0, 0);
    // Starts at media tick 35, past the tone change at tick 30, so this clip gives 440 Hz where
    // the other clip of the same file gives 220.
    auto const b = project.place(path, 30, 20, 35, 0);
    auto const c = project.place(path, 0, 20, 0, 1);
    auto ra = project.renderer(a, 0);
    auto rb = project.renderer(b, 0);
    auto rc = project.renderer(c, 1);
    // Each clip reads its own place of the shared extraction.
    auto const outA = ToneProject::play(*ra, 0, 6);
    // Playing starts at the clip's own tick 0, although the clip stands at tick 30 of its track.
    // Each renderer has to find its own place again in the extraction it shares.
    auto const outB = ToneProject::play(*rb, 0, 6);
    auto const outC = ToneProject::play(*rc, 0, 6);
    // Two clips of the file on track 0 make one extractor. Track 1 has cached data of its own and
    // therefore a second one for the same file.
    EXPECT_EQ(project.cachedData(0)->numSharedExtractors(), 1u);
    EXPECT_EQ(project.cachedData(1)->numSharedExtractors(), 1u);
    EXPECT_NEAR(frequency(outA[0], 0, 8820), 220.0, 3.0);
    EXPECT_NEAR(frequency(outB[0], 0, 8820), 440.0, 5.0);
    EXPECT_NEAR(frequency(outC[0], 0, 8820), 220.0, 3.0);
}

// A long project's clips hold no decoding until their sound is asked for: opening it costs no
// extraction, and playing one clip makes only that clip's.
TEST(POAMFileTest, AClipMakesItsExtractorWhenItsSoundIsFirstAskedFor) {
    ToneProject project;
    std::string const path = writeTwoTones(project);
    auto const a = project.place(path, 0, 20, 0, 0);
    auto const b = project.place(path, 30, 20, 35, 0);
    auto ra = project.renderer(a, 0);
    auto rb = project.renderer(b, 0);
    // Making a renderer alone leaves the mixer null, so callers have to expect null before the
    // first playback.
    EXPECT_EQ(ra->clipMixer(), nullptr);
    EXPECT_EQ(rb->clipMixer(), nullptr);
    EXPECT_EQ(project.cachedData(0)->numSharedExtractors(), 0u);

    EXPECT_NEAR(frequency(ToneProject::play(*ra, 0, 6)[0], 0, 8820), 220.0, 3.0);
    EXPECT_NE(ra->clipMixer(), nullptr);
    // The shared extraction now exists, but the other clip still has no mixer until it is played
    // itself.
    EXPECT_EQ(rb->clipMixer(), nullptr);
    EXPECT_EQ(project.cachedData(0)->numSharedExtractors(), 1u);

    // Released when rendering ends, made again at the next playback.
    ra->prepareToExitRendering();
    EXPECT_EQ(ra->clipMixer(), nullptr);
    EXPECT_NEAR(frequency(ToneProject::play(*ra, 0, 6)[0], 0, 8820), 220.0, 3.0);
}

TEST(POAMFileTest, DamagedFilesPlaySilenceOrWhatCanBeReadAndNeverCrash) {
    struct Case {
        char const* name;
        bool garbage;
    };
    for (Case c : {Case{"garbage", true}, Case{"truncated", false}}) {
        ToneProject project;
        std::string const path = writeTwoTones(project);
        // The clip is placed while the file is whole, so the project knows its full length; the
        // damage is done before the renderer opens it.
        auto const clip = project.place(path, 0, 60, 0);
        if (c.garbage) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(5000, '\x5a');
        } else {
            auto const size = std::filesystem::file_size(path);
            // A quarter of three seconds is about 0.75 seconds of sound. The silence check below
            // starts at 1.5 seconds, well past that.
            std::filesystem::resize_file(path, size / 4);
        }
        auto renderer = project.renderer(clip);
        auto const out = ToneProject::play(*renderer, 0, 60);
        for (float v : out[0])
            ASSERT_TRUE(std::isfinite(v)) << c.name;
        // Whatever was read, nothing past the damage sounds.
        EXPECT_EQ(peak(out[0], kSecond + kSecond / 2), 0.0) << c.name;
    }
}

TEST(POAMFileTest, DispatchersFindTheAudioFileAndTheOnlineStateOfEveryKind) {
    VtTest::RealKindsProject kinds;
    auto const video = kinds.place(VtTest::ClipKind::Video, 0, 0, 30);
    auto const unified = kinds.place(VtTest::ClipKind::Unified, 0, 0, 30);
    auto const audio = kinds.place(VtTest::ClipKind::Audio, 0, 0, 30);
    auto const callout = kinds.place(VtTest::ClipKind::Callout, 1, 0, 30);
    EXPECT_EQ(AudioFileForMediaDispatcher::filenameForMedia(video), "");
    EXPECT_EQ(AudioFileForMediaDispatcher::filenameForMedia(callout), "");
    std::string const sound = std::dynamic_pointer_cast<AMFile const>(audio)->fileName();
    EXPECT_EQ(AudioFileForMediaDispatcher::filenameForMedia(audio), sound);
    // The file lies in a folder that differs from run to run, so the test looks just for its name
    // within the answer.
    std::string const joined = AudioFileForMediaDispatcher::filenameForMedia(unified);
    EXPECT_NE(joined.find("take.mov"), std::string::npos);

    for (auto const& clip : {video, unified, audio, callout}) {
        // The dispatcher keeps the answer of the clip it visited, so every clip gets a new one.
        MediaIsOnlineDispatcher online;
        clip->receiveDispatcher(&online);
        EXPECT_TRUE(online.isOnline());
    }
    auto const source =
        std::const_pointer_cast<VtMediaLib::Source>(std::dynamic_pointer_cast<AMFile const>(audio)->source());
    // Changes the source and not the clip: the dispatcher asked next has to see the state through
    // the clip's source.
    source->dropOffline();
    MediaIsOnlineDispatcher offline;
    audio->receiveDispatcher(&offline);
    EXPECT_FALSE(offline.isOnline());
}

TEST(POAMFileTest, TwoTracksMixThroughTheStereoMixer) {
    ToneProject project;
    std::vector<float> low(2 * kSecond), high(2 * kSecond);
    // The amplitudes add up to at most 0.3 + 0.2 = 0.5, so the mix stays within full scale.
    for (long long i = 0; i < 2 * kSecond; ++i) {
        low[std::size_t(i)] = float(0.3 * std::sin(2.0 * kPi * 220.0 * double(i) / 44100.0));
        high[std::size_t(i)] = float(0.2 * std::sin(2.0 * kPi * 660.0 * double(i) / 44100.0));
    }
    writeWav(project.file("low.wav"), {low, low});
    writeWav(project.file("high.wav"), {high, high});
    std::vector<std::unique_ptr<POAMFile>> renderers;
    // The position in this list is the mixer's bus number: bus 0 gets the low tone and bus 1 the
    // high one.
    renderers.push_back(project.renderer(project.place(project.file("low.wav"), 0, 60, 0, 0), 0));
    renderers.push_back(project.renderer(project.place(project.file("high.wav"), 0, 60, 0, 1), 1));

    // One bus a track, each rendering its clip at the tick being mixed.
    class TrackMixer : public AudioUnitMixer {
    public:
        // Holds the renderers by reference, so their vector has to outlive the mixer and keep its
        // order.
        explicit TrackMixer(std::vector<std::unique_ptr<POAMFile>>& clips)
            : AudioUnitMixer(kAudioUnitSubType_StereoMixer), m_clips(clips) {}
        OSStatus audioUnitInputProc(AudioUnitRenderActionFlags*, AudioTimeStamp const*, std::uint32_t bus,
                                    std::uint32_t frames, AudioBufferList* list) override {
            // The list is cleared first, so a renderer that writes nothing leaves silence and not
            // old samples.
            AudioSiphon::zeroOutBufferList(list);
            m_clips[bus]->renderAudio(tick, frames, list);
            return noErr;
        }
        // The callback reads the tick from here and not from the time stamp, so it has to be set
        // before each render; both buses then play the same moment.
        long long tick = 0;

    private:
        std::vector<std::unique_ptr<POAMFile>>& m_clips;
    } mixer(renderers);
    ASSERT_EQ(mixer.setInputBusCount(2), noErr);
    // Set before initialize, as an audio unit takes its slice limit while uninitialized. 2940 is
    // two ticks, above the 1470 frames asked for below.
    ASSERT_EQ(mixer.setMaxFramesPerSlice(2940), noErr);
    ASSERT_EQ(mixer.initialize(), noErr);
    mixer.connectToCallback(0);
    mixer.connectToCallback(1);
    // Both renderers are prepared and prefilled at tick 0 before the first render, as the mixer
    // pulls from them inside its callback.
    for (auto& r : renderers) {
        r->prepareAudioForPlayback(0);
        r->prefillBuffers(0, 1470);
    }
    std::vector<float> left;
    StereoBuffers buffers(1470);
    for (long long t = 0; t < 30; ++t) {
        buffers.rewind();
        mixer.tick = t;
        AudioTimeStamp stamp{};
        // Sample times follow on without gaps: tick 1 starts at 1470, tick 2 at 2940. 30 ticks
        // make one second.
        stamp.mSampleTime = double(t * 1470);
        stamp.mFlags = kAudioTimeStampSampleTimeValid;
        ASSERT_EQ(AudioUnitRender(mixer.audioUnit(), nullptr, &stamp, 0, 1470, buffers.list()), noErr);
        left.insert(left.end(), buffers.channel(0).begin(), buffers.channel(0).end());
    }
    // The window skips the first 0.1 second and lasts half a second, which holds 110 whole cycles
    // of 220 Hz and 330 of 660 Hz. Each tone can therefore be measured without the other leaking
    // into it, and each comes out at the level it was written with.
    EXPECT_NEAR(toneAmplitude(left, 4410, kSecond / 2, 220.0), 0.3, 0.01);
    EXPECT_NEAR(toneAmplitude(left, 4410, kSecond / 2, 660.0), 0.2, 0.01);
}

/*
 * Plays short synthetic WAV clips through a real project's audio renderer and measures what each
 * audio effect does to them. The helpers write the samples, place the clip and change its effects
 * through project edits; a test then plays a range of ticks and compares the rendered left channel
 * with the clean signal, at times shifted by the latency the chain's last unit reports. Some tests
 * build the renderer before the effect is added and some after, so both orders are exercised. The
 * declicker and noise reduction tests also follow the use counts in SharedIzotopeInstance, which
 * are static and outlive a single project.
 */
#include "AudioTestSupport.h"
#include "ToneProject.h"
#include "engine/audio/AudioUnitBase.h"
#include "engine/audio/IzotopeAudioUnitEffect.h"
#include "engine/audio/SharedIzotopeInstance.h"
#include "engine/audio/units/RestorationUnit.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AMFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::AMFile;
using VtMediaLib::EffectDef;
using VtMediaLib::GenericEffect;

namespace {

// Frames in one second at the 44100 Hz rate the helpers assume, so `kSecond / 2` skips the first
// half second.
constexpr long long kSecond = 44100;

// The phase depends on the frame index alone and starts at zero, so two calls with the same rate
// and amplitude agree sample for sample. The error helpers rely on that when they compare output
// with a clean copy.
std::vector<float> sine(long long frames, double hz, double amplitude) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (long long i = 0; i < frames; ++i)
        s[std::size_t(i)] = float(amplitude * std::sin(2.0 * kPi * hz * double(i) / 44100.0));
    return s;
}

// Writes the samples to a WAV file in the project and places the whole file as one clip, starting
// at tick `start` of the given track.
std::shared_ptr<AMFile const> placeSamples(ToneProject& project, std::string const& name,
                                           std::vector<float> const& s, int track = 0, long long start = 0) {
    std::string const path = project.file(name);
    // The same samples go to both channels, which is why the tests can look at `out[0]` alone.
    writeWav(path, {s, s});
    // A tick is 1470 frames (44100 / 30). The division drops a partial tick at the end: 88200
    // samples give 60 ticks, and 88300 would too.
    long long const ticks = static_cast<long long>(s.size()) / 1470;
    return project.place(path, start, ticks, 0, track);
}

// Returns the effect because its identity matters later: setEffectValue and removeEffect act on
// this very object, not on a name.
std::shared_ptr<GenericEffect> addEffect(ToneProject& project, std::shared_ptr<AMFile const> const& clip,
                                         std::string const& name) {
    auto effect = std::make_shared<GenericEffect>(name, project.project);
    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.addEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect);
    });
    return effect;
}

// The ASSERT below needs a function returning void, and on failure it leaves only this helper; the
// calling test runs on with the value unset.
void setEffectValue(ToneProject& project, std::shared_ptr<GenericEffect> const& effect,
                    std::string const& name, double value) {
    // The cast gives null when the parameter is not an interpolating double, and the assertion
    // then reports its name.
    auto const parameter = std::dynamic_pointer_cast<VtMediaLib::InterpolatingParam<double> const>(
        effect->parameterWithName(name));
    ASSERT_TRUE(parameter) << name;
    project.edit([&](VtMediaLib::CommandHandler& h) {
        // The catalogue's default lies in a key frame at the start.
        std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(parameter)->changeKeyFrame(
            VtMediaLib::RationalTime(0), value);
    });
}

void removeEffect(ToneProject& project, std::shared_ptr<AMFile const> const& clip,
                  std::shared_ptr<GenericEffect> const& effect) {
    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.removeEffect(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect);
    });
}

// The status is not looked at. The odd starting value is there so that a call which writes nothing
// does not pass for a plausible parameter.
float unitParameter(AudioUnitBase* unit, AudioUnitParameterID id) {
    float value = -12345.0f;
    AudioUnitGetParameter(unit->audioUnit(), id, kAudioUnitScope_Global, 0, &value);
    return value;
}

// Latency comes back in seconds, so it is rounded to the nearest frame; plain truncation could
// lose a frame to floating-point error and shift every comparison by one.
long long latencyFrames(AudioUnitBase* unit) {
    double seconds = 0.0;
    unit->getLatency(seconds);
    return std::llround(seconds * 44100.0);
}

// The largest difference between the output and the clean signal, the output read `delay` frames late.
double worstError(std::vector<float> const& out, std::vector<float> const& clean, long long delay,
                  std::size_t from, std::size_t to) {
    // The loop ends at `to` or where either signal runs out, whichever comes first. With a delay
    // of 100, clean sample 1000 is held against output sample 1100. An empty range gives 0.
    double worst = 0.0;
    for (std::size_t i = from; i < to && i + std::size_t(delay) < out.size() && i < clean.size(); ++i)
        worst = std::max(worst, double(std::fabs(out[i + std::size_t(delay)] - clean[i])));
    return worst;
}

// Same alignment and limits as worstError, but averaged over the range, which suits an error
// spread over many samples rather than a few spikes.
double rmsError(std::vector<float> const& out, std::vector<float> const& clean, long long delay,
                std::size_t from, std::size_t to) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = from; i < to && i + std::size_t(delay) < out.size() && i < clean.size(); ++i, ++n) {
        double const d = out[i + std::size_t(delay)] - clean[i];
        sum += d * d;
    }
    // `n` counts the pairs really compared, which can be fewer than `to - from`; with none, the
    // result is 0 instead of a division by zero.
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

} // namespace

// The renderer exists before any effect is added, so each later state of the chain has to come
// from following the edits. A play comes before each look at the tail, so the unit checked belongs
// to a chain that has rendered since the last change.
TEST(AudioEffectsTest, EffectsChainInTheClipsOrderAndFollowItsChanges) {
    ToneProject project;
    auto const clip = placeSamples(project, "tone.wav", sine(2 * kSecond, 441.0, 0.5));
    auto renderer = project.renderer(clip);
    auto const pitch = addEffect(project, clip, EffectDef::pitchEffectName);
    auto const dynamics = addEffect(project, clip, EffectDef::dynamicsProcessorEffectName);
    ToneProject::play(*renderer, 0, 2);
    ASSERT_NE(renderer->chainTail(), nullptr);
    // The effect added last ends the chain; after the swap below, the pitch unit must take its
    // place.
    EXPECT_EQ(renderer->chainTail()->componentSubType(), kAudioUnitSubType_DynamicsProcessor);

    project.edit([&](VtMediaLib::CommandHandler& h) {
        h.swapEffectOrder(std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), 0, 1);
    });
    ToneProject::play(*renderer, 0, 2);
    AudioUnitBase* const tail = renderer->chainTail();
    EXPECT_EQ(tail->componentSubType(), kAudioUnitSubType_TimePitch);
    // A pitch effect at its defaults: 200 cents down, fully blended.
    EXPECT_FLOAT_EQ(unitParameter(tail, 1), -200.0f);
    EXPECT_FLOAT_EQ(unitParameter(tail, 2), 100.0f);

    removeEffect(project, clip, pitch);
    removeEffect(project, clip, dynamics);
    ToneProject::play(*renderer, 0, 2);
    // With no effects left, the tail is the clip's own mixer, not null.
    EXPECT_EQ(renderer->chainTail(), renderer->clipMixer());
}

// 1200 cents are one octave, so 441 Hz must come out as 441 * 2 = 882 Hz. The measurement starts
// half a second in, past the unit's start-up.
TEST(AudioEffectsTest, PitchEffectMovesTheTone) {
    ToneProject project;
    auto const clip = placeSamples(project, "tone.wav", sine(3 * kSecond, 441.0, 0.5));
    auto const pitch = addEffect(project, clip, EffectDef::pitchEffectName);
    setEffectValue(project, pitch, EffectDef::pitch_pitchParameterName, 1200.0);
    auto renderer = project.renderer(clip);
    auto const out = ToneProject::play(*renderer, 0, 60);
    EXPECT_NEAR(frequency(out[0], kSecond / 2, kSecond), 882.0, 10.0);
}

TEST(AudioEffectsTest, CompressorHoldsASteadyGainAboveItsThreshold) {
    double levels[2] = {};
    int i = 0;
    for (double amplitude : {0.5, 0.25}) {
        // A new project for each amplitude keeps the first tone's clip and effect out of the
        // second measurement.
        ToneProject project;
        auto const clip = placeSamples(project, "tone.wav", sine(2 * kSecond, 441.0, amplitude));
        auto const dynamics = addEffect(project, clip, EffectDef::dynamicsProcessorEffectName);
        setEffectValue(project, dynamics, EffectDef::dynamicsProcessor_compressionThresholdParameterName,
                       -20.0);
        setEffectValue(project, dynamics, EffectDef::dynamicsProcessor_headroomParameterName, 10.0);
        setEffectValue(project, dynamics, EffectDef::dynamicsProcessor_masterGainParameterName, 0.0);
        auto renderer = project.renderer(clip);
        auto const out = ToneProject::play(*renderer, 0, 50);
        levels[i] = dB(rms(out[0], kSecond / 2, kSecond));
        // -20 dB threshold, full scale 10 dB above it: the level above the threshold rises at half rate.
        double const in = dB(amplitude / std::sqrt(2.0));
        EXPECT_NEAR(levels[i], -20.0 + (in + 20.0) / 2.0, 0.3) << amplitude;
        ++i;
    }
    // Halving the amplitude lowers the input by 6.02 dB but the output by only 3.01 dB. Taking the
    // difference cancels any constant gain error, so this checks the slope alone and can be
    // tighter than the check of each level.
    EXPECT_NEAR(levels[0] - levels[1], 20.0 * std::log10(2.0) / 2.0, 0.2);
}

TEST(AudioEffectsTest, AnEffectWithoutARenderClassIsReportedAndLeftOutOfTheChain) {
    ToneProject project;
    auto const clip = placeSamples(project, "tone.wav", sine(kSecond, 441.0, 0.5));
    auto renderer = project.renderer(clip);
    // The capture spans only the edit, so the message must be printed while the effect is being
    // added to a clip that already has a renderer, not at the next play.
    testing::internal::CaptureStderr();
    addEffect(project, clip, EffectDef::captionsEffectName);
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Veltrano [error] Captions qtrAudioEffect should exist!\n"), std::string::npos)
        << said;
    ToneProject::play(*renderer, 0, 2);
    EXPECT_EQ(renderer->chainTail(), renderer->clipMixer());
}

TEST(AudioEffectsTest, DeclickerTakesOutClicksAndIsSharedWhileInUse) {
    ToneProject project;
    // Amplitude 0.4 plus a click of 0.5 stays within 0.9, so the clicked signal never goes beyond
    // full scale when written to the file.
    std::vector<float> const clean = sine(2 * kSecond, 441.0, 0.4);
    std::vector<float> clicked = clean;
    // The step is odd, so even and odd positions alternate and with them the sign of the click:
    // 5000 gets -0.5, 12919 gets +0.5, and so on.
    for (long long at = 5000; at < 2 * kSecond; at += 7919)
        clicked[std::size_t(at)] += at % 2 ? 0.5f : -0.5f;
    auto const clip = placeSamples(project, "clicks.wav", clicked);
    auto const other = placeSamples(project, "tone.wav", clean, 1);
    auto renderer = project.renderer(clip);
    auto otherRenderer = project.renderer(other, 1);
    auto const first = addEffect(project, clip, EffectDef::declickerEffectName);
    auto const second = addEffect(project, other, EffectDef::declickerEffectName);
    // Both renderers are alive and each clip has its own declicker effect, so the shared instance
    // is counted once per effect.
    EXPECT_EQ(SharedIzotopeInstance::declickerUseCount(), 2);
    {
        auto const out = ToneProject::play(*renderer, 0, 58);
        // No latency means the output lines up with the clean signal as it is, so the comparisons
        // below pass a delay of 0.
        EXPECT_EQ(latencyFrames(renderer->chainTail()), 0);
        double const before = worstError(clicked, clean, 0, 1000, out[0].size());
        double const after = worstError(out[0], clean, 0, 1000, out[0].size());
        // Makes sure the clicks are really in the compared range; without it, the ratio below
        // would say little.
        EXPECT_GT(before, 0.45);
        EXPECT_LT(after, before / 10.0);
    }
    removeEffect(project, clip, first);
    EXPECT_EQ(SharedIzotopeInstance::declickerUseCount(), 1);
    removeEffect(project, other, second);
    // The count has to reach zero here and climb again after the next add, which shows that a full
    // release does not bar later use.
    EXPECT_EQ(SharedIzotopeInstance::declickerUseCount(), 0);
    addEffect(project, other, EffectDef::declickerEffectName);
    EXPECT_EQ(SharedIzotopeInstance::declickerUseCount(), 1);
}

// The tone peaks at 0.5 but is cut at 0.35, so up to 0.15 is missing at each peak. The unit must
// cut the RMS error at least by half and bring the peak above 0.42, nearly half of the lost
// height.
TEST(AudioEffectsTest, DeclipperRedrawsClippedPeaks) {
    ToneProject project;
    std::vector<float> const clean = sine(2 * kSecond, 220.0, 0.5);
    std::vector<float> clipped = clean;
    for (float& v : clipped)
        v = std::clamp(v, -0.35f, 0.35f);
    auto const clip = placeSamples(project, "clipped.wav", clipped);
    addEffect(project, clip, EffectDef::declipperEffectName);
    auto renderer = project.renderer(clip);
    auto const out = ToneProject::play(*renderer, 0, 58);
    // The declipper delivers its output late, so clean sample i must be compared with output
    // sample i + delay. An undelayed comparison would count the shift itself as error.
    long long const delay = latencyFrames(renderer->chainTail());
    EXPECT_EQ(delay, RestorationUnit::kDeclipLookahead);
    // The range ends at one and a half seconds, well before the 58 played ticks (85260 frames) run
    // out, which leaves room for the delay.
    double const before = rmsError(clipped, clean, 0, kSecond / 2, kSecond * 3 / 2);
    double const after = rmsError(out[0], clean, delay, kSecond / 2, kSecond * 3 / 2);
    EXPECT_GT(before, 0.03);
    EXPECT_LT(after, before / 2.0);
    EXPECT_GT(peak(out[0], kSecond / 2, kSecond), 0.42);
}

TEST(AudioEffectsTest, NoiseReductionLearnsTheNoiseOnceAndLowersItKeepingTheTone) {
    ToneProject project;
    // A fixed seed gives the same noise on every run, so the dB limits below do not depend on
    // chance.
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    // The tone is silenced in the first second when the noise is added, leaving a stretch of pure
    // noise. The tone is measured from the third second on.
    std::vector<float> const tone = sine(4 * kSecond, 441.0, 0.3);
    std::vector<float> noisy(tone.size());
    for (std::size_t i = 0; i < noisy.size(); ++i)
        noisy[i] = (i < std::size_t(kSecond) ? 0.0f : tone[i]) + noise(random);
    auto const clip = placeSamples(project, "noisy.wav", noisy);
    std::string const path = clip->fileName();
    EXPECT_FALSE(IzotopeAudioUnitEffect::hasTrainingData(path));
    auto renderer = project.renderer(clip);
    addEffect(project, clip, EffectDef::noiseReductionEffectName);
    // The play comes later, so the training must already have happened while the effect was being
    // added.
    EXPECT_TRUE(IzotopeAudioUnitEffect::hasTrainingData(path));
    EXPECT_EQ(SharedIzotopeInstance::noiseReductionUseCount(path), 1);
    auto const out = ToneProject::play(*renderer, 0, 119);
    long long const delay = latencyFrames(renderer->chainTail());
    // The noise alone: the first second, once the unit's delay has passed.
    double const noiseIn = rms(noisy, 5000, 30000);
    // The window covers frames 5000 to 35000 of the noise-only second, moved by the delay so that
    // input and output windows hold the same stretch of signal.
    double const noiseOut = rms(out[0], std::size_t(delay) + 5000, 30000);
    EXPECT_LT(dB(noiseOut), dB(noiseIn) - 8.0);
    double const toneIn = toneAmplitude(noisy, 2 * kSecond, kSecond, 441.0);
    double const toneOut = toneAmplitude(out[0], 2 * kSecond + std::size_t(delay), kSecond, 441.0);
    // Lower noise alone could come from turning everything down; the tone must stay within 1 dB to
    // rule that out.
    EXPECT_NEAR(dB(toneOut), dB(toneIn), 1.0);

    // Another clip of the file shares the trained instance; a clip of another file gets its own.
    auto const again = project.place(path, 0, 60, 30, 1);
    auto againRenderer = project.renderer(again, 1);
    addEffect(project, again, EffectDef::noiseReductionEffectName);
    // Instances are counted by file path, so a second clip on another track, starting at another
    // point of the same file, raises the same count.
    EXPECT_EQ(SharedIzotopeInstance::noiseReductionUseCount(path), 2);
    auto const otherFile = placeSamples(project, "other.wav", sine(kSecond, 300.0, 0.2), 2);
    auto otherRenderer = project.renderer(otherFile, 2);
    addEffect(project, otherFile, EffectDef::noiseReductionEffectName);
    // The new file must leave this count alone and start its own at 1.
    EXPECT_EQ(SharedIzotopeInstance::noiseReductionUseCount(path), 2);
    EXPECT_EQ(SharedIzotopeInstance::noiseReductionUseCount(otherFile->fileName()), 1);
}

TEST(AudioEffectsTest, ASecondNoiseReductionOfAFileRestoresTheTrainingWithoutReadingIt) {
    ToneProject project;
    std::string const path = project.file("restored.wav");
    std::vector<float> const s = sine(kSecond, 300.0, 0.2);
    writeWav(path, {s, s});
    {
        // Each acquire is paired with a release under the same path. The inner scope also drops
        // this pointer before the file is deleted.
        auto const first = SharedIzotopeInstance::acquireNoiseReductionInstance(path);
        first->trainIfNecessary(path, ToneProject::format());
        EXPECT_TRUE(first->isTrained());
        SharedIzotopeInstance::releaseNoiseReductionInstance(path);
    }
    EXPECT_EQ(SharedIzotopeInstance::noiseReductionUseCount(path), 0);
    // With the file gone, training the second instance can succeed only from what was kept after
    // the first one's release.
    std::filesystem::remove(path);
    auto const second = SharedIzotopeInstance::acquireNoiseReductionInstance(path);
    EXPECT_NO_THROW(second->trainIfNecessary(path, ToneProject::format()));
    EXPECT_TRUE(second->isTrained());
    SharedIzotopeInstance::releaseNoiseReductionInstance(path);

    // A key never acquired: one warning, nothing changed.
    testing::internal::CaptureStderr();
    // Both acquires above have already been released, so this third release finds nothing under
    // the path.
    SharedIzotopeInstance::releaseNoiseReductionInstance(path);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Veltrano [warn] CacheUtil::doFindAndRelease: Trying to release an instance that doesn't exist\n");
}

// The expected steps are the parameter writes in order. Without the preference, parameters 5 and 6
// are each set to 1 and back to 0; with it, only the writes of 0 remain.
TEST(AudioEffectsTest, TrainingSkipsTheIntervalPassWhenThePreferenceSaysSo) {
    struct Case {
        bool preference;
        std::vector<std::pair<AudioUnitParameterID, float>> steps;
    };
    for (Case const& c :
         {Case{false, {{5, 1}, {5, 0}, {6, 1}, {6, 0}, {11, 0}}}, Case{true, {{5, 0}, {6, 0}, {11, 0}}}}) {
        ToneProject project;
        std::filesystem::create_directories(project.file("config/Veltrano"));
        std::ofstream(project.file("config/Veltrano/Veltrano.conf"))
            << "[General]\ndoNotUseTrainingInterval=" << (c.preference ? "true" : "false") << "\n";
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after setenv. The pointer itself is then used only to tell "was set", even to an
        // empty value, from "was not set".
        char const* const saved = std::getenv("XDG_CONFIG_HOME");
        std::string const previous = saved ? saved : "";
        setenv("XDG_CONFIG_HOME", project.file("config").c_str(), 1);
        // Each case has a file name of its own, because training is remembered by path and a path
        // already trained need not be trained again.
        std::string const path = project.file(c.preference ? "whole.wav" : "interval.wav");
        std::vector<float> const s = sine(2 * kSecond, 300.0, 0.2);
        writeWav(path, {s, s});
        IzotopeAudioUnitEffect unit;
        unit.setAsNoiseReduction();
        std::vector<std::pair<AudioUnitParameterID, float>> seen;
        // The listener goes on after the unit is set up and before training, so `seen` holds only
        // what training writes. Other parameters are ignored, which leaves training free to set
        // them in between.
        unit.audioUnit()->addParameterListener([&](AudioUnitParameter const& p, float v) {
            if (p.mParameterID == 5 || p.mParameterID == 6 || p.mParameterID == 11)
                seen.emplace_back(p.mParameterID, v);
        });
        unit.trainIfNecessary(path, ToneProject::format());
        // The environment is put back before the check, so the variable does not leak into the
        // next case or later tests, whatever the result.
        if (saved)
            setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(seen, c.steps) << "preference " << c.preference;
    }
}

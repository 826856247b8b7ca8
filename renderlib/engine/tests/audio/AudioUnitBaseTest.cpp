/*
 * Exercises the audio unit wrappers directly, without a project: opening components, setting and
 * reading properties, chaining units, and the sound that the mixer, time stretch, pitch, converter
 * and dynamics units produce. For the sound tests, ToneFed stands in for a source by answering the
 * unit's input callback with a sine and counting the frames asked for. Most of them call prepare,
 * which configures, initialises and connects the unit in that order, then set parameters and pull
 * slices with renderLeft. The results are judged by level, frequency and input frames used, since
 * exact samples would depend on each unit's delay.
 */
#include "engine/audio/AudioUnitBase.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioUnitException.h"
#include "engine/audio/AudioUnitList.h"
#include "engine/audio/AudioUnitMixer.h"
#include "engine/audio/AudioUnitUtil.h"
#include "engine/audio/units/DynamicsProcessorUnit.h"
#include "rendering/core/VtRenderLibException.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using namespace VtRenderLib;
using namespace VtRenderLibTest;

namespace {

// Only the sample time is filled and flagged as valid; the other fields stay zero.
AudioTimeStamp sampleTime(double t) {
    AudioTimeStamp stamp{};
    stamp.mSampleTime = t;
    stamp.mFlags = kAudioTimeStampSampleTimeValid;
    return stamp;
}

// A unit whose input bus 0 is fed a sine of its own by its input callback; counts the frames pulled.
template <class Base> class ToneFed : public Base {
public:
    template <class... Args>
    ToneFed(double hz, float amplitude, Args... args) : Base(args...), m_hz(hz), m_amplitude(amplitude) {}

    // The tone at the time stamp's sample time, so that every bus of one render hears the same stretch.
    OSStatus audioUnitInputProc(AudioUnitRenderActionFlags*, AudioTimeStamp const* stamp, std::uint32_t,
                                std::uint32_t frames, AudioBufferList* list) override {
        // The phase comes from the time stamp and not from a running counter. Two buses rendered
        // in one call therefore get the same samples, and their amplitudes simply add.
        for (std::uint32_t i = 0; i < frames; ++i) {
            double const t = (stamp->mSampleTime + i) / 44100.0;
            float const v = m_amplitude * float(std::sin(2.0 * kPi * m_hz * t));
            // Each buffer gets the same value, so left and right are identical and one channel is
            // enough to measure. The buffers are taken as one channel of floats each.
            for (std::uint32_t c = 0; c < list->mNumberBuffers; ++c)
                static_cast<float*>(list->mBuffers[c].mData)[i] = v;
        }
        // Adds up over all buses: a unit with two connected inputs counts each slice twice.
        m_pulled += frames;
        return noErr;
    }
    long long pulled() const { return m_pulled; }
    void setAmplitude(float a) { m_amplitude = a; }

private:
    double m_hz;
    float m_amplitude;
    long long m_pulled = 0;
};

// Fixes the manufacturer so that ToneFed can open a unit from its type and subtype alone.
class EffectUnit : public AudioUnitBase {
public:
    EffectUnit(FourCharCode type, FourCharCode subtype)
        : AudioUnitBase(type, subtype, kAudioUnitManufacturer_Apple) {}
};

// Configures a unit for the clip format at 2940 frames and feeds bus 0 from its callback.
void prepare(AudioUnitBase& unit) {
    AudioStreamBasicDescription const format = AudioUnitInstance::canonicalFormat();
    // Formats and slice size have to be set while the unit is uninitialised, so the order here
    // matters. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(unit.uninitialize(), noErr);
    ASSERT_EQ(unit.setInputStreamFormat(format, 0), noErr);
    ASSERT_EQ(unit.setOutputStreamFormat(format, 0), noErr);
    // Twice the 1470 frames that renderLeft asks for, so each of its calls stays within the limit.
    ASSERT_EQ(unit.setMaxFramesPerSlice(2940), noErr);
    ASSERT_EQ(unit.initialize(), noErr);
    // Only bus 0 is connected; a test with more buses must connect the others itself.
    ASSERT_EQ(unit.connectToCallback(0), noErr);
}

// Renders `slices` slices of 1470 frames and returns the left channel.
std::vector<float> renderLeft(AudioUnitBase& unit, int slices) {
    std::vector<float> out;
    StereoBuffers buffers(1470);
    for (int s = 0; s < slices; ++s) {
        // An input callback may have pointed the list at other memory during the last render, so
        // the list is set back to its own storage before each slice.
        buffers.rewind();
        AudioUnitRenderActionFlags flags = 0;
        // Slices follow each other without a gap: 0, 1470, 2940 and so on. A source that works
        // from the time stamp then gives one unbroken tone.
        AudioTimeStamp const stamp = sampleTime(1470.0 * s);
        EXPECT_EQ(AudioUnitRender(unit.audioUnit(), &flags, &stamp, 0, 1470, buffers.list()), noErr);
        out.insert(out.end(), buffers.channel(0).begin(), buffers.channel(0).end());
    }
    return out;
}

} // namespace

TEST(AudioUnitBaseTest, UnknownComponentThrowsAndKnownOnesOpen) {
    // A plain try block is used instead of EXPECT_THROW because the message is checked as well as
    // the type.
    try {
        AudioUnitBase unit(kAudioUnitType_Effect, fourCharCode("nope"), kAudioUnitManufacturer_Apple);
        FAIL() << "an unknown unit opened";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "AudioUnitBase: Couldn't find specified Audio Unit");
    }
    struct Case {
        FourCharCode type, subtype, maker;
    };
    // The time pitch subtype is listed under two types, converter and effect. These are separate
    // components, so the lookup must use the type as well as the subtype.
    for (Case c :
         {Case{kAudioUnitType_Mixer, kAudioUnitSubType_StereoMixer, kAudioUnitManufacturer_Apple},
          Case{kAudioUnitType_FormatConverter, kAudioUnitSubType_AUConverter, kAudioUnitManufacturer_Apple},
          Case{kAudioUnitType_FormatConverter, kAudioUnitSubType_TimePitch, kAudioUnitManufacturer_Apple},
          Case{kAudioUnitType_Effect, kAudioUnitSubType_TimePitch, kAudioUnitManufacturer_Apple},
          Case{kAudioUnitType_Effect, kAudioUnitSubType_DynamicsProcessor, kAudioUnitManufacturer_Apple}}) {
        AudioUnitBase unit(c.type, c.subtype, c.maker);
        EXPECT_NE(unit.audioUnit(), nullptr);
    }
}

TEST(AudioUnitBaseTest, AudioUnitExceptionCarriesMessageAndStatus) {
    AudioUnitException const e("Error", -50);
    // The text is the message, a separator and the status, so a negative status gives two dashes
    // in a row.
    EXPECT_STREQ(e.what(), "Error - -50");
    EXPECT_EQ(e.status(), -50);
}

TEST(AudioUnitBaseTest, SliceSizeFollowsTheEditRate) {
    struct Case {
        std::uint32_t num, den, n, frames;
    };
    AudioUnitMixer mixer(kAudioUnitSubType_StereoMixer);
    // The slice is n * den / num with the fraction dropped: 88200 / 30 = 2940, 88200 * 1001 /
    // 30000 = 2942.94 which becomes 2942, and 88200 / 25 = 3528.
    for (Case c : {Case{30, 1, 88200, 2940}, Case{30000, 1001, 88200, 2942}, Case{25, 1, 88200, 3528}}) {
        ASSERT_EQ(AudioUnitUtil::setMaxFramesPerSliceFromEditRate(mixer, {c.num, c.den}, c.n), noErr);
        std::uint32_t frames = 0;
        ASSERT_EQ(AudioUnitUtil::getMaxFramesPerSlice(mixer, frames), noErr);
        EXPECT_EQ(frames, c.frames) << c.num << "/" << c.den;
    }
}

TEST(AudioUnitBaseTest, PropertiesReadBackAndRefuseWhatTheUnitCannotTake) {
    AudioUnitMixer mixer(kAudioUnitSubType_StereoMixer);
    // Three buses make 2 the last valid index, which is used below; bus 7 is then refused.
    ASSERT_EQ(mixer.setInputBusCount(3), noErr);
    std::uint32_t count = 0;
    ASSERT_EQ(mixer.getInputBusCount(count), noErr);
    EXPECT_EQ(count, 3u);
    ASSERT_EQ(mixer.getOutputBusCount(count), noErr);
    EXPECT_EQ(count, 1u);

    AudioStreamBasicDescription mono = AudioUnitInstance::canonicalFormat(1);
    ASSERT_EQ(mixer.setInputStreamFormat(mono, 2), noErr);
    AudioStreamBasicDescription back{};
    ASSERT_EQ(mixer.getInputStreamFormat(back, 2), noErr);
    EXPECT_EQ(back.mChannelsPerFrame, 1u);
    // The mixer's output is stereo; a bus it does not have is no element of it.
    EXPECT_EQ(mixer.setOutputStreamFormat(mono, 0), kAudioUnitErr_FormatNotSupported);
    EXPECT_EQ(mixer.getInputStreamFormat(back, 7), kAudioUnitErr_InvalidElement);

    EXPECT_TRUE(mixer.outputChannelLayoutIsWritable(0));
    // The getter allocates the layout and the caller owns it, hence the free below.
    AudioChannelLayout* layout = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(mixer.getOutputChannelLayout(&layout, &size, 0), noErr);
    // A 12-byte header plus two channel descriptions of 20 bytes each: 12 + 2 * 20 = 52.
    EXPECT_EQ(size, 52u);
    EXPECT_EQ(layout->mNumberChannelDescriptions, 2u);
    EXPECT_EQ(layout->mChannelDescriptions[0].mChannelLabel, 1u);
    std::free(layout);

    // Starting at -1 shows that the zero latency was really written and is not just the initial
    // value.
    double latency = -1, tail = -1;
    EXPECT_EQ(mixer.getLatency(latency), noErr);
    EXPECT_EQ(mixer.getTailTime(tail), noErr);
    EXPECT_EQ(latency, 0.0);
    // Configuration waits for an uninitialised unit.
    ASSERT_EQ(mixer.initialize(), noErr);
    EXPECT_NE(mixer.setMaxFramesPerSlice(100), noErr);
    EXPECT_NE(mixer.setInputBusCount(5), noErr);
}

TEST(AudioUnitBaseTest, ConnectEffectsChainsInOrderAndAnEmptyChainWiresNothing) {
    AudioUnitList empty;
    AudioUnitMixer mixer(kAudioUnitSubType_StereoMixer);
    // An empty chain hands back the unit it was given, null included, so a caller can use the
    // result as the end of the chain whether or not there are effects.
    EXPECT_EQ(empty.connectEffects(nullptr, 0, mixer.audioUnit()), mixer.audioUnit());
    EXPECT_EQ(empty.connectEffects(nullptr, 0, nullptr), nullptr);

    // A recorded two-buffer list feeds the first unit; the units pass it on unchanged.
    StereoBuffers source(1470);
    for (std::uint32_t i = 0; i < 1470; ++i) {
        // The two channels hold different constant levels, so swapped, mixed or silent channels
        // would all show in the output.
        source.channel(0)[i] = 0.25f;
        source.channel(1)[i] = -0.5f;
    }
    AudioUnitList chain;
    for (int i = 0; i < 2; ++i) {
        auto unit = std::make_shared<AudioUnitMixer>(kAudioUnitSubType_StereoMixer);
        prepare(*unit);
        chain.push_back(unit);
    }
    // The return value is the unit to render from. Pulling on it draws the signal through the
    // whole chain, so the test renders this one unit only.
    AudioUnit const last = chain.connectEffects(source.list(), 2, nullptr);
    EXPECT_EQ(last, chain.back()->audioUnit());
    StereoBuffers out(1470);
    AudioTimeStamp const stamp = sampleTime(0);
    ASSERT_EQ(AudioUnitRender(last, nullptr, &stamp, 0, 1470, out.list()), noErr);
    EXPECT_FLOAT_EQ(out.channel(0)[700], 0.25f);
    EXPECT_FLOAT_EQ(out.channel(1)[700], -0.5f);
}

// Calls the callback by hand, as a unit would during a render, so the buffer list can be inspected
// directly. The flags and time stamp are null, as this path needs neither.
TEST(AudioUnitBaseTest, InputCallbackPointsTheUnitsBuffersAtTheRecordedList) {
    AudioUnitMixer mixer(kAudioUnitSubType_StereoMixer);
    ASSERT_EQ(mixer.setInputBusCount(2), noErr);
    StereoBuffers recorded(64);
    ASSERT_EQ(mixer.connectToCallback(recorded.list(), 2, 1), noErr);
    StereoBuffers unitBuffers(64);
    // Remembers the list's own storage, because the callback replaces the pointer; the last check
    // needs it to show that nothing was replaced.
    void* const own = unitBuffers.list()->mBuffers[0].mData;
    ASSERT_EQ(mixer.audioUnitInputProc(nullptr, nullptr, 1, 64, unitBuffers.list()), noErr);
    for (int c = 0; c < 2; ++c) {
        // The addresses are equal, so the samples are shared and not copied, and the recorded
        // buffers must stay alive for as long as the unit reads them. The size is 64 frames * 4
        // bytes = 256.
        EXPECT_EQ(unitBuffers.list()->mBuffers[c].mData, recorded.list()->mBuffers[c].mData);
        EXPECT_EQ(unitBuffers.list()->mBuffers[c].mDataByteSize, 256u);
    }
    // A bus that was never given a list says so and leaves the buffers alone.
    unitBuffers.rewind();
    testing::internal::CaptureStderr();
    // A missing list is reported on stderr but still returns noErr, so the status alone does not
    // tell a caller that no input arrived.
    EXPECT_EQ(mixer.audioUnitInputProc(nullptr, nullptr, 5, 64, unitBuffers.list()), noErr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(": audioUnitInputProc: NULL input bufferlist\n"),
              std::string::npos);
    EXPECT_EQ(unitBuffers.list()->mBuffers[0].mData, own);
}

TEST(AudioUnitBaseTest, StereoMixerSumsItsBusesAtTheirVolumes) {
    ToneFed<AudioUnitMixer> mixer(441.0, 0.5f, kAudioUnitSubType_StereoMixer);
    // Must come before prepare, which initialises the mixer; after that the bus count can no
    // longer be changed.
    ASSERT_EQ(mixer.setInputBusCount(2), noErr);
    prepare(mixer);
    ASSERT_EQ(mixer.connectToCallback(1), noErr);
    ASSERT_EQ(mixer.setParameter(kStereoMixerParam_Volume, kAudioUnitScope_Input, 0, 0.5f), noErr);
    ASSERT_EQ(mixer.setParameter(kStereoMixerParam_Volume, kAudioUnitScope_Input, 1, 0.25f), noErr);
    std::vector<float> const left = renderLeft(mixer, 1);
    // Both buses carry the same tone in phase, so the volumes add: 0.5 * 0.75 = 0.375 at the peak,
    // or about 0.265 RMS.
    double const expected = 0.5 * (0.5 + 0.25) / std::sqrt(2.0);
    EXPECT_NEAR(rms(left), expected, 0.01);
}

TEST(AudioUnitBaseTest, ResetWithSampleRateSetsTheRateOnlyWhenItChanged) {
    // No format is set on this new unit, so its stored rate and slice size are still zero and the
    // first call below counts as no change.
    AudioUnitBase unit(kAudioUnitType_Effect, kAudioUnitSubType_DynamicsProcessor,
                       kAudioUnitManufacturer_Apple);
    // The same rate and slice size only reset the unit.
    EXPECT_EQ(unit.resetWithSampleRate(0.0, 0), noErr);
    // Only the rate field of the stored formats is filled, which no unit takes as a format.
    try {
        unit.resetWithSampleRate(48000.0, 512);
        FAIL() << "a format with only its rate was taken";
    } catch (VtRenderLibException const& e) {
        // The message names the input format, so the failure comes at that step.
        EXPECT_STREQ(e.what(), "resetWithSampleRate: Unable to set input stream format on AU");
    }
}

// At rate 0.5 the unit uses half a frame of input for each frame of output: 60 slices are 88200
// frames out for about 44100 in. The 10 percent margin leaves room for what the unit reads ahead.
TEST(AudioUnitBaseTest, TimeStretchPlaysAtItsRateAndKeepsThePitch) {
    ToneFed<EffectUnit> stretch(441.0, 0.5f, kAudioUnitType_FormatConverter, kAudioUnitSubType_TimePitch);
    prepare(stretch);
    double latency = 0.0;
    ASSERT_EQ(stretch.getLatency(latency), noErr);
    EXPECT_GT(latency, 0.0);
    ASSERT_EQ(stretch.setParameter(kTimePitchParam_Rate, kAudioUnitScope_Global, 0, 0.5f), noErr);
    std::vector<float> const out = renderLeft(stretch, 60);
    // Two seconds out for about one second in, at the tone's pitch.
    EXPECT_NEAR(double(stretch.pulled()), 44100.0, 44100.0 * 0.1);
    // Slowing down by plain resampling would halve the tone to 220.5 Hz; the stretch has to keep
    // it at 441 Hz.
    EXPECT_NEAR(frequency(out, 22050, 44100), 441.0, 4.0);
    EXPECT_NEAR(rms(out, 22050, 44100), 0.5 / std::sqrt(2.0), 0.06);
}

// The counterpart of the stretch test: here the pitch doubles while the input used stays equal to
// the output, about 44100 frames for 30 slices.
TEST(AudioUnitBaseTest, PitchEffectShiftsByItsCents) {
    ToneFed<EffectUnit> pitch(441.0, 0.5f, kAudioUnitType_Effect, kAudioUnitSubType_TimePitch);
    prepare(pitch);
    ASSERT_EQ(pitch.setParameter(kTimePitchParam_Pitch, kAudioUnitScope_Global, 0, 1200.0f), noErr);
    std::vector<float> const out = renderLeft(pitch, 30);
    EXPECT_NEAR(frequency(out, 22050, 22050), 882.0, 10.0);
    // In step with its input, after the stretcher's start-up delay.
    EXPECT_NEAR(double(pitch.pulled()), 30.0 * 1470.0, 6000.0);
}

// Goes from 44100 Hz stereo float to 22050 Hz mono 16-bit. The setup is written out because
// prepare would give both sides the same format.
TEST(AudioUnitBaseTest, FormatConverterChangesRateChannelsAndSampleType) {
    ToneFed<EffectUnit> converter(441.0, 0.5f, kAudioUnitType_FormatConverter, kAudioUnitSubType_AUConverter);
    AudioStreamBasicDescription out{};
    out.mSampleRate = 22050;
    out.mFormatID = AudioSiphon::kAudioFormatLinearPCM;
    out.mFormatFlags = AudioSiphon::kAudioFormatFlagIsSignedInteger | AudioSiphon::kAudioFormatFlagIsPacked;
    // One mono 16-bit sample is 2 bytes, and in linear PCM a packet is a single frame, so both
    // sizes are the same.
    out.mBytesPerPacket = out.mBytesPerFrame = 2;
    out.mFramesPerPacket = 1;
    out.mChannelsPerFrame = 1;
    out.mBitsPerChannel = 16;
    ASSERT_EQ(converter.setInputStreamFormat(AudioUnitInstance::canonicalFormat(), 0), noErr);
    ASSERT_EQ(converter.setOutputStreamFormat(out, 0), noErr);
    ASSERT_EQ(converter.setMaxFramesPerSlice(4096), noErr);
    ASSERT_EQ(converter.initialize(), noErr);
    ASSERT_EQ(converter.connectToCallback(0), noErr);
    std::vector<std::int16_t> samples(22050);
    for (int slice = 0; slice < 10; ++slice) {
        // Each slice is written straight to its place in `samples`: slice 3 starts at 6615. Ten
        // slices of 2205 frames fill the 22050 samples exactly.
        AudioBufferList list{1, {{1, 2205 * 2, samples.data() + slice * 2205}}};
        // The time counts output frames, so it advances by 2205 per slice, not by the 4410 input
        // frames that cover the same time.
        AudioTimeStamp const stamp = sampleTime(slice * 2205.0);
        ASSERT_EQ(AudioUnitRender(converter.audioUnit(), nullptr, &stamp, 0, 2205, &list), noErr);
    }
    std::vector<float> asFloat(samples.begin(), samples.end());
    // Brings 16-bit integers back to the float range of -1 to 1, so the level can be compared with
    // the source tone.
    for (float& v : asFloat)
        v /= 32768.0f;
    // The rate is passed explicitly because these samples are at 22050 Hz; reading them at 44100
    // Hz would double the result.
    EXPECT_NEAR(frequency(asFloat, 2000, 20000, 22050.0), 441.0, 2.0);
    EXPECT_NEAR(rms(asFloat, 2000, 20000), 0.5 / std::sqrt(2.0), 0.01);
    // One second of output needs one second of input, 44100 frames, with some slack for the
    // converter's filter.
    EXPECT_NEAR(double(converter.pulled()), 44100.0, 500.0);
}

TEST(AudioUnitBaseTest, DynamicsProcessorHoldsItsCurveOnSteadyTones) {
    struct Case {
        float amplitude;
        float threshold, headRoom, masterGain;
    };
    // The first two cases share a curve at different levels, the third adds master gain and
    // another ratio, and the last stays below its threshold, where the level must not change.
    for (Case c :
         {Case{0.5f, -20, 10, 0}, Case{0.25f, -20, 10, 0}, Case{0.5f, -30, 20, 6}, Case{0.05f, -20, 10, 0}}) {
        // A new unit for each case, so no gain reduction carries over from the tone before.
        ToneFed<EffectUnit> dynamics(441.0, c.amplitude, kAudioUnitType_Effect,
                                     kAudioUnitSubType_DynamicsProcessor);
        prepare(dynamics);
        dynamics.setParameter(DynamicsProcessorUnit::Threshold, kAudioUnitScope_Global, 0, c.threshold);
        dynamics.setParameter(DynamicsProcessorUnit::HeadRoom, kAudioUnitScope_Global, 0, c.headRoom);
        dynamics.setParameter(DynamicsProcessorUnit::MasterGain, kAudioUnitScope_Global, 0, c.masterGain);
        std::vector<float> const out = renderLeft(dynamics, 30);
        double const in = dB(c.amplitude / std::sqrt(2.0));
        // The range from the threshold up to 0 dB is squeezed into the headroom: -20 and 10 give a
        // ratio of 2, -30 and 20 give 1.5. In the third case the input of about -9.0 dB lies 21.0
        // dB above the threshold, which becomes 14.0, so the output is -30 + 14.0 + 6 = -10.0 dB.
        double const ratio = -c.threshold / c.headRoom;
        double const expectedOut =
            (in > c.threshold ? c.threshold + (in - c.threshold) / ratio : in) + c.masterGain;
        // Only the second half second is measured, when the gain has settled on the steady tone.
        EXPECT_NEAR(dB(rms(out, 22050, 22050)), expectedOut, 0.3) << "amplitude " << c.amplitude;
    }
}

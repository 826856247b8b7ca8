/*
 * Records live streams of a PulseAudio server into WAV files, then judges the input code by the
 * frequency, level and length read back, by the recorder's and input's states, and by what was
 * printed or reported. A test builds a WAV handler and an input, joins them in a Recorder, and
 * runs prepare, start and stop, or waits for an input error to end the recording. The sound server
 * is shared by the tests, so one that removes a sink or source, or changes a default, puts things
 * back before its last checks.
 */
#include "CaptureTestSupport.h"
#include "recorder/Recorder.h"
#include "recorder/WavCaptureHandler.h"
#include "recorder/camera/RecorderErrorWriter.h"
#include "recorder/platform/PortAudioInput.h"
#include "recorder/platform/SystemAudioInput.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/WaveReader.h"
#include "vtbase/KryException.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

using namespace KryCapture;
using namespace KryCaptureTest;
using namespace std::chrono_literals;

namespace {

constexpr uint32_t Lpcm = 0x6C70636D;

// The frequency of the left channel from its upward zero crossings, over the frames whose level is
// above silence.
double frequencyOf(WaveContents const& wave) {
    // Samples are interleaved stereo, so frame i has its left sample at index 2 * i. Leading
    // silence is skipped, but once a loud sample is in, quiet ones are kept too, since dropping
    // them would shorten the periods.
    std::vector<float> left;
    for (size_t i = 0; i < size_t(wave.frames); ++i)
        if (std::fabs(wave.samples[i * 2]) > 1e-4f || !left.empty())
            left.push_back(wave.samples[i * 2]);
    // Trailing silence goes too, so that noise around zero after the tone adds no crossings.
    while (!left.empty() && std::fabs(left.back()) <= 1e-4f)
        left.pop_back();
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = 1; i < left.size(); ++i)
        if (left[i - 1] < 0 && left[i] >= 0) {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    // One crossing bounds no full period and would leave last - first at 0. The answer 0 then
    // fails the callers' EXPECT_NEAR.
    if (crossings < 2)
        return 0;
    // N crossings enclose N - 1 periods. At 1000 Hz, 11 crossings lie 441 frames apart from first
    // to last, which gives 10 * 44100 / 441 = 1000.
    return double(crossings - 1) * 44100.0 / double(last - first);
}

// The largest absolute sample of both channels. A recording without samples answers 0, so a test
// for silence must also check that frames were recorded.
double peakOf(WaveContents const& wave) {
    float peak = 0;
    for (float sample : wave.samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

TEST(PortAudioInputTest, ADeviceNoOneHasIsRefused) {
    VT_REQUIRE_PULSE();
    // An unknown uid still gets an index of 0 or more, so the index alone does not tell whether
    // the device exists; isUsableDevice does.
    EXPECT_EQ(PortAudioInput::deviceIndexForUid("no such device") >= 0, true);
    EXPECT_FALSE(PortAudioInput::isUsableDevice("no such device"));
    try {
        Held<PortAudioInput> input("no such device", 2u, 44100u, 32u, Lpcm);
        // The constructor itself must throw; the next line is reached only if it did not.
        ADD_FAILURE() << "made an input without a device";
    } catch (VtBase::SetupException const& failure) {
        EXPECT_STREQ(failure.what(), "invalid rtaudio device id, errCode = 0");
    }
    EXPECT_THROW(Held<PortAudioInput> input(-1), VtBase::SetupException);
}

TEST(PortAudioInputTest, TheMicrophoneRecordsTheSineSourceIntoAWaveFile) {
    VT_REQUIRE_PULSE();
    ASSERT_TRUE(PortAudioInput::isUsableDevice("pulse"));
    auto const folder = freshTestFolder("microphone");
    Held<WavCaptureHandler> wav((folder / "audiotrack0.wav").string());
    Held<PortAudioInput> input("pulse", 2u, 44100u, 32u, Lpcm);
    EXPECT_STREQ(input->name(), "PortAudioInput");
    EXPECT_EQ(input->getUid(), "pulse");
    EXPECT_EQ(input->channels, 2u);
    EXPECT_EQ(input->sampleRate, 44100u);
    EXPECT_EQ(input->soundDescription()->channels(), 2);
    // Declared after the handler and the input, so it is destroyed before the two holders whose
    // pointers it was given.
    Recorder recorder;
    recorder.addInput(static_cast<AudioInput*>(input.get()), static_cast<AudioCaptureHandler*>(wav.get()));
    recorder.prepare();
    recorder.start();
    std::this_thread::sleep_for(2000ms);
    recorder.stop();
    // 3 is the state expected after an ordinary stop; the tests below expect 2 during a pause and
    // 4 after an input error.
    EXPECT_EQ(input->state(), 3);

    WaveContents wave = readWave((folder / "audiotrack0.wav").string());
    ASSERT_TRUE(wave.opened);
    EXPECT_EQ(wave.channels, 2);
    double const seconds = double(wave.frames) / 44100.0;
    // Two seconds of running at least. PortAudio's ALSA host over the PulseAudio plugin delivers this
    // source faster than real time (a bare PortAudio stream does the same; the monitor below is
    // exact), so no upper bound here.
    EXPECT_GT(seconds, 1.8);
    // The two percent of tolerance covers crossings that are only located to a whole frame and a
    // stream that may lose a little at its ends.
    EXPECT_NEAR(frequencyOf(wave), PulseServer::sineFrequency, PulseServer::sineFrequency * 0.02);
}

// Standard output goes into a file for as long as this lives, so that a test can wait for the status
// lines an input prints there from its own thread.
class StdoutInFile {
public:
    explicit StdoutInFile(std::filesystem::path path) : m_path(std::move(path)) {
        // Text still in stdio's buffer belongs to the old output and must leave before descriptor
        // 1 is switched, or it would land in the file.
        std::fflush(stdout);
        m_saved = ::dup(1);
        int const fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // After dup2, descriptor 1 refers to the file by itself, so fd can be closed while the
        // redirection stays. m_saved keeps the old output for the destructor.
        if (m_saved < 0 || fd < 0 || ::dup2(fd, 1) < 0)
            throw std::runtime_error("standard output could not be sent to " + m_path.string());
        ::close(fd);
    }
    // A copy would restore and close the same saved descriptor a second time.
    StdoutInFile(StdoutInFile const&) = delete;
    StdoutInFile& operator=(StdoutInFile const&) = delete;
    ~StdoutInFile() {
        // Flushed first, so that what was printed during the redirection ends up in the file and
        // not on the restored output.
        std::fflush(stdout);
        ::dup2(m_saved, 1);
        ::close(m_saved);
    }

    // What was printed once `text` is among it, or all that was printed when `limit` runs out first.
    std::string waitFor(std::string const& text, std::chrono::seconds limit) const {
        std::string said;
        pollUntil(
            [&] {
                // The file is opened and read from its beginning at each try, so a line that
                // arrives in pieces is still found. Only text already flushed to the descriptor
                // can be seen. When the limit runs out, said holds the last reading, which gives
                // the caller's failure message something to show.
                std::ifstream in(m_path);
                said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                return said.find(text) != std::string::npos;
            },
            limit);
        return said;
    }

private:
    std::filesystem::path m_path;
    int m_saved = -1;
};

// Runs the action while a recording of the input runs and answers what the input said on standard
// output once it has printed `line` (or ten seconds have gone by).
template <typename Input>
std::string duringRecording(Input* input, std::string const& line, std::function<void()> const& action) {
    auto const folder = freshTestFolder("status-lines");
    Held<WavCaptureHandler> wav((folder / "audiotrack0.wav").string());
    Recorder recorder;
    recorder.addInput(static_cast<AudioInput*>(input), static_cast<AudioCaptureHandler*>(wav.get()));
    recorder.prepare();
    recorder.start();
    std::string said;
    {
        // The redirection starts before the action, so a line printed at once is not missed. It
        // ends with this block, so failures of the checks below print to the real standard output.
        StdoutInFile const output(folder / "stdout.txt");
        action();
        said = output.waitFor(line, 10s);
    }
    // Checked before stop, which would hide a recording that the device change had already ended.
    EXPECT_EQ(recorder.state(), Recorder::Running);
    recorder.stop();
    EXPECT_EQ(recorder.state(), Recorder::Stopped);
    return said;
}

TEST(PortAudioInputTest, ASourceGoingAwayIsReportedAndTheRecordingGoesOn) {
    VT_REQUIRE_PULSE();
    Held<PortAudioInput> input("pulse", 2u, 44100u, 32u, Lpcm);
    std::string const said = duringRecording(input.get(), "%deviceRemoved\n", [] {
        std::string index;
        // pactl prints the number of the loaded module and a newline. The number without the
        // newline is what unload-module gets, so only this sink goes and the one named nullsink
        // stays.
        PulseServer::shared().pactl({"load-module", "module-null-sink", "sink_name=passing"}, &index);
        std::this_thread::sleep_for(200ms);
        PulseServer::shared().pactl({"unload-module", index.substr(0, index.find('\n'))});
    });
    EXPECT_THAT(said, ::testing::HasSubstr("%deviceRemoved\n"));
}

TEST(SystemAudioInputTest, ANewDefaultOutputIsReportedAndTheRecordingGoesOn) {
    VT_REQUIRE_PULSE();
    Held<SystemAudioInput> input;
    std::string index;
    // The lambda fills index by reference, because the module is unloaded only after the recording
    // has ended.
    std::string const said = duringRecording(input.get(), "%deviceChanged\n", [&] {
        PulseServer::shared().pactl({"load-module", "module-null-sink", "sink_name=speakers"}, &index);
        PulseServer::shared().pactl({"set-default-sink", "speakers"});
    });
    // The default goes back to nullsink before the sink that held it is unloaded, so the choice of
    // a new default is not left to the server.
    PulseServer::shared().pactl({"set-default-sink", "nullsink"});
    PulseServer::shared().pactl({"unload-module", index.substr(0, index.find('\n'))});
    EXPECT_THAT(said, ::testing::HasSubstr("%deviceChanged\n"));
    // The unloading above came after said was complete, so a removal line in it could only stem
    // from the switch of the default.
    EXPECT_THAT(said, ::testing::Not(::testing::HasSubstr("%deviceRemoved")));
}

TEST(SystemAudioInputTest, AToneIntoTheNullSinkIsRecordedFromItsMonitor) {
    VT_REQUIRE_PULSE();
    ASSERT_GE(SystemAudioInput::findCaptureDevice(), 0);
    auto const folder = freshTestFolder("systemaudio");
    Held<WavCaptureHandler> wav((folder / "audiotrack0.wav").string());
    Held<SystemAudioInput> input;
    EXPECT_STREQ(input->name(), "SystemAudioInput");
    EXPECT_EQ(input->getUid(), "");
    Recorder recorder;
    recorder.addInput(static_cast<AudioInput*>(input.get()), static_cast<AudioCaptureHandler*>(wav.get()));
    recorder.prepare();
    recorder.start();
    // One second of 1000 Hz at half scale.
    std::vector<float> tone(44100 * 2);
    // Both channels get the same sample, so the left channel alone is enough for the frequency and
    // the length.
    for (size_t i = 0; i < 44100; ++i)
        tone[i * 2] = tone[i * 2 + 1] = 0.5f * float(std::sin(2 * M_PI * 1000.0 * double(i) / 44100.0));
    ASSERT_TRUE(PulseServer::shared().play(tone));
    // Time for the end of the tone to come through the monitor before the stop cuts the recording
    // off.
    std::this_thread::sleep_for(700ms);
    recorder.stop();

    WaveContents wave = readWave((folder / "audiotrack0.wav").string());
    ASSERT_TRUE(wave.opened);
    EXPECT_NEAR(frequencyOf(wave), 1000.0, 20.0);
    EXPECT_NEAR(peakOf(wave), 0.5, 0.05);
    // The whole second of the tone, with silence around it.
    size_t first = 0, last = 0;
    // Only the outermost loud frames count, so the near-zero samples inside the sine do not
    // shorten the length. In first, 0 stands for none found yet.
    for (size_t i = 0; i < size_t(wave.frames); ++i)
        if (std::fabs(wave.samples[i * 2]) > 1e-4f) {
            first = first == 0 ? i : first;
            last = i;
        }
    // Both ends are included, hence the + 1. The tolerance of 2048 frames is about 46 ms.
    EXPECT_NEAR(double(last - first + 1), 44100.0, 2048.0);
}

TEST(SystemAudioInputTest, WhatPlaysDuringAPauseIsNotRecorded) {
    VT_REQUIRE_PULSE();
    auto const folder = freshTestFolder("systemaudio-pause");
    Held<WavCaptureHandler> wav((folder / "audiotrack0.wav").string());
    Held<SystemAudioInput> input;
    Recorder recorder;
    recorder.addInput(static_cast<AudioInput*>(input.get()), static_cast<AudioCaptureHandler*>(wav.get()));
    recorder.prepare();
    recorder.start();
    std::this_thread::sleep_for(300ms);
    recorder.pause();
    EXPECT_EQ(input->state(), 2);
    // Half a second, 22050 stereo frames, at a constant 0.5. If any of it got into the file, the
    // peak would be far above the limit of 0.01.
    std::vector<float> tone(44100 / 2 * 2, 0.5f);
    ASSERT_TRUE(PulseServer::shared().play(tone));
    // The stream kept running through the pause; what it brought then is gone.
    std::this_thread::sleep_for(500ms);
    // Not before the wait above: sound from the pause that was still on its way would otherwise
    // arrive after unpausing and be recorded.
    recorder.unpause();
    std::this_thread::sleep_for(300ms);
    recorder.stop();
    WaveContents wave = readWave((folder / "audiotrack0.wav").string());
    ASSERT_TRUE(wave.opened);
    // Without this, an empty file would pass the peak check, as peakOf answers 0 for it.
    EXPECT_GT(wave.frames, 0);
    EXPECT_LT(peakOf(wave), 0.01);
}

TEST(SystemAudioInputTest, LosingTheSinkStopsTheRecordingAndLeavesAReadableFile) {
    VT_REQUIRE_PULSE();
    auto const folder = freshTestFolder("systemaudio-lost");
    Held<WavCaptureHandler> wav((folder / "audiotrack0.wav").string());
    Held<SystemAudioInput> input;
    Recorder recorder;
    recorder.addInput(static_cast<AudioInput*>(input.get()), static_cast<AudioCaptureHandler*>(wav.get()));
    recorder.prepare();
    recorder.start();
    // A quarter of a second of sound, so that the recording is under way when its sink is taken
    // away.
    std::vector<float> tone(44100 / 4 * 2, 0.25f);
    ASSERT_TRUE(PulseServer::shared().play(tone));
    // Capturing starts before the sink is unloaded, so the error message cannot slip out ahead of
    // it.
    testing::internal::CaptureStderr();
    // Unloading by module name takes away every null sink of the server, and with the sink goes
    // the monitor being recorded.
    ASSERT_TRUE(PulseServer::shared().pactl({"unload-module", "module-null-sink"}));
    waitForInputError(recorder, 10s);
    std::string const said = testing::internal::GetCapturedStderr();
    // Put the sink back for the tests after this one.
    PulseServer::shared().pactl({"load-module", "module-null-sink", "sink_name=nullsink"});
    PulseServer::shared().pactl({"set-default-sink", "nullsink"});
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
    EXPECT_EQ(input->state(), 4);
    // The message names PortAudioInput although the input here is a SystemAudioInput.
    EXPECT_THAT(said, ::testing::HasSubstr("Veltrano [error] PortAudioInput::errorOccured()"));
    WaveContents wave = readWave((folder / "audiotrack0.wav").string());
    ASSERT_TRUE(wave.opened);
    EXPECT_GT(wave.frames, 0);
    // The frame count and the samples read must agree at two samples per frame, also when an error
    // ended the recording.
    EXPECT_EQ(size_t(wave.frames) * 2, wave.samples.size());
}

TEST(PortAudioInputTest, AStreamThatCannotOpenStopsTheRecordingNamingTheDevice) {
    VT_REQUIRE_PULSE();
    auto const folder = freshTestFolder("microphone-unopened");
    Held<WavCaptureHandler> wav((folder / "audiotrack0.wav").string());
    // Building the input with a rate of 5000000 is expected to succeed; the failure comes with
    // prepare, and start is never called.
    Held<PortAudioInput> input("pulse", 2u, 5000000u, 32u, Lpcm);
    Recorder recorder;
    recorder.addInput(static_cast<AudioInput*>(input.get()), static_cast<AudioCaptureHandler*>(wav.get()));
    testing::internal::CaptureStderr();
    recorder.prepare();
    waitForInputError(recorder, 5s);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), ::testing::HasSubstr("\"pulse\""));
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
    EXPECT_EQ(input->state(), 4);
}

TEST(PortAudioInputTest, AMicrophoneThatGoesAwayStopsTheRecordingAndLeavesTheErrorFileNamingIt) {
    VT_REQUIRE_PULSE();
    struct Written {
        int64_t code = 0;
        std::string error, recovery;
        int count = 0;
    };
    // Shared with the writer, which holds its own reference, so the record stays valid for a late
    // call even if a failed ASSERT leaves the test early.
    auto written = std::make_shared<Written>();
    setRecorderErrorWriter([written](int64_t code, std::string const& error, std::string const& recovery) {
        written->code = code;
        written->error = error;
        written->recovery = recovery;
        ++written->count;
    });
    auto const folder = freshTestFolder("microphone-gone");
    Held<WavCaptureHandler> wav((folder / "audiotrack0.wav").string());
    Held<PortAudioInput> input("pulse", 2u, 44100u, 32u, Lpcm);
    Recorder recorder;
    recorder.addInput(static_cast<AudioInput*>(input.get()), static_cast<AudioCaptureHandler*>(wav.get()));
    recorder.prepare();
    recorder.start();
    // Every source of the server goes away (the microphone and the sink's monitor, where the server
    // would move the stream), so the server ends the microphone's stream, as when it is unplugged.
    ASSERT_TRUE(pollUntil(
        [&] {
            std::string outputs;
            // The list stays empty until a stream records from the server. Unloading the sources
            // before that would test a failed opening and not the loss of a running stream.
            PulseServer::shared().pactl({"list", "short", "source-outputs"}, &outputs);
            return !outputs.empty();
        },
        10s))
        << "the microphone's stream never reached the sound server";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(PulseServer::shared().pactl({"unload-module", "module-sine-source"}));
    ASSERT_TRUE(PulseServer::shared().pactl({"unload-module", "module-null-sink"}));
    waitForInputError(recorder, 10s);
    // Ends the capture; the text is dropped because this test checks what the error writer was
    // given.
    testing::internal::GetCapturedStderr();
    // The writer outlasts this test unless it is replaced, and later errors would then still be
    // counted here.
    setRecorderErrorWriter({});
    // The server as the tests after this one need it.
    PulseServer::shared().pactl({"load-module", "module-null-sink", "sink_name=nullsink"});
    PulseServer::shared().pactl({"set-default-sink", "nullsink"});
    PulseServer::shared().pactl({"load-module", "module-sine-source", "source_name=sine",
                                 "frequency=" + std::to_string(PulseServer::sineFrequency)});
    // Loading the source again does not by itself make it the default, and the microphone test
    // expects to hear the sine through "pulse".
    PulseServer::shared().pactl({"set-default-source", "sine"});
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
    EXPECT_EQ(input->state(), 4);
    // Two sources were unloaded, yet the loss must be reported exactly once.
    EXPECT_EQ(written->count, 1);
    EXPECT_EQ(written->code, 1203);
    EXPECT_EQ(written->error,
              "Recording stopped because the device \"pulse\" was turned off or disconnected.");
    EXPECT_EQ(written->recovery,
              "Try turning on or reconnecting the device \"pulse\" and try recording again.");
}

TEST(PortAudioInputTest, AWaveFileThatCannotBeWrittenStopsTheRecordingNamingIt) {
    VT_REQUIRE_PULSE();
    auto const folder = freshTestFolder("microphone-lost-file");
    // The folder "gone" is not created here, so the file cannot be opened for writing.
    std::string const path = (folder / "gone" / "audiotrack0.wav").string();
    Held<WavCaptureHandler> wav(path);
    Held<PortAudioInput> input("pulse", 2u, 44100u, 32u, Lpcm);
    Recorder recorder;
    recorder.addInput(static_cast<AudioInput*>(input.get()), static_cast<AudioCaptureHandler*>(wav.get()));
    recorder.prepare();
    // Capturing starts only after prepare, so the message looked for must be printed at start or
    // later.
    testing::internal::CaptureStderr();
    recorder.start();
    waitForInputError(recorder, 10s);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("cannot write the WAV file " + path));
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
    EXPECT_EQ(input->state(), 4);
}

} // namespace

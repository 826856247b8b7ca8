// A private sound server for the tests of one program: PulseAudio in a runtime folder of its own,
// with a null sink "nullsink" (default sink; its monitor is the system audio) and a 440 Hz
// module-sine-source "sine" as the default source (the microphone). Started once per process on
// first use, before anything opens an audio library, and stopped when the program ends. It points
// XDG_RUNTIME_DIR and PULSE_SERVER of this process at itself. Use from the test thread.
#pragma once

#include "support/TestProcess.h"

#include <chrono>
#include <string>
#include <vector>

namespace KryCaptureTest {

class PulseServer {
public:
    static constexpr int sineFrequency = 440;

    static PulseServer& shared();

    bool running() const { return m_running; }
    std::string const& why() const { return m_why; }

    // Runs pactl against this server; answers whether it succeeded, its output in output.
    bool pactl(std::vector<std::string> const& args, std::string* output = nullptr);
    // Plays interleaved stereo float32 samples at 44100 Hz into the default sink and waits until done.
    bool play(std::vector<float> const& stereoSamples);
    // Waits until the sink's monitor (the recorded system audio) gives sound: a sink that was silent
    // passes on what plays into it only after a while. False when it gave none within the time.
    bool waitUntilMonitorSounds(std::chrono::milliseconds timeout);
    // A sine tone the server itself plays into the sink from the call until stopTone(): it sounds at
    // once and no client can fall behind with it. False when the server refused.
    bool startTone(int frequency);
    void stopTone();

    // Keeps a silent stream on the sink that asks for a sound card's latency, 20 ms, from now until
    // the server stops. An idle null sink renders two seconds ahead of its clock once a stream starts
    // on it, so a stream stopped soon after it started (a stop plays out what its stream queued) waits
    // up to two seconds, where a sound card's sink waits tens of milliseconds. For the tests that
    // start and stop playback many times; the recording roads keep the sink as it is.
    void keepSinkLatencyLow();
    void stop();
    ~PulseServer();

private:
    PulseServer();

    TestProcess m_server;
    TestProcess m_latencyKeeper;
    std::string m_runtimeDir;
    bool m_running = false;
    std::string m_why;
    std::string m_toneModule;
};

} // namespace KryCaptureTest

#define VT_REQUIRE_PULSE()                                                                                   \
    do {                                                                                                     \
        if (!::KryCaptureTest::PulseServer::shared().running())                                              \
            GTEST_SKIP() << "no sound server for this test: "                                                \
                         << ::KryCaptureTest::PulseServer::shared().why();                                   \
    } while (0)

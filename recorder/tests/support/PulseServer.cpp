#include "support/PulseServer.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace KryCaptureTest {

namespace {

std::string makeRuntimeDir() {
    char const* base = std::getenv("VT_TEST_TMP");
    std::filesystem::path root = base != nullptr ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string pattern = (root / "pulse-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

} // namespace

PulseServer& PulseServer::shared() {
    static PulseServer server;
    return server;
}

PulseServer::PulseServer() {
    if (!programExists("pulseaudio") || !programExists("pactl")) {
        m_why = "pulseaudio is not installed";
        return;
    }
    m_runtimeDir = makeRuntimeDir();
    if (m_runtimeDir.empty()) {
        m_why = "no runtime folder";
        return;
    }
    std::string const socket = m_runtimeDir + "/pulse/native";
    // Every client of this process (the ALSA plugin under PortAudio too) finds the server here.
    setenv("XDG_RUNTIME_DIR", m_runtimeDir.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    if (!m_server.start(
            {"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
             "--load=module-native-protocol-unix", "--load=module-null-sink sink_name=nullsink",
             "--load=module-sine-source source_name=sine frequency=" + std::to_string(sineFrequency)},
            // No session bus for the server: each test program runs a server of its own, and a second
            // server on a shared bus ends at start because the first holds PulseAudio's bus name.
            {{"XDG_RUNTIME_DIR", m_runtimeDir},
             {"HOME", m_runtimeDir},
             {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_runtimeDir + "/no-session-bus"}})) {
        m_why = "pulseaudio did not start";
        return;
    }
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!m_server.running()) {
            m_why = "pulseaudio ended at start";
            return;
        }
        if (access(socket.c_str(), F_OK) == 0 && pactl({"info"})) {
            m_running = pactl({"set-default-source", "sine"}) && pactl({"set-default-sink", "nullsink"});
            // Its threads are all up once it answers; the recorder's sound reads wait on them.
            m_server.raisePriority(kServerPriority);
            if (!m_running)
                m_why = "pulseaudio did not take the test devices";
            std::atexit([] { PulseServer::shared().stop(); });
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_why = "pulseaudio did not answer";
    m_server.stop();
}

PulseServer::~PulseServer() {
    stop();
}

void PulseServer::keepSinkLatencyLow() {
    if (!m_running || m_latencyKeeper.running())
        return;
    // Silent: what the monitor gives is what the tests play.
    m_latencyKeeper.start({"pacat", "--playback", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
                           "--latency-msec=20", "--device=nullsink", "/dev/zero"},
                          {{"XDG_RUNTIME_DIR", m_runtimeDir}, {"HOME", m_runtimeDir}});
}

void PulseServer::stop() {
    m_latencyKeeper.stop();
    m_server.stop();
    m_running = false;
    if (!m_runtimeDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_runtimeDir, ignored);
        m_runtimeDir.clear();
    }
}

bool PulseServer::pactl(std::vector<std::string> const& args, std::string* output) {
    std::vector<std::string> argv{"pactl"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, {{"XDG_RUNTIME_DIR", m_runtimeDir}, {"HOME", m_runtimeDir}}, output) == 0;
}

bool PulseServer::play(std::vector<float> const& stereoSamples) {
    std::string const path = m_runtimeDir + "/tone.raw";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<char const*>(stereoSamples.data()),
                  std::streamsize(stereoSamples.size() * sizeof(float)));
    }
    std::vector<std::string> const player{
        "pacat",        "--playback",        "--raw", "--format=float32le", "--rate=44100",
        "--channels=2", "--device=nullsink", path};
    std::vector<std::pair<std::string, std::string>> const environment{{"XDG_RUNTIME_DIR", m_runtimeDir},
                                                                       {"HOME", m_runtimeDir}};
    // Above normal processes, as the server: a player that a busy machine holds off leaves the sink
    // without sound, and the sink's monitor (the recorded system audio) then gives nothing at all.
    std::vector<std::string> raised{"chrt", "--rr", std::to_string(kServerPriority)};
    raised.insert(raised.end(), player.begin(), player.end());
    if (programExists("chrt") && runProgram(raised, environment) == 0)
        return true;
    return runProgram(player, environment) == 0;
}

bool PulseServer::startTone(int frequency) {
    stopTone();
    std::string module;
    if (!pactl({"load-module", "module-sine", "sink=nullsink", "frequency=" + std::to_string(frequency)},
               &module))
        return false;
    m_toneModule = module.substr(0, module.find_first_of("\r\n"));
    return !m_toneModule.empty();
}

void PulseServer::stopTone() {
    if (m_toneModule.empty())
        return;
    pactl({"unload-module", m_toneModule});
    m_toneModule.clear();
}

bool PulseServer::waitUntilMonitorSounds(std::chrono::milliseconds timeout) {
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    do {
        // A fifth of a second of what the monitor gives.
        std::string sound;
        runProgram({"timeout", "0.2", "parec", "--device=nullsink.monitor", "--raw", "--format=float32le",
                    "--rate=44100", "--channels=2"},
                   {{"XDG_RUNTIME_DIR", m_runtimeDir}, {"HOME", m_runtimeDir}}, &sound);
        for (std::size_t at = 0; at + sizeof(float) <= sound.size(); at += sizeof(float)) {
            float sample = 0.0f;
            std::memcpy(&sample, sound.data() + at, sizeof sample);
            if (std::fabs(sample) > 0.01f)
                return true;
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace KryCaptureTest

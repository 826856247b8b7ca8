// The real program started as from a terminal on the sample package, under a private X server with a
// window manager: from its start to its quit it writes nothing on standard output or standard error,
// with a sound server (a PulseAudio null sink) and with none, where the sound libraries under
// PortAudio probe every card and server they know. At the debug level the probing is there, in the
// diagnostics channel's lines.
#include "ProgramScreen.h"
#include "support/FileText.h"
#include "support/PulseServer.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether a line of the text begins with the words.
bool hasLineStarting(std::string const& text, std::string const& words) {
    return text.rfind(words, 0) == 0 || text.find("\n" + words) != std::string::npos;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// How the sound is reached: the test's PulseAudio with its null sink, or no server at all.
enum class Sound { nullSink, none };

class VeltranoQuietStartRoadTest : public ProgramScreen::RoadTest,
                                   public ::testing::WithParamInterface<Sound> {
protected:
    // Starts the editor on a fresh sample package, what it writes in the test's log, lets it open its
    // sound devices (the window's first frame is on the canvas), and quits it with the keyboard: what
    // it wrote from start to end.
    std::string startAndQuit(std::vector<std::pair<std::string, std::string>> extra) {
        std::string output;
        EXPECT_TRUE(ProgramScreen::makeSamplePackage(m_scratch.path() / "sample", &output)) << output;
        fs::path const package = m_scratch.path() / "sample" / "sample.vlproj";
        EXPECT_TRUE(m_screen.connected());
        fs::path const logPath = m_scratch.path() / "veltrano.log";
        std::unique_ptr<std::FILE, FileCloser> log(std::fopen(logPath.c_str(), "w"));
        int const fd = fileno(log.get());
        auto environment = ProgramScreen::editorEnvironment(m_scratch.path());
        environment.emplace_back("XDG_RUNTIME_DIR",
                                 ProgramScreen::privateRuntimeFolder(m_scratch.path()).string());
        environment.insert(environment.end(), extra.begin(), extra.end());
        if (GetParam() == Sound::none) {
            fs::path const config = m_scratch.path() / "pulse-client.conf";
            std::ofstream(config) << "autospawn = no\n";
            environment.emplace_back("PULSE_CLIENTCONFIG", config.string());
            environment.emplace_back("PULSE_SERVER", "unix:" + (m_scratch.path() / "no-server").string());
        }
        KryCaptureTest::TestProcess editor;
        bool const started = editor.start(
            {"sh", "-c",
             "exec '" VT_VELTRANO_PATH "' '" + package.string() + "' >&" + std::to_string(fd) + " 2>&1"},
            environment, fd);
        EXPECT_TRUE(started);
        Window window = 0;
        if (started)
            EXPECT_TRUE(ProgramScreen::waitFor([&] { return (window = m_screen.findWindow("sample")) != 0; },
                                               std::chrono::seconds(60)))
                << "the project window did not show\n"
                << VtEditorTest::readFile(logPath);
        if (window) {
            int left = 0, right = 0;
            int const row = m_screen.height(window) / 2;
            EXPECT_TRUE(ProgramScreen::waitFor(
                [&] { return ProgramScreen::findColourBars(m_screen, window, row, left, right); },
                std::chrono::seconds(30)))
                << "no bars on the canvas";
            EXPECT_TRUE(m_keys.connected());
            EXPECT_TRUE(ProgramScreen::quitWithKeys(m_keys, window, editor)) << "the program did not quit";
        }
        editor.stop();
        return VtEditorTest::readFile(logPath);
    }

    void SetUp() override {
        ProgramScreen::RoadTest::SetUp();
        if (IsSkipped())
            return;
        if (GetParam() == Sound::nullSink && !KryCaptureTest::PulseServer::shared().running())
            GTEST_SKIP() << "no sound server: " << KryCaptureTest::PulseServer::shared().why();
    }

    ProgramScreen::Screen m_screen;
    KryCaptureTest::XTestClient m_keys;
};

TEST_P(VeltranoQuietStartRoadTest, ANormalStartWritesNothingOnTheTerminal) {
    std::string const written = startAndQuit({});
    EXPECT_EQ(written, "");
}

TEST_P(VeltranoQuietStartRoadTest, TheSoundLibrariesProbingGoesToTheDiagnosticsChannelAtTheDebugLevel) {
    std::string const written = startAndQuit({{"VT_LOG", "debug"}});
    EXPECT_NE(written.find("Veltrano [debug] ALSA "), std::string::npos) << written.substr(0, 4000);
    EXPECT_FALSE(hasLineStarting(written, "ALSA lib ")) << written.substr(0, 4000);
    EXPECT_FALSE(hasLineStarting(written, "Cannot connect to server")) << written.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Sound, VeltranoQuietStartRoadTest, ::testing::Values(Sound::nullSink, Sound::none),
                         [](auto const& info) {
                             return info.param == Sound::nullSink ? "NullSink" : "NoServer";
                         });

} // namespace

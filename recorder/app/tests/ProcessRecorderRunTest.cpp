// VtRecorder driven as the editor drives it: a Communicator made before the launch, the editor's
// argument list, prepare after the launch, the status lines read from the recorder's standard output,
// the exit code and the error file read at its end.
#include "ProcessRecorderRun.h"

#include "ProcessTestSupport.h"
#include "recorderipc/Communicator.h"
#include "renderlib/moviewriter/QTRecovery.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>

using namespace VtRecorderTest;
using namespace KryCaptureTest;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

namespace {

constexpr char const* kBundleName = "Recording 2026-12-17 at 10.00.00.vlrec";

// The number of video packets ffprobe reads from a movie; -1 when it cannot read it.
int videoPackets(fs::path const& movie) {
    std::string output;
    int const status =
        runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_packets", "-show_entries",
                    "stream=nb_read_packets", "-of", "csv=p=0", movie.string()},
                   {}, &output);
    if (status != 0 || output.empty())
        return -1;
    return std::atoi(output.c_str());
}

// What the recorder printed, for a failure message.
std::string describe(RecorderRun& run) {
    std::string text = "standard output:\n";
    for (std::string const& line : run.lines())
        text += "  " + line + "\n";
    return text + "standard error:\n" + run.standardError();
}

// The largest sample of a movie's sound as mono float; -1 when it cannot be read.
float audioPeak(fs::path const& movie) {
    std::string samples;
    int const status = runProgram(
        {"ffmpeg", "-v", "error", "-i", movie.string(), "-vn", "-ac", "1", "-f", "f32le", "-"}, {}, &samples);
    if (status != 0 || samples.size() < sizeof(float))
        return -1.0f;
    float peak = 0.0f;
    for (std::size_t at = 0; at + sizeof(float) <= samples.size(); at += sizeof(float)) {
        float sample = 0.0f;
        std::memcpy(&sample, samples.data() + at, sizeof sample);
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

class ProcessRecorderRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string const name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = freshTestFolder("process-run-" + name);
        m_recordings = m_root / "Recordings";
        fs::create_directories(m_recordings);
        fs::create_directories(m_root / "home");
        m_tmp = std::make_unique<PrivateTemporaryFolder>("run-" + name);
        privateCommandChannel();
        // The editor holds its command sender from before the launch.
        m_editor = VtRecorderIPC::Communicator::create();
    }

    fs::path bundle() const { return m_recordings / kBundleName; }

    // The editor's argument list for a recording of the screen area (and system audio on request).
    Lines editorArguments(Lines const& recordingArgs) const {
        Lines arguments = recordingArgs;
        arguments.push_back("-f" + m_recordings.string());
        arguments.push_back("-b");
        arguments.push_back(std::string("-n") + kBundleName);
        if (std::find(recordingArgs.begin(), recordingArgs.end(), "--screen") != recordingArgs.end()) {
            for (std::string const& argument :
                 {std::string("-q") + VT_KELOCODEC_PATH, std::string("-F15"), std::string("--KRY2"),
                  std::string("-K90"), std::string("-M1048576")})
                arguments.push_back(argument);
        }
        arguments.push_back("--recoveryDirectoryPath=" + m_recordings.string() + "/" + kBundleName);
        return arguments;
    }

    static Lines screenArea() { return {"--screen", "-x", "100", "-y", "100", "-w", "320", "-h", "240"}; }

    std::unique_ptr<RecorderRun> launch(Lines const& arguments, bool viaShell = false) {
        return std::make_unique<RecorderRun>(VT_RECORDER_PATH, arguments,
                                             std::vector<std::pair<std::string, std::string>>{
                                                 {"HOME", (m_root / "home").string()},
                                                 {"XDG_CONFIG_HOME", (m_root / "home" / ".config").string()}},
                                             (m_root / "recorder.stderr").string(), viaShell);
    }

    std::optional<ErrorFileContent> errorFile() const { return readErrorFile(m_tmp->errorFile()); }

    fs::path m_root;
    fs::path m_recordings;
    std::unique_ptr<PrivateTemporaryFolder> m_tmp;
    std::unique_ptr<VtRecorderIPC::Communicator> m_editor;
};

} // namespace

TEST_F(ProcessRecorderRun, HelpPrintsTheOptionListAndEndsWithoutARecorder) {
    auto run = launch({"--help"});
    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    Lines const lines = run->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Allowed options:");
    EXPECT_EQ(lines.back(), "");
    EXPECT_TRUE(run->statusLines().empty());
}

TEST_F(ProcessRecorderRun, QuitWithNothingRecordedEndsTheRunAndABadOptionIsOnlyReported) {
    auto run = launch({"--bogus", "-f" + m_recordings.string()});
    m_editor->quit();
    EXPECT_EQ(run->waitForExit(20s), 0) << describe(*run);
    EXPECT_EQ(run->lines(), (Lines{"exception.what() = unrecognised option '--bogus'"}));
    EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
}

TEST_F(ProcessRecorderRun, KillingTheDrivingProcessEndsTheRecorder) {
    struct Row {
        char const* name;
        // Whether the recorder is waiting in its command loop when its driver is killed; otherwise it
        // is still starting and learns its parent only after the driver is gone.
        bool settled;
        std::chrono::milliseconds limit;
    };
    for (Row const row : {Row{"waiting for commands", true, 1500ms}, Row{"while starting", false, 10000ms}}) {
        SCOPED_TRACE(row.name);
        auto run = launch({"-f" + m_recordings.string()}, true);
        pid_t recorder = -1;
        for (int i = 0; i < 500 && recorder <= 0; ++i) {
            recorder = firstChild(run->pid());
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_GT(recorder, 0);
        if (row.settled) {
            // The command loop's wake-up signal handler is in place once the loop is made.
            for (int i = 0; i < 1000 && !catchesSignal(recorder, SIGURG); ++i)
                std::this_thread::sleep_for(10ms);
            ASSERT_TRUE(catchesSignal(recorder, SIGURG));
            std::this_thread::sleep_for(200ms);
        }

        ::kill(run->pid(), SIGKILL);
        auto const killed = std::chrono::steady_clock::now();
        while (processAlive(recorder) && std::chrono::steady_clock::now() - killed < 15s)
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(processAlive(recorder));
        EXPECT_LT(std::chrono::steady_clock::now() - killed, row.limit);
        if (processAlive(recorder))
            ::kill(recorder, SIGKILL);
        run->waitForExit(5s);
        EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
    }
}

TEST_F(ProcessRecorderRun, AFullRecordingPrintsEveryStateAndEndsWithItsBundle) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);

    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    std::this_thread::sleep_for(1s);
    client.drawPattern(window, 320, 240, 2);
    m_editor->pause();
    ASSERT_TRUE(run->waitForLine("%paused"));
    m_editor->resume();
    std::this_thread::sleep_for(1s);
    client.drawPattern(window, 320, 240, 3);
    m_editor->stop();
    m_editor->quit();

    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    EXPECT_EQ(run->statusLines(), (Lines{"%prepared", "%running", "%paused", "%running", "%stopped"}));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
    client.destroyWindow(window);
}

TEST_F(ProcessRecorderRun, PrepareSentLongAfterTheLaunchIsHeardAndAnAbortEndsWith30AndNoBundle) {
    VT_REQUIRE_XVFB();
    auto run = launch(editorArguments(screenArea()));
    // The recorder has long opened the command queue when the editor's prepare empties it and sends.
    std::this_thread::sleep_for(1500ms);
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    std::this_thread::sleep_for(500ms);
    m_editor->abort();
    m_editor->quit();

    EXPECT_EQ(run->waitForExit(), 30) << describe(*run);
    EXPECT_FALSE(fs::exists(bundle()));
    EXPECT_FALSE(fs::exists(m_tmp->errorFile()));
}

TEST_F(ProcessRecorderRun, TooLittleSpaceBeforeRecordingAbortsWith31AndNoBundle) {
    VT_REQUIRE_MOUNT_NAMESPACE();
    struct Row {
        char const* name;
        bool prepared;
    };
    for (Row const row : {Row{"before any command", false}, Row{"after prepare", true}}) {
        SCOPED_TRACE(row.name);
        if (row.prepared && !XvfbServer::shared().running())
            GTEST_SKIP() << "no X server for this test: " << XvfbServer::shared().why();
        std::string why;
        ASSERT_TRUE(mountTmpfs(m_recordings.string(), 200ULL << 20, false, &why)) << why;
        fs::remove(m_tmp->errorFile());
        m_editor.reset();
        m_editor = VtRecorderIPC::Communicator::create();

        auto run = launch(editorArguments(screenArea()));
        if (row.prepared)
            m_editor->prepare();
        EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
        Lines const lines = run->lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "No free space - true to abort loop"), lines.end())
            << describe(*run);
        EXPECT_FALSE(fs::exists(bundle()));
        std::optional<ErrorFileContent> const error = errorFile();
        ASSERT_TRUE(error) << describe(*run);
        EXPECT_EQ(*error,
                  (ErrorFileContent{1, "Unable to Record",
                                    "You do not have enough free disk space to record. Delete some files or "
                                    "choose a new default location to save the recordings in the "
                                    "Preferences dialog."}));
        ::umount(m_recordings.c_str());
    }
}

TEST_F(ProcessRecorderRun, DiskRunningFullWhileRecordingStopsWith31AndKeepsAPlayableMovie) {
    VT_REQUIRE_XVFB();
    VT_REQUIRE_MOUNT_NAMESPACE();
    std::string why;
    ASSERT_TRUE(mountTmpfs(m_recordings.string(), 340ULL << 20, false, &why)) << why;
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);

    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    std::this_thread::sleep_for(2s);
    {
        // Another program takes the space: 300 MiB are no longer free.
        std::ofstream filler(m_recordings / "filler", std::ios::binary);
        std::string const block(1 << 20, 'x');
        for (int i = 0; i < 45; ++i)
            filler << block;
    }
    ASSERT_TRUE(run->waitForLine("No free space - true to recorder stop", 10s)) << describe(*run);
    EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
    EXPECT_EQ(run->statusLines(), (Lines{"%prepared", "%running", "%stopped"}));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    std::optional<ErrorFileContent> const error = errorFile();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error,
              (ErrorFileContent{1, "Veltrano Stopped Recording",
                                "You do not have any remaining disk space. Delete some files or choose a "
                                "new default location to save the recordings in the Preferences dialog."}));
    client.destroyWindow(window);
    ::umount(m_recordings.c_str());
}

TEST_F(ProcessRecorderRun, AnOutputFolderThatCannotHoldTheBundleEndsWith31AndSaysSo) {
    VT_REQUIRE_XVFB();
    struct Row {
        char const* name;
        bool readOnlyMount;
    };
    for (Row const row : {Row{"read-only folder", true}, Row{"a file in its place", false}}) {
        SCOPED_TRACE(row.name);
        if (row.readOnlyMount) {
            VT_REQUIRE_MOUNT_NAMESPACE();
            std::string why;
            ASSERT_TRUE(mountTmpfs(m_recordings.string(), 1ULL << 30, true, &why)) << why;
        } else {
            fs::remove_all(m_recordings);
            std::ofstream(m_recordings) << "not a folder";
        }
        fs::remove(m_tmp->errorFile());
        // A new sender for each recorder, as the editor makes after its clean-up; the old one removes the
        // queue's name when it goes, so it goes first.
        m_editor.reset();
        m_editor = VtRecorderIPC::Communicator::create();
        auto run = launch(editorArguments(screenArea()));
        m_editor->prepare();
        EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
        EXPECT_TRUE(run->statusLines().empty());
        std::optional<ErrorFileContent> const error = errorFile();
        ASSERT_TRUE(error) << describe(*run);
        EXPECT_EQ(*error,
                  (ErrorFileContent{std::nullopt, "Unable to Create Folder",
                                    "Veltrano could not add the recording into the folder specified in the "
                                    "Veltrano Preferences. Please check your permissions for the folder"}));
        if (row.readOnlyMount)
            ::umount(m_recordings.c_str());
    }
}

TEST_F(ProcessRecorderRun, ScreenAndSystemAudioRecordingLeavesExactlyTheBundlesFiles) {
    VT_REQUIRE_XVFB();
    VT_REQUIRE_PULSE();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    Lines recordingArgs = screenArea();
    recordingArgs.push_back("--systemAudio");

    auto run = launch(editorArguments(recordingArgs));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));

    // A user at work: drawing, moving, a Shift-click, while a tone plays into the system output.
    std::vector<float> tone(44100 * 2 * 2);
    for (std::size_t i = 0; i < tone.size() / 2; ++i)
        tone[2 * i] = tone[2 * i + 1] = 0.5f * std::sin(2.0 * M_PI * 660.0 * double(i) / 44100.0);
    std::thread player([&] { PulseServer::shared().play(tone); });
    for (int step = 0; step < 20; ++step) {
        client.moveTo(120 + 10 * step, 150 + 3 * step);
        client.fillRect(window, 8 * step, 10, 8, 8, Rgb{255, uint8_t(10 * step), 0});
        std::this_thread::sleep_for(100ms);
    }
    client.keyDown("Shift_L");
    client.click(1);
    client.keyUp("Shift_L");
    player.join();
    m_editor->pause();
    ASSERT_TRUE(run->waitForLine("%paused"));
    std::this_thread::sleep_for(1s);
    m_editor->resume();
    client.drawPattern(window, 320, 240, 4);
    std::this_thread::sleep_for(2s);
    m_editor->stop();
    m_editor->quit();

    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    EXPECT_EQ(run->statusLines(), (Lines{"%prepared", "%running", "%paused", "%running", "%stopped"}));
    std::set<std::string> files;
    for (fs::directory_entry const& entry : fs::directory_iterator(bundle()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files,
              (std::set<std::string>{"screen.mov", "audiotrack0.mov", "cursorlocation.dat", "frontmost.dat",
                                     "cursoraction.dat", "recordingregion.dat", "dirtyrect.dat",
                                     "slideTitles.dat", "slideTexts.dat", "slideNotes.dat",
                                     "cursorImageData.dat", "screen.bif", "project.xml"}));
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    // The tone reached the system-audio movie.
    EXPECT_GT(audioPeak(bundle() / "audiotrack0.mov"), 0.1f);
    client.destroyWindow(window);
}

TEST_F(ProcessRecorderRun, AKilledRecordersScreenMovieIsRecoveredFromItsIndex) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    m_editor->start();
    ASSERT_TRUE(run->waitForLine("%running"));
    for (int step = 0; step < 50; ++step) {
        client.drawPattern(window, 320, 240, step);
        std::this_thread::sleep_for(100ms);
    }
    ::kill(run->pid(), SIGKILL);
    EXPECT_EQ(run->waitForExit(), 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(bundle() / "screen.bif"));
    ASSERT_TRUE(fs::exists(bundle() / "screen.mov"));
    EXPECT_FALSE(fs::exists(bundle() / "project.xml"));

    fs::path const recovered = m_root / "recovered.mov";
    auto* recovery = new VtRenderLib::QTRecovery(
        (bundle() / "screen.bif").string(), (bundle() / "screen.mov").string(), recovered.string(), nullptr);
    recovery->retain();
    EXPECT_TRUE(recovery->recoverQTMovie());
    recovery->release();
    // About five seconds at 15 frames per second; a frame is written only when something changed.
    EXPECT_GT(videoPackets(recovered), 10);
    client.destroyWindow(window);
}

TEST_F(ProcessRecorderRun, CommandLineModeRecordsAtOnceAndTheHotKeysPauseAndEndIt) {
    VT_REQUIRE_XVFB();
    XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    Lines arguments = editorArguments(screenArea());
    arguments.push_back("-c");
    arguments.push_back("1");

    auto run = launch(arguments);
    ASSERT_TRUE(run->waitForLine("%running")) << describe(*run);
    // Let the hot keys be grabbed.
    std::this_thread::sleep_for(500ms);
    auto press = [&](std::string const& key) {
        client.keyDown("Super_L");
        client.keyDown(key);
        client.keyUp(key);
        client.keyUp("Super_L");
        client.sync();
    };
    press("Left");
    ASSERT_TRUE(run->waitForLine("pause", 5s)) << describe(*run);
    press("Right");
    ASSERT_TRUE(run->waitForLine("unpause", 5s)) << describe(*run);
    client.drawPattern(window, 320, 240, 2);
    std::this_thread::sleep_for(500ms);
    press("Up");

    ASSERT_EQ(run->waitForExit(), 0) << describe(*run);
    // The arrows only print: the recording itself runs on until the end.
    EXPECT_EQ(run->statusLines(), (Lines{"%prepared", "%running", "%stopped"}));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    EXPECT_GT(videoPackets(bundle() / "screen.mov"), 0);
    client.destroyWindow(window);
}

TEST_F(ProcessRecorderRun, DebugAttachSleepDelaysTheRecorderBeforeItServesCommands) {
    auto const start = std::chrono::steady_clock::now();
    auto run = launch({"--debugAttachSleepSeconds=2"});
    m_editor->quit();
    EXPECT_EQ(run->waitForExit(), 0) << describe(*run);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(ProcessRecorderRun, AStopWithNothingRecordedEndsWith31AndTheConversionsWarning) {
    VT_REQUIRE_XVFB();
    auto run = launch(editorArguments(screenArea()));
    m_editor->prepare();
    ASSERT_TRUE(run->waitForLine("%prepared")) << describe(*run);
    // The bundle is converted although nothing was recorded; the conversion says what is missing.
    m_editor->stop();
    m_editor->quit();
    EXPECT_EQ(run->waitForExit(), 31) << describe(*run);
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    std::optional<ErrorFileContent> const error = errorFile();
    ASSERT_TRUE(error) << describe(*run);
    EXPECT_EQ(error->errorCode, std::nullopt);
    EXPECT_EQ(error->localizedError, "Recording Data Missing");
    EXPECT_FALSE(error->localizedRecovery.empty());
    EXPECT_TRUE(error->otherKeys.empty());
}

// The recorder process driver with the real VtRecorder (beside the test program) under a private
// Xvfb and PulseAudio, through the real command channel: the statuses of a whole recording and its
// bundle, a crash mid-recording and the crash reporter it opens, a missing program, a full disk, a
// refused command; and, with a stand-in recorder that never answers (no real recorder can show a
// hung one), the preparation prompt, the pause prompt and the force-quit prompt.
#include "ProcessTestSupport.h"
#include "crashreport/CrashHandOff.h"
#include "crashreport/CrashListener.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/recorder/RecorderCrashObserver.h"
#include "editor/qt/recorder/RecorderDeviceResetter.h"
#include "editor/qt/recorder/SystemAudioDeviceUtil.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "recorderipc/Params.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "vtbase/platform/PrivateTempFolder.h"

#include <QDir>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/mount.h>

using namespace VtEditor;
using VtEditorCocoaTest::AlertAnswerer;
using VtEditorCocoaTest::qtApplication;
using VtEditorCocoaTest::StatusLog;
namespace fs = std::filesystem;
using Statuses = std::vector<int>;

namespace {

// One name serves as the recorder's "-n" argument, the end of its recovery path, the folder that
// bundle() looks in and the text expected in the logged end of a recording, so these stay in step.
constexpr char const* kBundleName = "Recording 12-19-26.vlrec";

// A file that cannot be opened gives an empty string and no exception, so a missing file shows up
// as a failed comparison in the calling test.
std::string readAll(fs::path const& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Gives each test its own folder, home and command channel and a newly made RecorderProcess. A
// test makes its StatusLog after SetUp, because the log attaches to the instance that exists at
// that moment, and before launch(), because the first status is reported during the launch. The
// log is a local of the test body, so it has detached again by the time TearDown drops the
// instance.
class RecorderProcessRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string const name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = KryCaptureTest::freshTestFolder("editor-recorder-" + name);
        m_recordings = m_root / "Recordings";
        fs::create_directories(m_recordings);
        // Before anything reads them: the defaults, the crash logs and the recorder's own files.
        ::setenv("HOME", (m_root / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root / "home" / ".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
        // The channel is made private before the first instance() call of the test, so the driver
        // meets this test's queues and not those of another run.
        VtRecorderTest::privateCommandChannel();
        qtApplication();
        // Tests in one program share the singleton, so one left by an earlier test is dropped
        // here; the empty path then puts back the default place of the recorder program.
        RecorderProcess::cleanup();
        RecorderProcess::setVtrecorderPath({});
    }
    // A failed ASSERT leaves the test body early and may leave a recorder running, so it is killed
    // here. The check for 0 matters: kill() with process id 0 would signal the test program's
    // whole process group.
    void TearDown() override {
        if (RecorderProcess::instance()->processId() != 0)
            ::kill(pid_t(RecorderProcess::instance()->processId()), SIGKILL);
        RecorderProcess::cleanup();
        RecorderProcess::setVtrecorderPath({});
    }

    fs::path dataHome() const { return m_root / "home" / ".local" / "share"; }
    fs::path bundle() const { return m_recordings / kBundleName; }

    // The application shell's argument list for a recording of an area of the screen.
    QStringList arguments(QStringList const& recordingArgs) const {
        QStringList list = recordingArgs;
        QString const folder = QString::fromStdString(m_recordings.string());
        // "+" binds tighter than "<<", so the folder and the name are each glued to their option
        // as one argument. With an empty recordingArgs the list is just "-f<folder>", "-b",
        // "-nRecording 12-19-26.vlrec" and the recovery path.
        list << "-f" + folder << "-b" << QString("-n") + kBundleName;
        if (recordingArgs.contains("--screen"))
            list << "-F15"
                 << "--KRY2"
                 << "-K90"
                 << "-M1048576";
        // The same path as bundle(), spelled as the recorder's argument.
        list << "--recoveryDirectoryPath=" + folder + "/" + kBundleName;
        return list;
    }
    // The area matches the 320 by 240 window that the whole-recording test opens at 100, 100, so
    // that window's drawing fills the picture.
    static QStringList screenArea() { return {"--screen", "-x100", "-y100", "-w320", "-h240"}; }

    // A stand-in "VtRecorder" that prints the given lines and then never answers; started from a
    // folder of its own.
    void standInRecorder(std::string const& lines) {
        fs::path const folder = m_root / "stand-in";
        fs::create_directories(folder);
        std::ofstream script(folder / "VtRecorder");
        // The lines become the format string of the shell's printf inside single quotes: a percent
        // sign must be doubled, and a single quote would end the string. "%%prepared\\n" in C++
        // thus reaches the driver as "%prepared" and a line break. With exec the sleep takes over
        // the shell's process id, so a kill of the recorder's process ends the sleep too and
        // leaves no orphan.
        script << "#!/bin/sh\nprintf '" << lines << "'\nexec sleep 120\n";
        // Closed before the launch: the text must be flushed, and Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        fs::permissions(folder / "VtRecorder", fs::perms::owner_all);
        // The driver is given the folder, not the program; it looks for "VtRecorder" inside it.
        RecorderProcess::setVtrecorderPath(QString::fromStdString(folder.string()));
    }

    fs::path m_root;
    fs::path m_recordings;
};

#define VT_REQUIRE_SERVERS()                                                                                 \
    VT_REQUIRE_PULSE();                                                                                      \
    VT_REQUIRE_XVFB()

TEST(RecorderProcessRules, BeforeAnyLaunchTheStatusIsFinished) {
    // These rule tests do not use the fixture, so this one makes the channel private and drops the
    // old instance itself.
    VtRecorderTest::privateCommandChannel();
    RecorderProcess::cleanup();
    EXPECT_EQ(RecorderProcess::instance()->status(), RecorderProcess::Finished);
    // The number is pinned because the other tests compare whole lists of plain integers. As they
    // use them: 0 after the launch, 1 prepared, 2 recording, 3 pausing, 4 paused, 5 stopping or
    // cancelling, 6 aborted, 7 error, 8 finished, 9 crashed.
    EXPECT_EQ(int(RecorderProcess::Finished), 8);
    EXPECT_FALSE(RecorderProcess::errorDictionary());
    RecorderProcess::cleanup();
}

// The same number means different things by how the process ended: exit code 31 is an Error, while
// signal 31 is a crash. The way of ending therefore has to be looked at before the code.
TEST(RecorderProcessRules, AnEndIsClassifiedByHowTheProcessEndedAndNeverReadsASignalAsACode) {
    using P = RecorderProcess;
    struct Case {
        QProcess::ExitStatus how;
        // The exit code after a NormalExit, the signal number after a CrashExit.
        int code;
        bool quitWhilePreparing;
        P::Status status;
    };
    for (Case const& c : {
             // The flag for quitting during preparation turns exit code 1 from Crashed into
             // Aborted, yet leaves exit code 0 as Finished: a recorder that ended well is reported
             // so even if the user had chosen to quit.
             Case{QProcess::NormalExit, 0, false, P::Finished},
             Case{QProcess::NormalExit, 30, false, P::Aborted},
             Case{QProcess::NormalExit, 127, false, P::Aborted},
             Case{QProcess::NormalExit, 158, false, P::Aborted},
             Case{QProcess::NormalExit, 31, false, P::Error},
             Case{QProcess::NormalExit, 1, false, P::Crashed},
             Case{QProcess::NormalExit, 1, true, P::Aborted},
             Case{QProcess::NormalExit, 0, true, P::Finished},
             // Killed by SIGSYS (31) or SIGTERM: a crash, unless the user chose to quit.
             Case{QProcess::CrashExit, SIGSYS, false, P::Crashed},
             Case{QProcess::CrashExit, SIGTERM, false, P::Crashed},
             Case{QProcess::CrashExit, SIGTERM, true, P::Aborted},
         }) {
        EXPECT_EQ(P::statusForEnd(c.how, c.code, c.quitWhilePreparing), c.status)
            << (c.how == QProcess::NormalExit ? "exit " : "signal ") << c.code << " flag "
            << c.quitWhilePreparing;
    }
}

TEST(RecorderProcessRules, TheDebugAttachSleepLengthensThePreparationWait) {
    // A folder of its own, set before the defaults are used here, keeps the setting out of the
    // user's real configuration.
    fs::path const config = KryCaptureTest::freshTestFolder("editor-recorder-defaults");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    qtApplication();
    UserDefaults& defaults = UserDefaults::standard();
    // Removed first so that the plain wait of 10 seconds is measured, whatever an earlier test
    // left behind.
    defaults.removeObject("debugAttachSleepSeconds");
    EXPECT_EQ(RecorderProcess::preparedTimeoutSeconds(), 10.0);
    defaults.setObject("debugAttachSleepSeconds", 3);
    // A setting of 3 adds 3 * 1000 seconds to the usual 10, which gives 3010.
    EXPECT_EQ(RecorderProcess::preparedTimeoutSeconds(), 3010.0);
    // The standard defaults are shared by the whole program; a value left here would stretch the
    // preparation wait of later tests.
    defaults.removeObject("debugAttachSleepSeconds");
}

TEST_F(RecorderProcessRun, AWholeRecordingReportsEveryStatusAndLeavesItsBundle) {
    VT_REQUIRE_SERVERS();
    KryCaptureTest::XTestClient client;
    unsigned long const window = client.createWindow(100, 100, 320, 240);
    client.drawPattern(window, 320, 240, 1);
    StatusLog log;
    RecorderProcess* recorder = RecorderProcess::instance();
    QStringList recordingArgs = screenArea();
    recordingArgs << "--systemAudio";
    recorder->launch(arguments(recordingArgs));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared)) << ::testing::PrintToString(log.statuses);
    recorder->start();
    // Paused once the first picture is in the movie: a loaded machine may take more than a second.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // For a file that does not exist yet, file_size() returns the largest value of its
            // type, which is above 0. The error code is what makes the condition false then, and
            // it is read after the call has set it.
            std::error_code error;
            return fs::file_size(bundle() / "screen.mov", error) > 0 && !error;
        },
        30000));
    recorder->pause();
    // Pausing is reported by pause() itself, before any answer from the recorder; Paused has to be
    // waited for.
    EXPECT_EQ(recorder->status(), RecorderProcess::Pausing);
    ASSERT_TRUE(log.waitFor(RecorderProcess::Paused));
    // A second pause while paused does nothing.
    recorder->pause();
    recorder->unpause();
    // A changed pattern gives the recorder a new picture to take after the pause.
    client.drawPattern(window, 320, 240, 2);
    QTest::qWait(1000);
    recorder->stop();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Finished)) << ::testing::PrintToString(log.statuses);
    // Launch 0, prepared 1, start 2, pause 3, paused 4, unpause back to 2, stop 5, finished 8. The
    // pause() made while already paused would show up here as a second 3.
    EXPECT_EQ(log.statuses, (Statuses{0, 1, 2, 3, 4, 2, 5, 8}));
    EXPECT_TRUE(fs::exists(bundle() / "screen.mov"));
    EXPECT_TRUE(fs::exists(bundle() / "audiotrack0.mov"));
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
    EXPECT_FALSE(RecorderProcess::errorDictionary());
    client.destroyWindow(window);
}

// The video packets of a movie as (time, duration) in its time base, and that time base.
std::vector<std::pair<long long, long long>> videoPackets(fs::path const& movie, std::string* timeBase) {
    // Stays empty when either ffprobe run fails; the second run is skipped if the first one
    // failed. The packets keep ffprobe's order and are not sorted by time.
    std::vector<std::pair<long long, long long>> packets;
    std::string output;
    if (KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                    "stream=time_base", "-of", "csv=p=0", movie.string()},
                                   {}, timeBase) != 0 ||
        KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                    "packet=pts,duration", "-of", "csv=p=0", movie.string()},
                                   {}, &output) != 0)
        return packets;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        long long time = 0, duration = 0;
        // A line without two numbers, such as one where ffprobe prints "N/A", is dropped.
        if (std::sscanf(line.c_str(), "%lld,%lld", &time, &duration) == 2)
            packets.emplace_back(time, duration);
    }
    return packets;
}

// Where the last picture of a movie's video ends, in seconds; -1 when it has none.
double videoSeconds(fs::path const& movie) {
    std::string timeBase;
    auto const packets = videoPackets(movie, &timeBase);
    // The time base is a fraction of a second: with 1/30000, a last packet at 89000 that lasts
    // 1000 ends at 90000, which is 3.0 seconds.
    long long units = 0;
    long long perSecond = 0;
    if (packets.empty() || std::sscanf(timeBase.c_str(), "%lld/%lld", &units, &perSecond) != 2 ||
        perSecond <= 0)
        return -1.0;
    // The largest end over all packets, since the last packet in the file need not be the last one
    // shown.
    long long end = 0;
    for (auto const& [time, duration] : packets)
        end = std::max(end, time + duration);
    return double(end) * double(units) / double(perSecond);
}

// The largest sample of a movie's sound as mono float; -1 when it has none.
float audioPeak(fs::path const& movie) {
    // ffmpeg mixes the sound down to one channel and writes bare 32-bit little-endian floats to
    // its standard output, which are collected here as bytes.
    std::string samples;
    if (KryCaptureTest::runProgram(
            {"ffmpeg", "-v", "error", "-i", movie.string(), "-vn", "-ac", "1", "-f", "f32le", "-"}, {},
            &samples) != 0 ||
        samples.size() < sizeof(float))
        return -1.0f;
    float peak = 0.0f;
    // Steps over whole samples; leftover bytes at the end are ignored.
    for (std::size_t at = 0; at + sizeof(float) <= samples.size(); at += sizeof(float)) {
        float sample = 0.0f;
        // Copied out because the string's bytes are not float objects and need not be aligned for
        // one.
        std::memcpy(&sample, samples.data() + at, sizeof sample);
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

TEST_F(RecorderProcessRun, ATestCameraAndTheMicrophoneRecordThirtyFramesASecondAndTheSineIntoTheCameraMovie) {
    VT_REQUIRE_SERVERS();
    ::setenv("VT_TEST_CAMERAS", "Test Camera=testsrc2=size=640x480:rate=30", 1);
    StatusLog log;
    RecorderProcess* recorder = RecorderProcess::instance();
    QStringList recordingArgs = screenArea();
    // The space in the camera's name needs no quoting: each list entry reaches the recorder as one
    // argument.
    recordingArgs << "-vTest Camera"
                  << "-W640"
                  << "-apulse";
    recorder->launch(arguments(recordingArgs));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared)) << ::testing::PrintToString(log.statuses);
    // Taken before start(), so the measured span also holds the time the command needs to arrive.
    auto const started = std::chrono::steady_clock::now();
    recorder->start();
    QTest::qWait(3000);
    recorder->stop();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Finished)) << ::testing::PrintToString(log.statuses);
    // The movie cannot be longer than from the start command to the recorder's end, however late a
    // starved machine lets the recorder see the stop command.
    double const recordedAtMost =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ::unsetenv("VT_TEST_CAMERAS");
    fs::path const movie = bundle() / "camera.mov";
    ASSERT_TRUE(fs::exists(movie));
    std::string timeBase;
    auto const packets = videoPackets(movie, &timeBase);
    // ffprobe's line break is still at the end of the text and is cut off for the comparison.
    ASSERT_EQ(timeBase.substr(0, timeBase.find_first_of("\r\n")), "1/30000");
    // Two seconds' worth at 30 pictures a second, out of a wait of three, which leaves room for a
    // slow start.
    ASSERT_GE(packets.size(), 60u);
    long long expected = 0;
    // The first packet must start at 0 and each later one exactly where the one before it ended,
    // so a gap or an overlap fails. In units of 1/30000 second one picture lasts 1000; a multiple,
    // such as 2000 for a picture held twice as long, is accepted.
    for (auto const& [time, duration] : packets) {
        EXPECT_EQ(time, expected);
        EXPECT_EQ(duration % 1000, 0) << duration;
        expected = time + duration;
    }
    // However late a loaded machine lets the recorder see the start command, the camera's pictures
    // last as long as the screen's, which the recorder starts and stops with them.
    double const screenSeconds = videoSeconds(bundle() / "screen.mov");
    ASSERT_GT(screenSeconds, 2.0);
    // The tolerance of 0.1 second is three pictures at this rate.
    EXPECT_GE(double(expected) / 30000.0, screenSeconds - 0.1);
    EXPECT_LE(double(expected) / 30000.0, recordedAtMost + 0.1);
    // Silence stays below this, and so does the -1 that audioPeak() gives for a movie without
    // sound.
    EXPECT_GT(audioPeak(movie), 0.1f);
    EXPECT_TRUE(fs::exists(bundle() / "project.xml"));
}

TEST_F(RecorderProcessRun, ACameraThatCannotOpenAsksAfterTenSecondsAndQuitRecorderEndsAsAborted) {
    VT_REQUIRE_SERVERS();
    // A camera the system lists whose pictures cannot be had.
    ::setenv("VT_TEST_CAMERAS", "Broken Camera=nosuchsource", 1);
    StatusLog log;
    // In place before the launch, because the prompt is modal: the test can go on only once the
    // answerer's timer has clicked a button.
    AlertAnswerer answerer("Quit Recorder");
    QStringList recordingArgs = screenArea();
    recordingArgs << "-vBroken Camera";
    RecorderProcess::instance()->launch(arguments(recordingArgs));
    // The limit has to hold the ten seconds before the prompt as well as the recorder's end.
    ASSERT_TRUE(log.waitFor(RecorderProcess::Aborted, 40000)) << ::testing::PrintToString(log.statuses);
    ::unsetenv("VT_TEST_CAMERAS");
    // No 1 in between: the recorder did not report itself prepared.
    EXPECT_EQ(log.statuses, (Statuses{0, 6}));
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].message, "Waiting for device initialization");
}

TEST_F(RecorderProcessRun, ACrashMidRecordingOpensTheReporterOnTheRecordersOwnCrashLogAndRestoresTheOutput) {
    VT_REQUIRE_SERVERS();
    auto& pulse = KryCaptureTest::PulseServer::shared();
    std::string module;
    ASSERT_TRUE(pulse.pactl(
        {"load-module", "module-null-sink", "sink_name=other", "sink_properties=device.description=Other"},
        &module));
    // pactl prints the new module's index with a line break; the bare index is needed to unload it
    // at the end.
    module = module.substr(0, module.find_first_of("\r\n"));
    // Set before the launch, since the output in use at that time is the one expected back after
    // the crash.
    ASSERT_TRUE(pulse.pactl({"set-default-sink", "nullsink"}));
    fs::path const record = m_root / "stand-in.txt";
    ::setenv("VT_CRASH_REPORTER", VT_STAND_IN_REPORTER, 1);
    ::setenv("VT_STAND_IN_RECORD", record.c_str(), 1);

    RecorderProcess* recorder = RecorderProcess::instance();
    RecorderCrashObserver crashObserver("Veltrano", "Veltrano");
    recorder->attach(&crashObserver);
    RecorderDeviceResetter resetter(recorder);
    StatusLog log;
    AlertAnswerer answerer("Close");
    recorder->launch(arguments(screenArea()));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
    recorder->start();
    QTest::qWait(500);
    // The user's output changes while the recording runs; the crash puts the one of the launch back.
    ASSERT_TRUE(pulse.pactl({"set-default-sink", "other"}));
    // Kept now because the crash log is checked against it after the process has gone.
    pid_t const pid = pid_t(recorder->processId());
    // Taken before the signal, so the search for the crash log starts from a moment that is not
    // later than the crash.
    auto const crashed = VtCrashReport::CrashListener::Clock::now();
    ::kill(pid, SIGSEGV);
    ASSERT_TRUE(log.waitFor(RecorderProcess::Crashed)) << ::testing::PrintToString(log.statuses);
    // This observer was attached by hand and is a local, so it must also be detached by hand;
    // StatusLog does so itself.
    recorder->detach(&crashObserver);
    EXPECT_EQ(log.statuses, (Statuses{0, 1, 2, 9}));
    EXPECT_EQ(SystemAudioDeviceUtil::sinkName(SystemAudioDeviceUtil::getDefaultOutputDevice()), "nullsink");

    fs::path const handOff = VtBase::platform::PrivateTempFolder::userFolder() + "/kryCrashInfo.plist";
    // The reporter is a process of its own and may write its record some time after Crashed has
    // been reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, 10000));
    EXPECT_EQ(readAll(record), handOff.string() + "\n" + readAll(handOff));
    std::string failure;
    std::optional<VtCrashReport::CrashHandOff> const handed =
        VtCrashReport::CrashHandOff::read(handOff, &failure);
    ASSERT_TRUE(handed) << failure;
    EXPECT_EQ(handed->appName, "Veltrano - Recorder");
    EXPECT_EQ(handed->appLookupKey, "VtRecorder");
    EXPECT_EQ(handed->appIDForRedirects, "vidazeviraz");
    std::optional<std::string> const found = VtCrashReport::CrashListener::findCrashFile(
        (dataHome() / "Veltrano" / "CrashLogs").string(), handed->appLookupKey, crashed);
    ASSERT_TRUE(found);
    std::string const crashLog = readAll(*found);
    // rfind() with position 0 can match only at the very start of the log.
    EXPECT_EQ(crashLog.rfind("Process: VtRecorder\n", 0), 0u) << crashLog;
    // The line break belongs to the search text: without it, process 123 would also be found in
    // "PID: 1234".
    EXPECT_NE(crashLog.find("PID: " + std::to_string(pid) + "\n"), std::string::npos) << crashLog;
    // The sound server is shared with other tests, so the default output is set back before the
    // extra one is unloaded.
    pulse.pactl({"set-default-sink", "nullsink"});
    pulse.pactl({"unload-module", module});
    ::unsetenv("VT_CRASH_REPORTER");
}

// The editor's command channel is its own: its names end in a suffix that holds the editor's
// process, which its recorder is handed; and how each recorder ended (a signal, an exit status) is
// logged with the recording's name.
TEST_F(RecorderProcessRun, TheChannelIsTheEditorsOwnAndEveryEndIsLoggedWithTheRecordingsName) {
    fs::path const heard = m_root / "suffix.txt";
    fs::path const folder = m_root / "stand-in";
    fs::create_directories(folder);
    {
        // The script writes the suffix it was handed before it prints "%prepared", so the file is
        // complete once the driver reports Prepared. With "exit" as its first argument it then
        // ends with code 30, otherwise it sleeps until killed.
        std::ofstream script(folder / "VtRecorder");
        script << "#!/bin/sh\nprintf '%s' \"$VT_RECORDER_CHANNEL_SUFFIX\" > '" << heard.string()
               << "'\nprintf '%%prepared\\n'\n[ \"$1\" = exit ] && exit 30\nexec sleep 120\n";
    }
    fs::permissions(folder / "VtRecorder", fs::perms::owner_all);
    RecorderProcess::setVtrecorderPath(QString::fromStdString(folder.string()));

    RecorderProcess* recorder = RecorderProcess::instance();
    std::string const queue = VtRecorderIPC::Params::toRecorderQueueName();
    std::string const own = "_" + std::to_string(::getpid());
    EXPECT_EQ(queue.substr(queue.size() - own.size()), own) << queue;

    StatusLog log;
    ::testing::internal::CaptureStderr();
    recorder->launch(arguments({}));
    // The results are kept and asserted after the capture has ended; an ASSERT in between would
    // leave the test with stderr still captured.
    bool const prepared = log.waitFor(RecorderProcess::Prepared);
    ::kill(pid_t(recorder->processId()), SIGKILL);
    bool const crashed = log.waitFor(RecorderProcess::Crashed);
    std::string const killed = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(prepared && crashed) << ::testing::PrintToString(log.statuses);
    std::string const suffix = readAll(heard);
    // The recorder can find the editor's queue only if the suffix it heard is the one the queue's
    // name ends in.
    EXPECT_EQ(queue.substr(queue.size() - suffix.size()), suffix) << "the recorder heard " << suffix;
    EXPECT_NE(killed.find(std::string("The recorder of the recording \"") + kBundleName +
                          "\" was ended by signal 9"),
              std::string::npos)
        << killed;

    ::testing::internal::CaptureStderr();
    // The same instance is launched again after a crash. waitFor() looks at the latest status, so
    // the Crashed from the first run cannot be taken for this end.
    recorder->launch(QStringList{"exit"} + arguments({}));
    EXPECT_TRUE(log.waitFor(RecorderProcess::Aborted)) << ::testing::PrintToString(log.statuses);
    std::string const exited = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(exited.find(std::string("The recorder of the recording \"") + kBundleName +
                          "\" ended with exit status 30"),
              std::string::npos)
        << exited;
}

// The user cancels while the recorder is still preparing: the recorder's "%prepared", which comes
// after the cancel, is not taken for a recorder ready to start, and the recording ends as aborted
// with nothing of it left.
TEST_F(RecorderProcessRun, ACancelBeforeTheRecorderIsPreparedEndsAsAbortedWithoutItsPreparation) {
    VT_REQUIRE_SERVERS();
    StatusLog log;
    RecorderProcess* recorder = RecorderProcess::instance();
    recorder->launch(arguments(screenArea()));
    // Called straight after launch(), with no event loop run by the test in between, so the cancel
    // comes ahead of the recorder's "%prepared".
    recorder->abort();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Aborted, 30000)) << ::testing::PrintToString(log.statuses);
    // The missing 1 is the point: the late "%prepared" was not reported as a status.
    EXPECT_EQ(log.statuses, (Statuses{0, 5, 6}));
    EXPECT_FALSE(fs::exists(bundle()));
}

TEST_F(RecorderProcessRun, ACameraTheSystemDoesNotHaveEndsAsAnError) {
    VT_REQUIRE_SERVERS();
    StatusLog log;
    QStringList recordingArgs = screenArea();
    recordingArgs << "-vNo Such Camera";
    RecorderProcess::instance()->launch(arguments(recordingArgs));
    // Unlike the camera that is listed but cannot be opened, an unknown one ends by itself as an
    // Error, with no prompt to answer.
    ASSERT_TRUE(log.waitFor(RecorderProcess::Error)) << ::testing::PrintToString(log.statuses);
}

TEST_F(RecorderProcessRun, AMissingRecorderProgramEndsAsAnErrorThatNamesItsPath) {
    fs::path const empty = m_root / "no-recorder";
    fs::create_directories(empty);
    RecorderProcess::setVtrecorderPath(QString::fromStdString(empty.string()));
    StatusLog log;
    RecorderProcess::instance()->launch(arguments(screenArea()));
    // Checked without waiting: a program that cannot be started is reported before launch()
    // returns, and as a single 7 with no 0 ahead of it.
    EXPECT_EQ(log.statuses, (Statuses{7}));
    std::optional<QVariantMap> const error = RecorderProcess::errorDictionary();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->value("localizedError").toString(), "Unable to Start the Recorder");
    EXPECT_TRUE(error->value("localizedRecovery")
                    .toString()
                    .contains(QString::fromStdString((empty / "VtRecorder").string())))
        << error->value("localizedRecovery").toString().toStdString();
}

TEST_F(RecorderProcessRun, AFullRecordingsFolderEndsAsAnErrorWithTheRecordersErrorFile) {
    VT_REQUIRE_MOUNT_NAMESPACE();
    VT_REQUIRE_SERVERS();
    std::string why;
    // 200 << 20 is 209,715,200 bytes, or 200 MiB. The test writes nothing into it: the small size
    // of the file system alone makes the recorder give up.
    ASSERT_TRUE(VtRecorderTest::mountTmpfs(m_recordings.string(), 200ULL << 20, false, &why)) << why;
    // An error file left from before is not taken for this recorder's.
    fs::path const errorFile =
        RecorderProcess::recorderTemporaryFolder().toStdString() + "/recorderError.txt";
    // The temporary stream is closed at the end of this statement, so the stale text is on disk
    // before the launch.
    std::ofstream(errorFile) << "stale";
    StatusLog log;
    RecorderProcess::instance()->launch(arguments(screenArea()));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Error)) << ::testing::PrintToString(log.statuses);
    std::optional<QVariantMap> const error = RecorderProcess::errorDictionary();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->value("localizedError").toString(), "Unable to Record");
    EXPECT_EQ(error->value("errorCode").toLongLong(), 1);
    // The driver removes the file once it has taken the error from it, so it cannot be read again
    // for a later recording.
    EXPECT_FALSE(fs::exists(errorFile));
    ::umount(m_recordings.c_str());
}

TEST_F(RecorderProcessRun, ACommandTheChannelRefusesIsShownAndChangesNoStatus) {
    StatusLog log;
    RecorderProcess* recorder = RecorderProcess::instance();
    // A full queue makes a send wait for this long; 100 ms keeps the two refused commands short.
    recorder->setCommandTimeoutMs(100);
    AlertAnswerer answerer("Close");
    // Nobody reads the queue: it holds four commands.
    for (int i = 0; i < 4; ++i)
        recorder->start();
    // No recorder was launched, so this shows that the status follows from the command being
    // accepted by the queue, not from an answer.
    EXPECT_EQ(log.statuses, (Statuses{2, 2, 2, 2}));
    EXPECT_TRUE(answerer.seen().empty());
    recorder->pause();
    recorder->start();
    // The fifth and sixth commands are refused: neither a 3 nor another 2 is added, and each gives
    // one alert naming its command.
    EXPECT_EQ(log.statuses, (Statuses{2, 2, 2, 2}));
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[0].message, "Recorder Communication Error");
    EXPECT_TRUE(answerer.seen()[0].informative.contains("communicator::pause timeout"));
    EXPECT_TRUE(answerer.seen()[1].informative.contains("communicator::start timeout"));
}

TEST_F(RecorderProcessRun, ALatePreparationAsksAndQuitRecorderEndsTheRecorderAsAborted) {
    // A line that is not "%prepared" does not count as preparation, so the wait runs out.
    standInRecorder("starting\\n");
    StatusLog log;
    AlertAnswerer answerer("Quit Recorder");
    RecorderProcess::instance()->launch(arguments(screenArea()));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Aborted, 30000)) << ::testing::PrintToString(log.statuses);
    // Quitting kills the process, yet the end counts as Aborted, as in the table of ends where the
    // quit flag is set.
    EXPECT_EQ(log.statuses, (Statuses{0, 6}));
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].message, "Waiting for device initialization");
    EXPECT_EQ(answerer.seen()[0].informative,
              "The device is taking longer than expected to initialize. Check your device.");
    EXPECT_EQ(answerer.seen()[0].buttons, (QStringList{"Quit Recorder", "Continue Waiting"}));
}

TEST_F(RecorderProcessRun, ALatePauseAsksAndTerminatingEndsTheRecorderAsCrashed) {
    standInRecorder("%%prepared\\n");
    StatusLog log;
    AlertAnswerer answerer("Terminate Recorder");
    RecorderProcess* recorder = RecorderProcess::instance();
    recorder->launch(arguments(screenArea()));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
    recorder->start();
    recorder->pause();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Crashed, 30000)) << ::testing::PrintToString(log.statuses);
    // Ending the recorder from this prompt gives 9 and not 6: the recording had already begun, so
    // it is not a quit during preparation.
    EXPECT_EQ(log.statuses, (Statuses{0, 1, 2, 3, 9}));
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].message, "Recorder Communication Timeout");
    EXPECT_EQ(answerer.seen()[0].informative, "The recorder is not responding.");
}

TEST_F(RecorderProcessRun, StopTwiceWithinTwoSecondsSendsOnceAndAfterThatAsksToForceQuit) {
    standInRecorder("%%prepared\\n");
    StatusLog log;
    AlertAnswerer answerer("Force Quit");
    RecorderProcess* recorder = RecorderProcess::instance();
    recorder->launch(arguments(screenArea()));
    ASSERT_TRUE(log.waitFor(RecorderProcess::Prepared));
    recorder->start();
    recorder->stop();
    // Within two seconds of the first stop() this one is ignored: the list below holds a single 5
    // and no alert appears.
    recorder->stop();
    QTest::qWait(200);
    EXPECT_EQ(log.statuses, (Statuses{0, 1, 2, 5}));
    EXPECT_TRUE(answerer.seen().empty());
    // Together with the 200 ms above, at least 2.2 seconds have passed since the first stop(), so
    // the next one falls outside the two seconds.
    QTest::qWait(2000);
    recorder->stop();
    ASSERT_TRUE(log.waitFor(RecorderProcess::Crashed)) << ::testing::PrintToString(log.statuses);
    // Force Quit adds just the 9; the third stop() does not report a second 5.
    EXPECT_EQ(log.statuses, (Statuses{0, 1, 2, 5, 9}));
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].message, "Recorder is not responding");
    EXPECT_EQ(answerer.seen()[0].buttons, (QStringList{"Force Quit", "Continue Waiting"}));
}

} // namespace

// A crash of the editor program: Veltrano, started on a private X server, is sent SIGSEGV. It must end
// by that signal after leaving its crash log and a complete hand-off, and must have started the
// reporter (here a stand-in that records what it was given) on that hand-off.
#include "ProgramScreen.h"
#include "crashreport/CrashHandOff.h"
#include "crashreport/CrashListener.h"
#include "fixtures/MediaFixtures.h"
#include "support/XvfbServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a caller sees a failed comparison and
// no error.
std::string readAll(fs::path const& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Polls every 50 ms and asks the condition once more after the loop. A condition that has just
// come true is therefore called again and must still answer true.
bool waitUntil(auto const& condition, std::chrono::seconds limit) {
    auto const until = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return condition();
}

TEST(VeltranoCrashTest, ASegmentationFaultLeavesTheLogAndTheHandOffAndStartsTheReporter) {
    VT_REQUIRE_XVFB();
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const home = scratch.path() / "home";
    fs::path const run = ProgramScreen::privateRuntimeFolder(scratch.path());
    fs::path const record = scratch.path() / "stand-in.txt";
    // Has to match the XDG_DATA_HOME given to the child below, since the wait for start-up and the
    // search for the log both look here.
    fs::path const logs = home / ".local" / "share" / "Veltrano" / "CrashLogs";
    pid_t const editor = ::fork();
    if (editor == 0) {
        ::setenv("DISPLAY", KryCaptureTest::XvfbServer::shared().display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        ::setenv("TMPDIR", scratch.path().c_str(), 1);
        ::setenv("VT_CRASH_REPORTER", VT_STAND_IN_REPORTER, 1);
        ::setenv("VT_STAND_IN_RECORD", record.c_str(), 1);
        ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
        ::execl(VT_VELTRANO_PATH, VT_VELTRANO_PATH, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // A failed fork gives -1, and kill with -1 signals every process the user may signal, so this
    // check must come before any kill.
    ASSERT_GT(editor, 0);
    // Crash catching is on once start-up has made the crash-log folder.
    bool const started = waitUntil([&] { return fs::is_directory(logs); }, std::chrono::seconds(60));
    // The assertion below leaves the test at once, so an editor that never got ready is ended
    // first.
    if (!started)
        ::kill(editor, SIGKILL);
    ASSERT_TRUE(started) << "the editor did not start its crash catching";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(editor, SIGSEGV);
    int status = 0;
    bool reaped = false;
    // waitpid reports the ended child only once; a second call would return -1. Because waitUntil
    // asks again after success, `reaped` keeps the first answer and skips further calls, which
    // also leaves `status` intact.
    waitUntil([&] { return reaped = reaped || ::waitpid(editor, &status, WNOHANG) == editor; },
              std::chrono::seconds(30));
    ASSERT_TRUE(reaped) << "the editor still runs after SIGSEGV";
    // An editor that caught the signal and then exited normally, even with a non-zero status,
    // fails here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    fs::path const handOff = run / "veltrano" / "kryCrashInfo.plist";
    std::string failure;
    std::optional<VtCrashReport::CrashHandOff> const handed =
        VtCrashReport::CrashHandOff::read(handOff, &failure);
    ASSERT_TRUE(handed) << failure;
    EXPECT_EQ(handed->appName, "Veltrano");
    EXPECT_EQ(handed->appLookupKey, "Veltrano");
    EXPECT_EQ(handed->appIDForRedirects, "vidazeviraz");
    EXPECT_FALSE(handed->appVersion.empty());
    ASSERT_TRUE(handed->appIcon);
    // The eight bytes that open every PNG file. A shorter icon gives a shorter substr and fails
    // the comparison without throwing.
    EXPECT_EQ(handed->appIcon->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The reporter is a process of its own and may still be working after the editor has been
    // reaped, hence a wait.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(record); }, std::chrono::seconds(10)));
    // The record holds the hand-off's path, a newline, then the file's exact bytes.
    EXPECT_EQ(readAll(record), handOff.string() + "\n" + readAll(handOff));

    std::optional<std::string> const log = VtCrashReport::CrashListener::findCrashFile(
        logs.string(), "Veltrano", VtCrashReport::CrashListener::Clock::now());
    ASSERT_TRUE(log);
    EXPECT_NE(readAll(*log).find("Signal: SIGSEGV (11)"), std::string::npos) << readAll(*log);
}

} // namespace

// Crash catching in a real process: a child of the test installs it with a responder whose reporter is
// a stand-in program, then is sent a crash signal or crashes by itself. The child must end by that
// signal, leaving its crash log and the hand-off, and the stand-in must have been started on the
// hand-off. An abort is ignored.
#include "crashreport/CrashHandOff.h"
#include "crashreport/CrashListener.h"
#include "crashreport/DefaultCrashResponder.h"
#include "support/Scratch.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readAll(fs::path const& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

enum class Crash { Killed, NullWrite };

class CrashCatchingTest : public ::testing::Test {
protected:
    // Starts a child that installs crash catching and then waits (or crashes by itself); answers its
    // process id once it is ready.
    pid_t startChild(Crash crash) {
        int ready[2];
        if (::pipe(ready) != 0)
            return -1;
        pid_t const child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::setenv("XDG_RUNTIME_DIR", run().c_str(), 1);
            ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1);
            ::setenv("VT_STAND_IN_RECORD", record().c_str(), 1);
            ::setenv("VT_CRASH_REPORTER", VT_STAND_IN_REPORTER, 1);
            std::ofstream(m_scratch.path() / "icon.png") << "icon bytes";
            auto responder = std::make_shared<VtCrashReport::DefaultCrashResponder>(
                "Veltrano - Recorder", (m_scratch.path() / "icon.png").string(), "VtRecorder", "vidazeviraz",
                "2.1.0");
            VtCrashReport::CrashListener::enableCrashCatching(responder);
            char const signal = 'r';
            (void)!::write(ready[1], &signal, 1);
            if (crash == Crash::NullWrite) {
                int volatile* nowhere = nullptr;
                *nowhere = 1;
            }
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char signal = 0;
        (void)!::read(ready[0], &signal, 1);
        ::close(ready[0]);
        return child;
    }

    // How the child ended: the signal that ended it, or 0 when it exited or still ran after 10 s.
    static int endingSignal(pid_t child) {
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child)
                return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    bool waitForRecord() const {
        for (int i = 0; i < 200 && !fs::exists(record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return fs::exists(record());
    }

    fs::path run() const { return m_scratch.path() / "run"; }
    fs::path record() const { return m_scratch.path() / "stand-in.txt"; }
    fs::path handOff() const { return run() / "veltrano" / "kryCrashInfo.plist"; }

    void SetUp() override { fs::create_directories(run()); }

    VtCrashReportTest::Scratch m_scratch;
};

TEST_F(CrashCatchingTest, ACrashWritesTheLogAndTheHandOffStartsTheReporterAndEndsTheProcess) {
    struct Case {
        char const* what;
        Crash crash;
        int signal;
    } const cases[] = {
        {"kill -SEGV", Crash::Killed, SIGSEGV},
        {"kill -BUS", Crash::Killed, SIGBUS},
        {"kill -FPE", Crash::Killed, SIGFPE},
        {"a write through a null pointer", Crash::NullWrite, SIGSEGV},
    };
    for (Case const& c : cases) {
        fs::remove_all(m_scratch.path() / "data");
        fs::remove(record());
        pid_t const child = startChild(c.crash);
        ASSERT_GT(child, 0) << c.what;
        if (c.crash == Crash::Killed)
            ::kill(child, c.signal);
        EXPECT_EQ(endingSignal(child), c.signal) << c.what;

        // The hand-off, complete, and the stand-in started on it.
        std::string failure;
        std::optional<VtCrashReport::CrashHandOff> const handed =
            VtCrashReport::CrashHandOff::read(handOff(), &failure);
        ASSERT_TRUE(handed) << c.what << ": " << failure;
        EXPECT_EQ(handed->appName, "Veltrano - Recorder");
        EXPECT_EQ(handed->appIcon, "icon bytes");
        EXPECT_EQ(handed->appLookupKey, "VtRecorder");
        EXPECT_EQ(handed->appIDForRedirects, "vidazeviraz");
        EXPECT_EQ(handed->appVersion, "2.1.0");
        ASSERT_TRUE(waitForRecord()) << c.what;
        EXPECT_EQ(readAll(record()), handOff().string() + "\n" + readAll(handOff())) << c.what;

        // The crash log, found by the recorder's key.
        std::optional<std::string> const log = VtCrashReport::CrashListener::findCrashFile(
            (m_scratch.path() / "data" / "Veltrano" / "CrashLogs").string(), "VtRecorder",
            VtCrashReport::CrashListener::Clock::now());
        ASSERT_TRUE(log) << c.what;
        std::string const text = readAll(*log);
        EXPECT_NE(text.find("Process: Veltrano - Recorder\n"), std::string::npos) << text;
        EXPECT_NE(text.find("PID: " + std::to_string(child) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("(" + std::to_string(c.signal) + ")"), std::string::npos) << text;
        EXPECT_NE(text.find("Backtrace"), std::string::npos) << text;
    }
}

TEST_F(CrashCatchingTest, AnAbortSignalIsIgnored) {
    pid_t const child = startChild(Crash::Killed);
    ASSERT_GT(child, 0);
    ::kill(child, SIGABRT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended on an abort signal";
    EXPECT_FALSE(fs::exists(handOff()));
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(fs::exists(record()));
}

} // namespace

// A stand-in recorder for the two-process tests. It runs the command loop with
// a control object, wait function and exit condition that log every call to a
// file, so the test on the editor side can check what arrived and in what order.
//
//   FakeRecorder loop <suffix> <log> [wait] [long-wait] [exit=N] [hold-start=<file>] [watch-parent]
//
// With long-wait each wait lasts up to 30 seconds unless the descriptor the loop gives the wait function
// turns readable, and logs "woken" or "timed-out" after its "wait".
//   FakeRecorder boostloop <suffix> <log>
//   FakeRecorder args <out> ...          writes its argv, one per line
//   FakeRecorder exit <status>
//   FakeRecorder signal-probe <inFd> <outFd>
//   (empty argv)                         exits with 42
#include "recorderipc/Boost/EventLoop.h"
#include "recorderipc/EventLoop.h"
#include "recorderipc/EventLoopExitCondition.h"
#include "recorderipc/EventLoopWaitFunction.h"
#include "recorderipc/RecorderControl.h"
#include "recorderipc/internal/ChannelNames.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace VtRecorderIPC;

namespace {

constexpr int kNoArgumentsStatus = 42;

class Log {
public:
    explicit Log(std::string const& path) : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600)) {}
    ~Log() { ::close(m_fd); }
    void line(std::string const& text) const {
        const std::string withNewline = text + "\n";
        (void)!::write(m_fd, withNewline.data(), withNewline.size());
    }

private:
    int m_fd;
};

class LoggingControl : public RecorderControl {
public:
    LoggingControl(Log const& log, std::string holdStartFile)
        : m_log(log), m_holdStartFile(std::move(holdStartFile)) {}

    bool prepare() override { return note("prepare"); }
    bool start() override {
        note("start");
        // Keeps the loop busy so that the test can fill the queue behind it.
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_holdStartFile.empty() && !std::filesystem::exists(m_holdStartFile) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool stop() override { return note("stop"); }
    bool pause() override { return note("pause"); }
    bool resume() override { return note("resume"); }
    bool abort() override { return note("abort"); }

private:
    bool note(char const* name) {
        m_log.line(name);
        return true;
    }

    Log const& m_log;
    std::string m_holdStartFile;
};

class LoggingWait : public EventLoopWaitFunction {
public:
    LoggingWait(Log const& log, EventLoop& loop, bool watchParent, bool longWait)
        : m_log(log), m_loop(loop), m_watchParent(watchParent), m_longWait(longWait), m_parent(::getppid()) {}

    void wakeOn(int descriptor) override { m_wakeDescriptor = descriptor; }

    int execute() override {
        m_log.line("wait");
        if (m_longWait) {
            pollfd wake{m_wakeDescriptor, POLLIN, 0};
            int ready = 0;
            // The signal itself may cut the poll short; what counts is the descriptor.
            while ((ready = ::poll(&wake, 1, 30000)) < 0 && errno == EINTR) {
            }
            m_log.line(ready > 0 ? "woken" : "timed-out");
            return 0;
        }
        if (m_watchParent && !m_parentGone && ::getppid() != m_parent) {
            // What the real recorder does when the editor has gone: ask its own
            // loop to end.
            m_parentGone = true;
            m_log.line("parent-gone");
            m_loop.abortRun();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return 0;
    }

private:
    Log const& m_log;
    EventLoop& m_loop;
    bool m_watchParent;
    bool m_longWait;
    int m_wakeDescriptor = -1;
    pid_t m_parent;
    bool m_parentGone = false;
};

class CountingExit : public EventLoopExitCondition {
public:
    CountingExit(Log const& log, int refusals) : m_log(log), m_refusals(refusals) {}

    bool canExit() override {
        bool const answer = m_refusals <= 0;
        --m_refusals;
        m_log.line(answer ? "canExit:1" : "canExit:0");
        return answer;
    }

private:
    Log const& m_log;
    int m_refusals;
};

int runLoop(int argc, char** argv, bool boostVariant) {
    if (argc < 4) {
        return 2;
    }
    internal::ChannelNames::setSuffixForTesting(argv[2]);
    Log log(argv[3]);
    bool withWait = false;
    bool watchParent = false;
    bool longWait = false;
    int refusals = -1;
    std::string holdStartFile;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "wait") {
            withWait = true;
        } else if (option == "long-wait") {
            withWait = true;
            longWait = true;
        } else if (option == "watch-parent") {
            watchParent = true;
        } else if (option.rfind("exit=", 0) == 0) {
            refusals = std::atoi(option.c_str() + 5);
        } else if (option.rfind("hold-start=", 0) == 0) {
            holdStartFile = option.substr(11);
        }
    }

    LoggingControl control(log, holdStartFile);
    std::unique_ptr<EventLoop> loop = boostVariant
                                          ? std::unique_ptr<EventLoop>(Boost::EventLoop::create(&control))
                                          : EventLoop::create(&control);
    LoggingWait wait(log, *loop, watchParent, longWait);
    CountingExit exitCondition(log, refusals);
    if (withWait) {
        loop->setEventLoopWaitFunction(&wait);
    }
    if (refusals >= 0) {
        loop->setEventLoopExitCondition(&exitCondition);
    }
    log.line("running");
    try {
        loop->run();
    } catch (std::exception const& error) {
        log.line(std::string("run-threw:") + error.what());
        return 3;
    }
    log.line("run-returned");
    return 0;
}

// Answers each byte on `inFd` with '1' when a wake-up signal has arrived since
// the last question and '0' otherwise. The signal stays blocked, so arrivals
// are kept pending rather than handled.
int probeSignals(int inFd, int outFd) {
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, SIGURG);
    sigprocmask(SIG_BLOCK, &wake, nullptr);
    char ready = 'r';
    (void)!::write(outFd, &ready, 1);
    char question = 0;
    while (::read(inFd, &question, 1) == 1) {
        const timespec noWait{0, 0};
        char const answer = sigtimedwait(&wake, nullptr, &noWait) == SIGURG ? '1' : '0';
        (void)!::write(outFd, &answer, 1);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A fake recorder that a broken test left behind must not linger.
    ::alarm(60);
    // Newer Linux kernels hand a program started with an empty argv a single
    // empty argv[0] instead; both mean "no arguments".
    if (argc == 0 || (argc == 1 && argv[0][0] == '\0')) {
        return kNoArgumentsStatus;
    }
    if (argc < 2) {
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "loop" || mode == "boostloop") {
        return runLoop(argc, argv, mode == "boostloop");
    }
    if (mode == "exit" && argc >= 3) {
        return std::atoi(argv[2]);
    }
    if (mode == "args" && argc >= 3) {
        std::ofstream out(argv[2]);
        for (int i = 0; i < argc; ++i) {
            out << argv[i] << '\n';
        }
        return 0;
    }
    if (mode == "signal-probe" && argc >= 4) {
        return probeSignals(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    return 2;
}

#include "recorderipc/CSignals/EventLoop.h"

#include "recorderipc/Communicator.h"
#include "recorderipc/EventLoop.h"
#include "recorderipc/EventLoopExitCondition.h"
#include "recorderipc/EventLoopWaitFunction.h"
#include "recorderipc/RecorderControl.h"
#include "support/ChannelFixture.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <boost/interprocess/permissions.hpp>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace VtRecorderIPC;
using namespace VtRecorderIPCTest;
namespace bip = boost::interprocess;
using Lines = std::vector<std::string>;

namespace {

// The editor's side of a two-process test: a Communicator that has sent
// "pepr" and a fake recorder started through it.
class RecorderSession {
public:
    enum class Prepare { BeforeLaunch, Later };

    RecorderSession(PrivateChannelNames const& names, Lines const& options,
                    Prepare when = Prepare::BeforeLaunch)
        : m_log(tempPath("log")), m_communicator(Communicator::create()) {
        if (when == Prepare::BeforeLaunch) {
            m_communicator->prepare();
        }
        Lines arguments = {fakeRecorderName(), "loop", names.suffix(), m_log};
        arguments.insert(arguments.end(), options.begin(), options.end());
        m_pid = m_communicator->launchRecorder(fakeRecorderDir(), fakeRecorderName(), arguments);
    }

    ~RecorderSession() {
        if (m_pid > 0) {
            waitForExit(m_pid, std::chrono::milliseconds(1));
        }
    }

    Communicator& communicator() { return *m_communicator; }
    std::string const& log() const { return m_log; }
    bool sees(std::string const& line) const { return waitForLine(m_log, line); }
    Lines lines() const { return readLines(m_log); }

    int exitStatus() {
        int const status = waitForExit(m_pid);
        m_pid = 0;
        return status;
    }

private:
    std::string m_log;
    std::unique_ptr<Communicator> m_communicator;
    int m_pid = 0;
};

void sendCode(PrivateChannelNames const& names, std::uint32_t code) {
    sendRaw(names.queueName(), &code, sizeof code);
}

Lines tail(Lines const& lines, std::size_t count) {
    return count >= lines.size() ? lines : Lines(lines.end() - static_cast<long>(count), lines.end());
}

void touch(std::string const& path) {
    std::ofstream(path) << "go";
}

} // namespace

TEST(CSignalsEventLoop, DeliversEveryCommandInOrderAndIgnoresUnknownMessages) {
    PrivateChannelNames names;
    RecorderSession session(names, {"wait", "exit=0"});
    ASSERT_TRUE(session.sees("prepare"));

    Communicator& editor = session.communicator();
    editor.start();
    editor.pause();
    sendCode(names, 0x12345678);
    sendRaw(names.queueName(), "xy", 2);
    editor.resume();
    editor.stop();
    editor.abort();
    editor.quit();

    ASSERT_EQ(session.exitStatus(), 0);
    const Lines lines = session.lines();
    // "pepr" was queued before the loop started: no wait came before it.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "prepare");
    EXPECT_EQ(withoutWaits(lines), (Lines{"running", "prepare", "start", "pause", "resume", "stop", "abort",
                                          "canExit:1", "run-returned"}));
}

TEST(CSignalsEventLoop, RecorderThatOpenedTheQueueBeforePrepareGetsEveryCommand) {
    PrivateChannelNames names;
    // The editor's order: launch, then prepare. The loop has the queue open and
    // is waiting in it before the prepare arrives.
    RecorderSession session(names, {"wait", "exit=0"}, RecorderSession::Prepare::Later);
    ASSERT_TRUE(session.sees("wait"));
    session.communicator().prepare();
    session.communicator().start();
    session.communicator().stop();
    session.communicator().quit();

    ASSERT_EQ(session.exitStatus(), 0);
    EXPECT_EQ(withoutWaits(session.lines()),
              (Lines{"running", "prepare", "start", "stop", "canExit:1", "run-returned"}));
}

TEST(CSignalsEventLoop, WithoutAWaitFunctionTheWakeSignalEndsTheSleep) {
    PrivateChannelNames names;
    RecorderSession session(names, {});
    ASSERT_TRUE(session.sees("prepare"));
    // Give the loop time to fall into its long sleep; only the signal sent
    // after each command can wake it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    session.communicator().start();
    ASSERT_TRUE(session.sees("start"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    session.communicator().quit();

    ASSERT_EQ(session.exitStatus(), 0);
    EXPECT_EQ(session.lines(), (Lines{"running", "prepare", "start", "run-returned"}));
}

// The wait function's wait ends when a command is sent, not when it runs out: each command is taken at
// once. The waits here would last 30 seconds.
TEST(CSignalsEventLoop, EachCommandEndsTheWaitFunctionsWait) {
    PrivateChannelNames names;
    RecorderSession session(names, {"long-wait", "exit=0"});
    ASSERT_TRUE(session.sees("prepare"));
    Communicator& editor = session.communicator();
    ASSERT_TRUE(session.sees("wait"));
    editor.start();
    ASSERT_TRUE(session.sees("start"));
    editor.pause();
    ASSERT_TRUE(session.sees("pause"));
    editor.stop();
    ASSERT_TRUE(session.sees("stop"));
    editor.quit();

    ASSERT_EQ(session.exitStatus(), 0);
    Lines const lines = session.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "timed-out"), 0);
    Lines taken;
    for (std::string const& line : lines)
        if (line != "wait")
            taken.push_back(line);
    EXPECT_EQ(taken, (Lines{"running", "prepare", "woken", "start", "woken", "pause", "woken", "stop",
                            "woken", "canExit:1", "run-returned"}));
}

TEST(CSignalsEventLoop, AfterQuitTheWaitFunctionRunsOnceBetweenRefusals) {
    PrivateChannelNames names;
    RecorderSession session(names, {"wait", "exit=2"});
    ASSERT_TRUE(session.sees("prepare"));
    session.communicator().stop();
    session.communicator().quit();

    ASSERT_EQ(session.exitStatus(), 0);
    // The loop may or may not wait once between "stop" and "quit"; what follows "quit" is fixed.
    const Lines lines = withoutRepeatedWaits(session.lines());
    EXPECT_EQ(tail(lines, 6), (Lines{"canExit:0", "wait", "canExit:0", "wait", "canExit:1", "run-returned"}));
    auto const stop = std::find(lines.begin(), lines.end(), "stop");
    auto const firstCanExit = std::find(lines.begin(), lines.end(), "canExit:0");
    EXPECT_TRUE(stop < firstCanExit);
}

TEST(CSignalsEventLoop, QueuedCommandsNeedNoWaitAndQuitEndsAtOnceWithoutExitCondition) {
    PrivateChannelNames names;
    const std::string go = tempPath("go");
    RecorderSession session(names, {"wait", "hold-start=" + go});
    ASSERT_TRUE(session.sees("prepare"));
    session.communicator().start();
    ASSERT_TRUE(session.sees("start"));
    // Queued while the recorder is busy in start(): taken one after the other.
    session.communicator().stop();
    session.communicator().quit();
    session.communicator().pause();
    touch(go);

    ASSERT_EQ(session.exitStatus(), 0);
    EXPECT_EQ(tail(session.lines(), 3), (Lines{"start", "stop", "run-returned"}));
    // What came after "quit" stays unread.
    EXPECT_EQ(drain(names.queueName()), std::vector<std::uint32_t>{0x70617573});
}

TEST(CSignalsEventLoop, SendTimesOutWhileTheRecorderIsBusyAndTheQueueIsFull) {
    PrivateChannelNames names;
    const std::string go = tempPath("go");
    RecorderSession session(names, {"wait", "exit=0", "hold-start=" + go});
    ASSERT_TRUE(session.sees("prepare"));
    Communicator& editor = session.communicator();
    editor.start();
    ASSERT_TRUE(session.sees("start"));

    editor.setTimeout(100);
    editor.pause();
    editor.resume();
    editor.stop();
    editor.abort();
    try {
        editor.quit();
        ADD_FAILURE() << "a fifth command fitted into the full queue";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "communicator::quit timeout");
    }

    touch(go);
    editor.setTimeout(20000);
    editor.quit();
    ASSERT_EQ(session.exitStatus(), 0);
    EXPECT_EQ(withoutWaits(session.lines()), (Lines{"running", "prepare", "start", "pause", "resume", "stop",
                                                    "abort", "canExit:1", "run-returned"}));
}

TEST(CSignalsEventLoop, AbortRunFromAnotherProcessEndsTheWaitingLoop) {
    PrivateChannelNames names;
    RecorderSession session(names, {"wait", "exit=1"});
    ASSERT_TRUE(session.sees("prepare"));
    ASSERT_TRUE(session.sees("wait"));

    struct UnusedControl : RecorderControl {
        bool prepare() override { return true; }
        bool start() override { return true; }
        bool stop() override { return true; }
        bool pause() override { return true; }
        bool resume() override { return true; }
        bool abort() override { return true; }
    } control;
    EventLoop::create(&control)->abortRun();

    ASSERT_EQ(session.exitStatus(), 0);
    EXPECT_EQ(tail(withoutRepeatedWaits(session.lines()), 4),
              (Lines{"canExit:0", "wait", "canExit:1", "run-returned"}));
}

TEST(CSignalsEventLoop, RecorderEndsItsLoopWhenTheEditorProcessIsGone) {
    PrivateChannelNames names;
    const std::string log = tempPath("log");
    int recorderPipe[2];
    ASSERT_EQ(::pipe(recorderPipe), 0);

    const pid_t editor = ::fork();
    ASSERT_GE(editor, 0);
    if (editor == 0) {
        // A stand-in editor that starts the recorder and then dies without
        // cleaning up, as a crashed editor would.
        ::close(recorderPipe[0]);
        std::unique_ptr<Communicator> communicator = Communicator::create();
        communicator->prepare();
        int const recorder = communicator->launchRecorder(
            fakeRecorderDir(), fakeRecorderName(),
            {fakeRecorderName(), "loop", names.suffix(), log, "wait", "exit=0", "watch-parent"});
        (void)!::write(recorderPipe[1], &recorder, sizeof recorder);
        for (;;) {
            ::pause();
        }
    }
    struct EditorGuard {
        pid_t pid;
        ~EditorGuard() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } guard{editor};

    ::close(recorderPipe[1]);
    int recorder = 0;
    ASSERT_EQ(::read(recorderPipe[0], &recorder, sizeof recorder), static_cast<ssize_t>(sizeof recorder));
    ::close(recorderPipe[0]);
    ASSERT_GT(recorder, 0);
    ASSERT_TRUE(waitForLine(log, "prepare"));

    ::kill(editor, SIGKILL);
    ::waitpid(editor, nullptr, 0);
    ASSERT_TRUE(waitForLine(log, "run-returned"));
    EXPECT_EQ(withoutWaits(readLines(log)),
              (Lines{"running", "prepare", "parent-gone", "canExit:1", "run-returned"}));
}

// In-process cases: the loop runs on the test's thread against a queue that the
// test made.

namespace {

struct CallLog {
    Lines calls;
};

class RecordingControl : public RecorderControl {
public:
    explicit RecordingControl(CallLog& log) : m_log(log) {}
    bool prepare() override { return note("prepare"); }
    bool start() override {
        note("start");
        if (throwOnStart) {
            throw std::logic_error("start refused");
        }
        return true;
    }
    bool stop() override { return note("stop"); }
    bool pause() override { return note("pause"); }
    bool resume() override { return note("resume"); }
    bool abort() override { return note("abort"); }

    bool throwOnStart = false;

private:
    bool note(char const* name) {
        m_log.calls.push_back(name);
        return true;
    }
    CallLog& m_log;
};

class ScriptedWait : public EventLoopWaitFunction {
public:
    explicit ScriptedWait(CallLog& log) : m_log(log) {}
    int execute() override {
        m_log.calls.push_back("wait");
        if (action) {
            action();
        }
        return 0;
    }
    std::function<void()> action;

private:
    CallLog& m_log;
};

class RefusingExit : public EventLoopExitCondition {
public:
    RefusingExit(CallLog& log, int refusals) : m_log(log), m_refusals(refusals) {}
    bool canExit() override {
        bool const answer = m_refusals-- <= 0;
        m_log.calls.push_back(answer ? "canExit:1" : "canExit:0");
        return answer;
    }

private:
    CallLog& m_log;
    int m_refusals;
};

bool queueExists(std::string const& name) {
    try {
        bip::message_queue queue(bip::open_only, name.c_str());
        return true;
    } catch (bip::interprocess_exception const&) {
        return false;
    }
}

} // namespace

TEST(CSignalsEventLoop, CreateGivesTheSignallingLoop) {
    CallLog log;
    RecordingControl control(log);
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    EXPECT_NE(dynamic_cast<CSignals::EventLoop*>(loop.get()), nullptr);
}

TEST(CSignalsEventLoop, MissingQueuePrintsOneLineRemovesTheNameAndRethrows) {
    PrivateChannelNames names;
    CallLog log;
    RecordingControl control(log);
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    std::string message;
    const VtLog::ScopedThreshold logged(VtLog::Level::error);
    ::testing::internal::CaptureStderr();
    try {
        loop->run();
    } catch (bip::interprocess_exception const& error) {
        message = error.what();
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(printed, "Veltrano [error] " + message + "\n");
    EXPECT_TRUE(log.calls.empty());
}

TEST(CSignalsEventLoop, RefusesAQueueThatOtherUsersCouldOpen) {
    PrivateChannelNames names;
    {
        bip::permissions everyone;
        everyone.set_unrestricted();
        bip::message_queue planted(bip::create_only, names.queueName().c_str(), 4, 4, everyone);
        const std::uint32_t start = 0x73747274;
        planted.send(&start, sizeof start, 0);
    }
    CallLog log;
    RecordingControl control(log);
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    const VtLog::ScopedThreshold logged(VtLog::Level::error);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(loop->run(), bip::interprocess_exception);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "Veltrano [error] shared object " + names.queueName() + " is open to other users\n");
    EXPECT_TRUE(log.calls.empty());
}

TEST(CSignalsEventLoop, RefusesAQueueOwnedByAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "handing a queue to another user needs root";
    }
    PrivateChannelNames names;
    { bip::message_queue planted(bip::create_only, names.queueName().c_str(), 4, 4, bip::permissions(0600)); }
    ASSERT_EQ(::chown(("/dev/shm/" + names.queueName()).c_str(), 65534, 65534), 0);
    CallLog log;
    RecordingControl control(log);
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    const VtLog::ScopedThreshold logged(VtLog::Level::error);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(loop->run(), bip::interprocess_exception);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Veltrano [error] shared object " + names.queueName() + " belongs to another user\n");
}

TEST(CSignalsEventLoop, ControlExceptionLeavesRunUnchangedAndKeepsTheName) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> editor = Communicator::create();
    editor->prepare();
    editor->start();
    CallLog log;
    RecordingControl control(log);
    control.throwOnStart = true;
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    EXPECT_THROW(loop->run(), std::logic_error);
    EXPECT_EQ(log.calls, (Lines{"prepare", "start"}));
    EXPECT_TRUE(queueExists(names.queueName()));
}

TEST(CSignalsEventLoop, QueueErrorRaisedInsideTheWaitFunctionRemovesTheName) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> editor = Communicator::create();
    CallLog log;
    RecordingControl control(log);
    ScriptedWait wait(log);
    wait.action = [] { throw bip::interprocess_exception("queue lost"); };
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    loop->setEventLoopWaitFunction(&wait);
    const VtLog::ScopedThreshold logged(VtLog::Level::error);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(loop->run(), bip::interprocess_exception);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Veltrano [error] queue lost\n");
    EXPECT_FALSE(queueExists(names.queueName()));
}

TEST(CSignalsEventLoop, QuitWithoutExitConditionSkipsTheExitPhase) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> editor = Communicator::create();
    editor->stop();
    editor->quit();
    CallLog log;
    RecordingControl control(log);
    ScriptedWait wait(log);
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    loop->setEventLoopWaitFunction(&wait);
    loop->run();
    EXPECT_EQ(log.calls, (Lines{"stop"}));
}

TEST(CSignalsEventLoop, ExitConditionWithoutWaitFunctionIsNotAsked) {
    PrivateChannelNames names;
    std::unique_ptr<Communicator> editor = Communicator::create();
    editor->quit();
    CallLog log;
    RecordingControl control(log);
    RefusingExit exitCondition(log, 5);
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    loop->setEventLoopExitCondition(&exitCondition);
    loop->run();
    EXPECT_TRUE(log.calls.empty());
}

TEST(CSignalsEventLoop, AbortRunFromTheWaitFunctionAfterQuitNeverBlocks) {
    // The recorder keeps calling abortRun() from its wait function while it
    // finishes its files; more than four such calls after "quit" must not
    // wait for room in a queue that nobody reads any more.
    PrivateChannelNames names;
    std::unique_ptr<Communicator> editor = Communicator::create();
    CallLog log;
    RecordingControl control(log);
    ScriptedWait wait(log);
    RefusingExit exitCondition(log, 8);
    std::unique_ptr<EventLoop> loop = EventLoop::create(&control);
    wait.action = [&loop] { loop->abortRun(); };
    loop->setEventLoopWaitFunction(&wait);
    loop->setEventLoopExitCondition(&exitCondition);
    loop->run();
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "canExit:0"), 8);
    EXPECT_EQ(log.calls.back(), "canExit:1");
}

#include "recorderipc/Boost/EventLoop.h"

#include "recorderipc/Boost/Communicator.h"
#include "recorderipc/EventLoopWaitFunction.h"
#include "recorderipc/RecorderControl.h"
#include "recorderipc/internal/ChannelNames.h"
#include "recorderipc/internal/MessageCounter.h"
#include "support/ChannelFixture.h"

#include <gtest/gtest.h>

using namespace VtRecorderIPC;
using namespace VtRecorderIPCTest;
using internal::ChannelNames;
using internal::MessageCounter;
using Lines = std::vector<std::string>;

TEST(BoostEventLoop, DeliversEveryCommandAcrossProcessesAndEndsAtQuit) {
    PrivateChannelNames names;
    std::unique_ptr<Boost::Communicator> editor = Boost::Communicator::create();
    editor->prepare();
    const std::string log = tempPath("log");
    int const pid = editor->launchRecorder(fakeRecorderDir(), fakeRecorderName(),
                                           {fakeRecorderName(), "boostloop", names.suffix(), log});
    ASSERT_GT(pid, 0);
    editor->start();
    editor->pause();
    editor->resume();
    editor->stop();
    editor->abort();
    editor->quit();

    ASSERT_EQ(waitForExit(pid), 0);
    EXPECT_EQ(readLines(log),
              (Lines{"running", "prepare", "start", "pause", "resume", "stop", "abort", "run-returned"}));
    EXPECT_EQ(MessageCounter(ChannelNames::counter()).value(), 0u);
}

namespace {

struct Calls : RecorderControl {
    bool prepare() override { return note("prepare"); }
    bool start() override { return note("start"); }
    bool stop() override { return note("stop"); }
    bool pause() override { return note("pause"); }
    bool resume() override { return note("resume"); }
    bool abort() override { return note("abort"); }
    bool note(char const* name) {
        calls.push_back(name);
        return true;
    }
    Lines calls;
};

struct CountingWait : EventLoopWaitFunction {
    int execute() override { return ++count; }
    int count = 0;
};

} // namespace

TEST(BoostEventLoop, WaitFunctionRunsOncePerCommandAndQuitEndsAtOnce) {
    PrivateChannelNames names;
    std::unique_ptr<Boost::Communicator> editor = Boost::Communicator::create();
    editor->start();
    editor->stop();
    editor->quit();
    editor->pause();
    Calls control;
    CountingWait wait;
    std::unique_ptr<EventLoop> loop = Boost::EventLoop::create(&control);
    loop->setEventLoopWaitFunction(&wait);
    loop->run();
    EXPECT_EQ(control.calls, (Lines{"start", "stop"}));
    EXPECT_EQ(wait.count, 3);
    // The command after "quit" is still queued and counted.
    EXPECT_EQ(MessageCounter(ChannelNames::counter()).value(), 1u);
}

#include "cueline/Actor.h"

#include "RecordingActor.h"
#include "TestSupport.h"
#include "cueline/Receiver.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <stdexcept>

using Cueline::Actor;
using Cueline::Message;
using Cueline::Receiver;
using namespace CuelineTest;

namespace {

// An actor used only for its routing; its thread, when started, ends at once.
class IdleActor : public Actor {
public:
    int joinHookCalls = 0;
    int startHookCalls = 0;

protected:
    void run() override {}
    void startHook() override { ++startHookCalls; }
    void joinHook() override { ++joinHookCalls; }
};

TEST(ActorTest, EmitWithoutAListenerLeavesTheMessageAsItWas) {
    std::atomic<int> deletions{0};
    IdleActor actor;
    Message message(7, makePayload(1, &deletions));
    void* payload = message.payload;

    actor.emit(3, &message);
    EXPECT_EQ(message.code, 7);
    EXPECT_EQ(message.payload, payload);
    EXPECT_EQ(message.sender, nullptr);

    // Asking for the receiver code of an unregistered code makes an empty entry; emit still drops.
    EXPECT_EQ(actor.receiverCode(3), -1);
    actor.emit(3, &message);
    EXPECT_EQ(message.payload, payload);
    EXPECT_EQ(message.sender, nullptr);
    message.freePayload();
    EXPECT_EQ(actor.listenerCode(), -1);
}

TEST(ActorTest, TemplateEmitWithoutAListenerFreesThePayload) {
    std::atomic<int> deletions{0};
    IdleActor actor;
    actor.emit(3, makePayload(1, &deletions));
    EXPECT_EQ(deletions, 1);
}

TEST(ActorTest, MessagesArriveUnderTheRightCodes) {
    std::atomic<int> deletions{0};
    IdleActor actor;
    Receiver receiver;
    actor.addListener(1, &receiver, 10);
    actor.addListener(2, &receiver, 20);
    EXPECT_EQ(actor.receiverCode(1), 10);

    Message forwarded(55, makePayload(5, &deletions));
    actor.emit(1, &forwarded); // keeps its own code
    EXPECT_EQ(forwarded.code, 0);
    EXPECT_EQ(forwarded.payload, nullptr);
    EXPECT_EQ(forwarded.sender, &actor);
    actor.emit(2);                             // made with the receiver code
    actor.emit(2, makePayload(6, &deletions)); // likewise

    Message m;
    ASSERT_TRUE(receiver.nonWaitPoll(&m));
    EXPECT_EQ(m.code, 55);
    EXPECT_EQ(m.sender, &actor);
    EXPECT_EQ(takePayload<CountedPayload>(&m)->value, 5);

    ASSERT_TRUE(receiver.nonWaitPoll(&m));
    EXPECT_EQ(m.code, 20);
    EXPECT_EQ(m.sender, &actor);
    EXPECT_EQ(m.payload, nullptr);

    ASSERT_TRUE(receiver.nonWaitPoll(&m));
    EXPECT_EQ(m.code, 20);
    EXPECT_EQ(takePayload<CountedPayload>(&m)->value, 6);
    EXPECT_FALSE(receiver.nonWaitPoll(&m));
    EXPECT_EQ(deletions, 2);
}

TEST(ActorTest, ASecondListenerForACodeReplacesTheFirst) {
    IdleActor actor;
    Receiver first;
    Receiver second;
    actor.addListener(1, &first, 10);
    actor.addListener(1, &second, 11);
    actor.emit(1);
    Message m;
    EXPECT_FALSE(first.nonWaitPoll(&m));
    ASSERT_TRUE(second.nonWaitPoll(&m));
    EXPECT_EQ(m.code, 11);
}

TEST(ActorTest, AnActorMayListenToItself) {
    IdleActor actor;
    actor.addListener(5, &actor, 6);
    actor.emit(5);
    actor.emit(5);
    EXPECT_EQ(actor.numMessages(), 2);
    EXPECT_EQ(actor.numMessagesOfType(6), 2);
}

TEST(ActorTest, JoinWithoutThreadOrAfterRunReturnedComesBackAtOnce) {
    IdleActor actor;
    actor.join();
    EXPECT_EQ(actor.joinHookCalls, 1);

    actor.start();
    EXPECT_EQ(actor.startHookCalls, 1);
    actor.join();
    actor.join();
    EXPECT_EQ(actor.joinHookCalls, 3);

    // Once joined, the actor may be given a thread again.
    actor.start();
    actor.join();
    EXPECT_EQ(actor.startHookCalls, 2);
}

TEST(ActorTest, StartingAgainBeforeJoiningIsRefused) {
    RecordingActor actor;
    actor.start();
    EXPECT_THROW(actor.start(), std::logic_error);
    send(actor, kQuit);
    actor.join();
    EXPECT_EQ(actor.initCalls(), 1);
}

TEST(ActorTest, SetThreadPriorityNeedsAThread) {
    IdleActor actor;
    EXPECT_FALSE(actor.setThreadPriority(0));
}

// Threads inherit the creator's scheduling, so the actor's current priority is the test thread's.
int currentPriority(int* policy) {
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), policy, &parameters);
    return parameters.sched_priority;
}

// Raises its thread's priority as the first step of its own thread body, as audio workers do.
class PriorityFirstActor : public RecordingActor {
public:
    explicit PriorityFirstActor(int priority) : m_priority(priority) {}
    bool resultInRun = false;

protected:
    void run() override {
        resultInRun = setThreadPriority(m_priority);
        RecordingActor::run();
    }

private:
    int m_priority;
};

TEST(ActorTest, TheThreadHandleIsInPlaceBeforeRunBegins) {
    int policy = 0;
    PriorityFirstActor actor(currentPriority(&policy));
    actor.start();
    EXPECT_TRUE(actor.setThreadPriority(currentPriority(&policy)));
    send(actor, kQuit);
    actor.join();
    EXPECT_TRUE(actor.resultInRun);
    EXPECT_FALSE(actor.setThreadPriority(0)); // joined: no thread any more
}

TEST(ActorTest, ARaiseUnderTheNormalPolicyGetsWhatTheSystemGrantsAndIsSaidOnceOnlyAsInfo) {
    int policy = 0;
    int const priority = currentPriority(&policy);
    if (policy != SCHED_OTHER)
        GTEST_SKIP() << "the test thread does not run under the normal time-sharing policy";

    // Under the time-sharing policy only priority 0 exists, so 90 as such is refused even to root; the
    // thread gets the real-time policy or a lower nice value where the system allows either.
    RecordingActor actor;
    actor.setName("raised");
    Receiver replies;
    actor.addListener(kReply, &replies, kReply);
    actor.start();
    bool first = false;
    {
        const VtLog::ScopedThreshold logged(VtLog::Level::warn);
        testing::internal::CaptureStderr();
        first = actor.setThreadPriority(priority + 90);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no warning in every run's output";
    }
    {
        const VtLog::ScopedThreshold logged(VtLog::Level::info);
        testing::internal::CaptureStderr();
        actor.setThreadPriority(priority + 90);
        actor.setThreadPriority(priority + 91);
        const std::string said = testing::internal::GetCapturedStderr();
        // Said once per process: by the first call above (below the threshold then) or here.
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    (void)first; // what the system grants is the platform tests' matter

    send(actor, 1);
    EXPECT_EQ(waitForMessage(replies).code, kReply);
    send(actor, kQuit);
    actor.join();
}

TEST(ActorTest, RunNamesTheThreadOnceWhenItBegins) {
    RecordingActor actor;
    actor.setName("capture");
    actor.start();
    Receiver replies;
    actor.addListener(kReply, &replies, kReply);
    send(actor, 1);
    waitForMessage(replies);
    actor.setName("renamed");
    send(actor, 2);
    waitForMessage(replies);
    send(actor, kQuit);
    actor.join();
    EXPECT_EQ(actor.name(), "renamed");
    EXPECT_EQ(actor.threadNameAtInit(), "capture");
    EXPECT_EQ(actor.threadNameAtLastMessage(), "capture");
}

TEST(ActorTest, LongNamesAreCutToWhatTheSystemKeeps) {
    RecordingActor actor;
    actor.setName("a-very-long-actor-name");
    actor.start();
    send(actor, kQuit);
    actor.join();
    EXPECT_EQ(actor.threadNameAtInit(), "a-very-long-act");
}

} // namespace

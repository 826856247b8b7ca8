/*
 * Runs RecordingActor on its own thread and checks how SimpleActor queues, handles, forwards and
 * stops. Messages go in through receive, the handler records them and emits replies to the
 * listeners, and control codes decide when the thread ends. Tests read the record after join, when
 * the handler can no longer add to it. With takePayloads on, each value sent accounts for two
 * deletions, the payload itself and the doubled reply.
 */
#include "cueline/SimpleActor.h"

#include "RecordingActor.h"
#include "TestSupport.h"
#include "cueline/Receiver.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using Cueline::Message;
using Cueline::Receiver;
using namespace CuelineTest;

namespace {

std::vector<std::int32_t> codesOf(std::vector<Handled> const& handled) {
    std::vector<std::int32_t> codes;
    for (Handled const& h : handled)
        codes.push_back(h.code);
    return codes;
}

TEST(SimpleActorTest, HandlesMessagesInOrderAndFreesEachPayloadOnce) {
    std::atomic<int> deletions{0};
    constexpr int count = 2000;
    {
        // The inner scope destroys the actor before the last check, so a payload freed a second
        // time by the destructor would raise the count.
        RecordingActor actor;
        actor.start();
        for (int i = 0; i < count; ++i)
            send(actor, 1, i, &deletions);
        send(actor, kQuit);
        actor.join();

        auto const handled = actor.handled();
        ASSERT_EQ(handled.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(handled[i].value, i);
        EXPECT_EQ(actor.initCalls(), 1);
        EXPECT_EQ(actor.quitCalls(), 1);
        // Each payload was deleted once, and each reply payload (no listener) as well.
        EXPECT_EQ(deletions, 2 * count);
    }
    EXPECT_EQ(deletions, 2 * count);
}

TEST(SimpleActorTest, PayloadsTheHandlerLeavesAreFreed) {
    std::atomic<int> deletions{0};
    RecordingActor actor;
    // Set before start, because the handler reads this plain bool on the actor's thread. In this
    // mode it emits no reply payload, so ten messages give 10 deletions rather than 20.
    actor.takePayloads = false;
    actor.start();
    for (int i = 0; i < 10; ++i)
        send(actor, 1, i, &deletions);
    send(actor, kQuit);
    actor.join();
    EXPECT_EQ(actor.handled().size(), 10u);
    EXPECT_EQ(deletions, 10);
}

TEST(SimpleActorTest, MessagesBehindTheStoppingQuitAreNeverHandledButFreed) {
    std::atomic<int> deletions{0};
    {
        RecordingActor actor;
        // Queue everything before the thread starts, so the quit is surely ahead of the rest.
        send(actor, 1, 1, &deletions);
        send(actor, kQuit, 99, &deletions); // a control message with a payload is freed too
        send(actor, 2, 2, &deletions);
        send(actor, 3, 3, &deletions);
        actor.start();
        actor.join();
        EXPECT_EQ(codesOf(actor.handled()), (std::vector<std::int32_t>{1}));
        EXPECT_EQ(actor.quitCalls(), 1);
        // Messages 2 and 3 stay in the queue after the stop; their payloads go only when the actor
        // is destroyed, which takes the count from 3 to 5.
        EXPECT_EQ(actor.numMessages(), 2);
        EXPECT_EQ(deletions, 3); // payload 1, its reply and the quit's payload
    }
    EXPECT_EQ(deletions, 5);
}

// One script: the codes queued in order before the actor starts, and those expected to reach
// handleMessage. Retain, release and quit are used up by the actor and do not show in handled.
struct HoldCase {
    std::vector<std::int32_t> sent;
    std::vector<std::int32_t> handled;
};

TEST(SimpleActorTest, RetainsMakeTheActorWaitForAsManyReleases) {
    // The rows fit a hold count that starts at 1, where a retain adds one, a quit or release takes
    // one away, and zero stops the actor. In the fourth row two retains make 3, the first quit 2,
    // the release 1 and the second quit 0, so 1, 2 and 3 are handled and 4 is not.
    const HoldCase cases[] = {
        {{1, kQuit, 2}, {1}},
        {{kRelease, 2}, {}},
        {{kRetain, kQuit, 1, kRelease, 2}, {1}},
        {{kRetain, kRetain, 1, kQuit, 2, kRelease, 3, kQuit, 4}, {1, 2, 3}},
        {{kRetain, 1, kRetain, kQuit, 2, kRelease, 3, kRelease, 4}, {1, 2, 3}},
    };
    for (HoldCase const& c : cases) {
        RecordingActor actor;
        for (std::int32_t code : c.sent)
            send(actor, code);
        actor.start();
        actor.join();
        EXPECT_EQ(codesOf(actor.handled()), c.handled);
        // quit() runs once however many quits were sent, and also when a release was what ended
        // the last hold.
        EXPECT_EQ(actor.quitCalls(), 1);
    }
}

TEST(SimpleActorTest, RepliesReachTheWaitingReceiverUnderItsCode) {
    std::atomic<int> deletions{0};
    RecordingActor actor;
    actor.setName("replier");
    Receiver replies;
    constexpr std::int32_t replyCodeSeen = 7;
    // The last argument is the code the listener sees: the actor emits kReply (100) and the
    // receiver gets 7.
    actor.addListener(kReply, &replies, replyCodeSeen);
    actor.start();

    for (int i = 1; i <= 50; ++i) {
        send(actor, 1, i, &deletions);
        Message reply;
        ASSERT_TRUE(replies.poll(&reply));
        EXPECT_EQ(reply.code, replyCodeSeen);
        EXPECT_EQ(reply.sender, &actor);
        auto payload = takePayload<CountedPayload>(&reply);
        ASSERT_TRUE(payload);
        EXPECT_EQ(payload->value, 2 * i);
    }
    send(actor, kQuit);
    actor.join();
    // 50 payloads sent and 50 replies, each deleted once.
    EXPECT_EQ(deletions, 100);
}

TEST(SimpleActorTest, AChainPassesWorkAndItsStopDownstream) {
    std::atomic<int> deletions{0};
    RecordingActor first;
    RecordingActor second;
    first.takePayloads = false; // forwards each message, payload and code unchanged
    Receiver end;
    // With 0 as the listener's code the message keeps its own, so the 3 sent to first is still 3
    // in second.
    first.addListener(kForward, &second, 0);
    // The recording actor emits kQuit when it stops. Wired this way, stopping first stops second,
    // and second's own kQuit tells the receiver that no more results follow.
    first.addListener(kQuit, &second, kQuit);
    second.addListener(kReply, &end, kReply);
    second.addListener(kQuit, &end, kQuit);
    second.start();
    first.start();

    constexpr int count = 500;
    for (int i = 0; i < count; ++i)
        send(first, 3, i, &deletions);
    // Queued behind all the work, so the stop reaches each stage only after the last value and the
    // loop below can end on it without losing results.
    send(first, kQuit);

    std::vector<int> results;
    for (;;) {
        Message m = waitForMessage(end);
        if (m.code == kQuit)
            break;
        results.push_back(takePayload<CountedPayload>(&m)->value);
    }
    first.join();
    second.join();

    ASSERT_EQ(results.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(results[i], 2 * i);
    auto const handled = second.handled();
    ASSERT_EQ(handled.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(handled.front().code, 3);
    EXPECT_EQ(handled.front().sender, &first);
    // first only hands its payloads on. second deletes the 500 it takes and this test the 500
    // replies, so forwarding must add no deletion.
    EXPECT_EQ(deletions, 2 * count);
}

TEST(SimpleActorTest, MessagesFromManyThreadsAreEachHandledOnce) {
    std::atomic<int> deletions{0};
    RecordingActor actor;
    actor.start();
    constexpr int senders = 4;
    constexpr int perSender = 500;
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s)
        threads.emplace_back([&, s] {
            // Codes 1 to 4 name the sending thread and the value counts up within it, so order can
            // be checked for each sender on its own.
            for (int i = 0; i < perSender; ++i)
                send(actor, s + 1, i, &deletions);
        });
    for (auto& t : threads)
        t.join();
    // Sent only after all the senders have finished, so no work can land behind the quit and go
    // unhandled.
    send(actor, kQuit);
    actor.join();

    // Indexed by code, which starts at 1, hence one extra slot; entry 0 is not used.
    std::vector<int> next(senders + 1, 0);
    auto const handled = actor.handled();
    ASSERT_EQ(handled.size(), static_cast<std::size_t>(senders * perSender));
    for (Handled const& h : handled)
        EXPECT_EQ(h.value, next[h.code]++);
    EXPECT_EQ(deletions, 2 * senders * perSender);
}

} // namespace

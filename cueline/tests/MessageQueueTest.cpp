/*
 * Drives MessageQueue through push, poll and nonWaitPoll, first from one thread and then with
 * several producers or pollers. Payload ownership is followed through a deletions counter: push
 * takes the payload out of the caller's message, a successful poll hands it to the receiving
 * message, and takePayload turns it into an owning pointer whose end raises the counter. The
 * threaded tests join their threads before they check the final totals.
 */
#include "cueline/MessageQueue.h"

#include "TestSupport.h"
#include "cueline/Actor.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using Cueline::Message;
using Cueline::MessageQueue;
using CuelineTest::CountedPayload;
using CuelineTest::makePayload;
using CuelineTest::takePayload;

namespace {

// An actor that is never started; it only serves as a message's sender.
class IdleActor : public Cueline::Actor {
protected:
    void run() override {}
};

TEST(MessageQueueTest, NewQueueIsEmpty) {
    MessageQueue queue;
    Message untouched;
    // A value no default message has, so a failed poll that wrote to the message would show.
    untouched.code = 77;
    EXPECT_EQ(queue.numMessages(), 0);
    EXPECT_EQ(queue.numMessagesOfType(0), 0);
    EXPECT_FALSE(queue.nonWaitPoll(&untouched));
    EXPECT_EQ(untouched.code, 77);
}

TEST(MessageQueueTest, PushClearsCodeAndPayloadButKeepsSenderAndTypeName) {
    std::atomic<int> deletions{0};
    IdleActor sender;
    MessageQueue queue;

    Message message(12, makePayload(1, &deletions));
    message.sender = &sender;
    const std::string typeName = message.typeName;
    queue.push(&message);
    EXPECT_EQ(message.code, 0);
    EXPECT_EQ(message.payload, nullptr);
    EXPECT_EQ(message.sender, &sender);
    EXPECT_EQ(message.typeName, typeName);

    queue.push(&message); // the same message again: an empty shell with the old sender and type
    EXPECT_EQ(queue.numMessages(), 2);

    Message first;
    ASSERT_TRUE(queue.nonWaitPoll(&first));
    EXPECT_EQ(first.code, 12);
    // The pointer takePayload returns is a temporary that dies with this statement; that is the
    // single deletion counted at the end.
    EXPECT_EQ(takePayload<CountedPayload>(&first)->value, 1);

    Message second;
    ASSERT_TRUE(queue.nonWaitPoll(&second));
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.payload, nullptr);
    EXPECT_EQ(second.sender, &sender);
    EXPECT_EQ(second.typeName, typeName);
    EXPECT_EQ(deletions, 1);
}

TEST(MessageQueueTest, NonWaitPollOnEmptyQueueLeavesTheMessageAndItsPayloadAlone) {
    std::atomic<int> deletions{0};
    MessageQueue queue;
    Message held(3, makePayload(4, &deletions));
    void* payload = held.payload;
    EXPECT_FALSE(queue.nonWaitPoll(&held));
    EXPECT_EQ(held.code, 3);
    EXPECT_EQ(held.payload, payload);
    // A message does not free its payload when it is destroyed, so the test has to release it
    // here.
    held.freePayload();
}

TEST(MessageQueueTest, CountsMatchCodesExactly) {
    MessageQueue queue;
    // Six pushes, three of them with code 2; the -1 shows that a negative code is counted like the
    // others.
    for (int code : {1, 2, 2, 3, 2, -1}) {
        Message m;
        m.code = code;
        queue.push(&m);
    }
    EXPECT_EQ(queue.numMessages(), 6);
    EXPECT_EQ(queue.numMessagesOfType(2), 3);
    EXPECT_EQ(queue.numMessagesOfType(-1), 1);
    EXPECT_EQ(queue.numMessagesOfType(4), 0);
}

TEST(MessageQueueTest, MessagesOfOneThreadLeaveInPushOrder) {
    std::atomic<int> deletions{0};
    MessageQueue queue;
    constexpr int count = 1000;
    for (int i = 0; i < count; ++i) {
        Message m(i, makePayload(i, &deletions));
        queue.push(&m);
    }
    for (int i = 0; i < count; ++i) {
        Message m;
        // Everything is already queued by this thread, so poll has a message to return each time.
        ASSERT_TRUE(queue.poll(&m));
        EXPECT_EQ(m.code, i);
        EXPECT_EQ(takePayload<CountedPayload>(&m)->value, i);
    }
    EXPECT_EQ(deletions, count);
}

TEST(MessageQueueTest, SeveralProducersKeepTheirOwnOrder) {
    std::atomic<int> deletions{0};
    MessageQueue queue;
    constexpr int producers = 4;
    constexpr int perProducer = 2000;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&queue, &deletions, p] {
            for (int i = 0; i < perProducer; ++i) {
                // The code carries the producer's number and the payload its running number, so
                // the consumer can check each producer's order without expecting one between
                // producers.
                Message m(p, makePayload(i, &deletions));
                queue.push(&m);
            }
        });

    std::vector<int> next(producers, 0);
    for (int n = 0; n < producers * perProducer; ++n) {
        Message m;
        ASSERT_TRUE(queue.poll(&m));
        auto payload = takePayload<CountedPayload>(&m);
        ASSERT_TRUE(payload);
        // next[p] is the number due from producer p. Arrivals (0,0), (2,0), (0,1) all pass:
        // next[0] goes 0, 1, 2 and next[2] goes 0, 1.
        EXPECT_EQ(payload->value, next[m.code]++);
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(deletions, producers * perProducer);
    EXPECT_EQ(queue.numMessages(), 0);
}

TEST(MessageQueueTest, SeveralPollersEachGetADifferentMessage) {
    MessageQueue queue;
    constexpr int pollers = 3;
    constexpr int count = 3000;
    constexpr int stopCode = -1;
    std::mutex seenLock;
    std::multiset<int> seen;
    std::vector<std::thread> threads;
    for (int p = 0; p < pollers; ++p)
        threads.emplace_back([&] {
            for (;;) {
                Message m;
                // Without a message there is nothing to record; going on would insert the default
                // code 0 into the set.
                if (!queue.poll(&m))
                    continue;
                if (m.code == stopCode)
                    return;
                std::lock_guard<std::mutex> lock(seenLock);
                seen.insert(m.code);
            }
        });
    for (int i = 1; i <= count; ++i) {
        Message m;
        m.code = i;
        queue.push(&m);
    }
    // One stop for each poller, pushed behind all the numbered messages. A poller returns on the
    // first stop it takes, so it cannot use up another's; with fewer stops one poller would keep
    // polling and its join would not return.
    for (int p = 0; p < pollers; ++p) {
        Message stop;
        stop.code = stopCode;
        queue.push(&stop);
    }
    for (auto& t : threads)
        t.join();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(count));
    int expected = 1;
    // A multiset iterates in ascending order and keeps duplicates. If 7 came twice and 8 was lost,
    // the size would still be 3000, but the eighth element would be 7 against an expected 8.
    for (int code : seen)
        EXPECT_EQ(code, expected++);
}

TEST(MessageQueueTest, PollWaitsForALaterPushPastItsWakeUps) {
    MessageQueue queue;
    std::atomic<bool> pushed{false};
    std::thread pusher([&] {
        // Longer than the poller's 100 ms wake-up, so it has to go back to waiting once.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // Set before the push, so a poll that came back before the message was sent would find it
        // still false.
        pushed = true;
        Message m;
        m.code = 5;
        queue.push(&m);
    });
    Message m;
    EXPECT_TRUE(queue.poll(&m));
    EXPECT_TRUE(pushed);
    EXPECT_EQ(m.code, 5);
    pusher.join();
}

TEST(MessageQueueTest, DestroyingTheQueueFreesPayloadsStillQueued) {
    std::atomic<int> deletions{0};
    auto queue = std::make_unique<MessageQueue>();
    for (int i = 0; i < 3; ++i) {
        Message m(i, makePayload(i, &deletions));
        queue->push(&m);
    }
    // A message without a payload waits in the queue too, so the destruction also meets an entry
    // with nothing to free.
    Message control;
    control.code = 9;
    queue->push(&control);

    Message taken;
    ASSERT_TRUE(queue->nonWaitPoll(&taken));
    auto owned = takePayload<CountedPayload>(&taken);
    queue.reset();
    // The poll took the oldest message, code 0, and owned now holds its payload. Only payloads 1
    // and 2 were still the queue's to free; the third deletion comes with owned.reset().
    EXPECT_EQ(deletions, 2);
    owned.reset();
    EXPECT_EQ(deletions, 3);
}

} // namespace

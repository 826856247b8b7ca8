/*
 * Checks that a Receiver queues what arrives through receive until a thread takes it with poll or
 * nonWaitPoll, and that destroying it frees the payloads of replies nobody took.
 */
#include "cueline/Receiver.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

using Cueline::Message;
using Cueline::Receiver;
using CuelineTest::CountedPayload;
using CuelineTest::makePayload;
using CuelineTest::takePayload;

namespace {

TEST(ReceiverTest, QueuesWhatItReceivesForTheWaitingThread) {
    std::atomic<int> deletions{0};
    Receiver receiver;
    Message empty;
    EXPECT_FALSE(receiver.nonWaitPoll(&empty));

    std::thread replier([&] {
        Message reply(8, makePayload(80, &deletions));
        receiver.receive(&reply);
        // The receiver has taken the payload over, so the replying thread has nothing left to
        // free.
        EXPECT_EQ(reply.payload, nullptr);
    });
    Message reply;
    ASSERT_TRUE(receiver.poll(&reply));
    replier.join();
    EXPECT_EQ(reply.code, 8);
    // The temporary owner ends with this statement, which gives the one deletion expected below.
    EXPECT_EQ(takePayload<CountedPayload>(&reply)->value, 80);
    EXPECT_EQ(deletions, 1);
}

TEST(ReceiverTest, DestroyingTheReceiverFreesRepliesNotTaken) {
    std::atomic<int> deletions{0};
    auto receiver = std::make_unique<Receiver>();
    for (int i = 0; i < 4; ++i) {
        Message reply(i, makePayload(i, &deletions));
        receiver->receive(&reply);
    }
    receiver.reset();
    // None of the four replies was polled, so all their payloads were still the receiver's to
    // free.
    EXPECT_EQ(deletions, 4);
}

} // namespace

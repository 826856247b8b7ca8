/*
 * Pins down how a Message holds its payload: a raw pointer with a type name beside it, taken over
 * from a unique_ptr, checked by safe_cast and released by freePayload. Destroying a message frees
 * nothing, so each test that makes a payload also sees to its release.
 */
#include "cueline/Message.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>

using Cueline::Message;
using CuelineTest::CountedPayload;
using CuelineTest::makePayload;

namespace {

TEST(MessageTest, DefaultMessageIsEmpty) {
    Message message;
    EXPECT_EQ(message.sender, nullptr);
    EXPECT_EQ(message.code, 0);
    EXPECT_EQ(message.payload, nullptr);
    EXPECT_TRUE(message.typeName.empty());
}

TEST(MessageTest, PayloadConstructorTakesTheObjectAndItsTypeName) {
    std::atomic<int> deletions{0};
    auto object = makePayload(5, &deletions);
    // Kept because object is empty once the message has taken the payload; it serves the
    // comparison and the cleanup below.
    CountedPayload* raw = object.get();
    {
        Message message(42, object);
        EXPECT_FALSE(object);
        EXPECT_EQ(message.sender, nullptr);
        EXPECT_EQ(message.code, 42);
        EXPECT_EQ(message.payload, raw);
        EXPECT_EQ(message.typeName, typeid(CountedPayload).name());
    }
    // Destroying a message never frees its payload.
    EXPECT_EQ(deletions, 0);
    // Takes over the object the message left behind. The counter is declared earlier and so
    // outlives this owner, whose end still increments it.
    Cueline::unique_ptr<CountedPayload> owner(raw);
}

TEST(MessageTest, SafeCastRecognisesOnlyThePayloadsOwnType) {
    std::atomic<int> deletions{0};
    Message message(1, makePayload(9, &deletions));
    EXPECT_EQ(message.safe_cast<CountedPayload>(message.payload), message.payload);
    EXPECT_EQ(message.safe_cast<std::string>(message.payload), nullptr);
    EXPECT_EQ(message.safe_cast<int>(message.payload), nullptr);
    message.freePayload();

    int notAPayload = 0;
    Message bare;
    // The pointer really does point to an int, but a default message has an empty type name, so
    // the cast has nothing to match and refuses.
    EXPECT_EQ(bare.safe_cast<int>(&notAPayload), nullptr);
}

TEST(MessageTest, FreePayloadDeletesOnceAndClears) {
    std::atomic<int> deletions{0};
    Message message(1, makePayload(2, &deletions));
    // The copy stays alive to the end of the test and must not add a deletion of its own.
    Message copy = message;
    message.freePayload();
    EXPECT_EQ(message.payload, nullptr);
    EXPECT_EQ(deletions, 1);
    message.freePayload();
    EXPECT_EQ(deletions, 1);

    // A payload set by hand has no deleter: it is only cleared, never deleted.
    int onTheStack = 0;
    Message byHand;
    byHand.payload = &onTheStack;
    byHand.freePayload();
    EXPECT_EQ(byHand.payload, nullptr);
    (void)copy;
}

} // namespace

/*
 * Checks how a group spreads its messages over worker threads and how it shuts down. The recording
 * subclass notes the payload value and thread of each handled message, and how many had been
 * handled when the group reported its workers stopped. The tests send numbered payloads, then
 * quit, and join before they read the records.
 */
#include "cueline/ActorGroup.h"

#include "RecordingActor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using Cueline::ActorGroup;
using Cueline::Message;
using namespace CuelineTest;

namespace {

// Records which worker thread handled which payload, and when the group learnt that all stopped.
class RecordingGroup : public ActorGroup {
public:
    explicit RecordingGroup(int n) : ActorGroup(n) {}

    std::vector<std::pair<int, std::thread::id>> handled() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_handled;
    }
    // Written in init on the group's thread and read after join, so it needs no lock.
    std::thread::id groupThread;
    std::atomic<int> initCalls{0};
    std::atomic<int> allQuitCalls{0};
    // Stays -1 until the hook has run, which keeps "never called" apart from "called with nothing
    // handled".
    std::atomic<int> handledWhenAllQuit{-1};

protected:
    void init() override {
        ++initCalls;
        groupThread = std::this_thread::get_id();
    }
    void handleSubActorMessage(Message* message) override {
        auto payload = takePayload<CountedPayload>(message);
        // Several workers may append at the same moment, so the list needs the lock.
        std::lock_guard<std::mutex> lock(m_lock);
        m_handled.emplace_back(payload ? payload->value : -1, std::this_thread::get_id());
    }
    void allSubActorsQuit() override {
        ++allQuitCalls;
        std::lock_guard<std::mutex> lock(m_lock);
        handledWhenAllQuit = static_cast<int>(m_handled.size());
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::pair<int, std::thread::id>> m_handled;
};

TEST(ActorGroupTest, GroupSizeIsOneToThirtyTwo) {
    // The values just outside both ends of the range must throw; the next loop takes the ends
    // themselves.
    for (int bad : {-1, 0, 33})
        EXPECT_THROW(RecordingGroup{bad}, std::invalid_argument) << bad;
    for (int good : {1, 32})
        EXPECT_EQ(RecordingGroup{good}.numActors(), good);
}

// With three workers, payloads 1, 4 and 7 share one thread, 2 and 5 the next, 3 and 6 the last.
// The map is keyed by payload value, so its size of 7 also shows that no message was lost.
TEST(ActorGroupTest, MessagesGoToTheWorkersInTurn) {
    std::atomic<int> deletions{0};
    RecordingGroup group(3);
    group.start();
    for (int i = 1; i <= 7; ++i)
        send(group, 1, i, &deletions);
    send(group, kQuit);
    group.join();

    std::map<int, std::thread::id> threadOf;
    for (auto const& [value, thread] : group.handled())
        threadOf[value] = thread;
    ASSERT_EQ(threadOf.size(), 7u);
    EXPECT_EQ(threadOf[1], threadOf[4]);
    EXPECT_EQ(threadOf[1], threadOf[7]);
    EXPECT_EQ(threadOf[2], threadOf[5]);
    EXPECT_EQ(threadOf[3], threadOf[6]);
    EXPECT_NE(threadOf[1], threadOf[2]);
    EXPECT_NE(threadOf[2], threadOf[3]);
    EXPECT_NE(threadOf[1], threadOf[3]);
    EXPECT_NE(threadOf[1], group.groupThread);
    EXPECT_EQ(group.initCalls, 1);
    EXPECT_EQ(deletions, 7);
}

// The count taken inside the hook reaches 400 only if every worker has emptied its queue before
// the hook runs. The quit is sent right behind the messages, so it must not overtake any of them.
TEST(ActorGroupTest, AllSubActorsQuitComesOnceAfterEveryQueuedMessage) {
    for (int workers : {1, 4, 32}) {
        std::atomic<int> deletions{0};
        constexpr int count = 400;
        RecordingGroup group(workers);
        group.start();
        for (int i = 0; i < count; ++i)
            send(group, 1, i, &deletions);
        send(group, kQuit);
        group.join();
        EXPECT_EQ(group.allQuitCalls, 1) << workers;
        EXPECT_EQ(group.handledWhenAllQuit, count) << workers;
        EXPECT_EQ(deletions, count) << workers;
    }
}

TEST(ActorGroupTest, AGroupNeverStartedIsDestroyedCleanly) {
    std::atomic<int> deletions{0};
    {
        // The inner block destroys the group while its message is still unhandled; the payload
        // must be freed all the same, and the counter outlives the group to show it.
        RecordingGroup group(2);
        send(group, 1, 1, &deletions);
    }
    EXPECT_EQ(deletions, 1);
}

} // namespace

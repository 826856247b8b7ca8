/*
 * Checks when changes of the playhead and of the play state reach their observers. A playhead
 * change on the main thread notifies within the call, while one from another thread is posted and
 * delivered once the main thread processes its events. The playhead tests therefore need a Qt
 * application object, and join their worker thread before looking at the result. The play state is
 * covered by a table of steps with the expected notifications and final flag.
 */
#include "engine/playback/SharedPlayState.h"

#include "engine/playback/SharedPlayheadData.h"
#include "support/RecordingObserver.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using VtRenderLib::SharedPlayheadData;
using VtRenderLib::SharedPlayState;
using VtTest::RecordingObserver;

namespace {

// The thread that runs the application's event loop is the main thread.
class PlayheadTest : public ::testing::Test {
protected:
    void SetUp() override { playhead->attach(&observer); }
    // Dereferences playhead, so a test that resets the pointer has to put a new object there
    // before it ends.
    void TearDown() override { playhead->detach(&observer); }

    // QCoreApplication keeps references to argc and argv, so these members are declared before app
    // and outlive it.
    int argc = 1;
    char arg0[8] = "vttest";
    char* argv[2] = {arg0, nullptr};
    QCoreApplication app{argc, argv};
    std::shared_ptr<SharedPlayheadData> playhead = std::make_shared<SharedPlayheadData>();
    RecordingObserver observer;
};

TEST_F(PlayheadTest, MainThreadChangeNotifiesBeforeReturning) {
    playhead->setPlayheadTime(42);
    EXPECT_EQ(observer.updates, 1);
    EXPECT_EQ(playhead->playheadTime(), 42);
    playhead->setPlayheadTime(42);
    EXPECT_EQ(observer.updates, 1) << "the same time again notifies nobody";
}

TEST_F(PlayheadTest, BackgroundChangesReachObserversOnTheMainThreadInOrder) {
    std::vector<long long> seen;
    std::vector<bool> onMainThread;
    // Captures locals of the test by reference, so every posted update has to be delivered before
    // the body returns.
    observer.onUpdate = [&]() {
        seen.push_back(playhead->playheadTime());
        onMainThread.push_back(QThread::currentThread() == app.thread());
    };
    std::thread audio([&]() {
        playhead->setPlayheadTime(10);
        EXPECT_EQ(playhead->playheadTime(), 10) << "the time is visible at once";
        playhead->setPlayheadTime(20);
        // Repeats the current time and so posts nothing: three calls, two notifications.
        playhead->setPlayheadTime(20);
    });
    // With the worker finished, both changes are posted and seen can be read without a race.
    audio.join();
    EXPECT_EQ(observer.updates, 0) << "nothing runs until the main thread's loop does";
    QCoreApplication::processEvents();
    // Two changes, two notifications, each reading the time current at delivery.
    EXPECT_EQ(seen, (std::vector<long long>{20, 20}));
    EXPECT_EQ(onMainThread, (std::vector<bool>{true, true}));
}

TEST_F(PlayheadTest, PostedNotificationKeepsThePlayheadAlive) {
    std::weak_ptr<SharedPlayheadData> weak = playhead;
    std::thread audio([&]() { playhead->setPlayheadTime(5); });
    audio.join();
    playhead->detach(&observer);
    // Drops the fixture's own reference, leaving the pending call as the only owner until it has
    // run.
    playhead.reset();
    EXPECT_FALSE(weak.expired()) << "the posted call holds it";
    QCoreApplication::processEvents();
    EXPECT_TRUE(weak.expired());
    // Gives TearDown an object to detach from.
    playhead = std::make_shared<SharedPlayheadData>();
}

TEST_F(PlayheadTest, PlayingSelectionNotifiesNobody) {
    playhead->setPlayingSelection(true);
    EXPECT_TRUE(playhead->isPlayingSelection());
    EXPECT_EQ(observer.updates, 0);
}

// Each row: steps applied to a fresh play state, then the notifications and the playing flag.
struct PlayStateCase {
    // Becomes the last part of the test's name, so it must be unique in the table and free of
    // spaces.
    char const* name;
    std::vector<std::function<void(SharedPlayState&)>> steps;
    // The total over all the steps, not the count for the last one.
    int notifications;
    bool playing;
};

class PlayStateTest : public ::testing::TestWithParam<PlayStateCase> {};

TEST_P(PlayStateTest, NotifiesAsTheTransportChanges) {
    SharedPlayState state;
    RecordingObserver observer;
    state.attach(&observer);
    for (auto const& step : GetParam().steps)
        step(state);
    EXPECT_EQ(observer.updates, GetParam().notifications);
    EXPECT_EQ(state.isPlaying(), GetParam().playing);
    state.detach(&observer);
}

auto const play = [](SharedPlayState& s) { s.setIsPlaying(true); };
auto const stop = [](SharedPlayState& s) { s.setIsPlaying(false); };
auto const disable = [](SharedPlayState& s) { s.setIsPlayingDisabled(true); };
auto const enable = [](SharedPlayState& s) { s.setIsPlayingDisabled(false); };
auto const stopIfPlaying = [](SharedPlayState& s) { s.stopIfPlaying(); };

// For example, play then disable: starting notifies once, disabling stops playback and notifies
// again, giving 2 and not playing. With disable first, that step notifies once and play is
// ignored, giving 1.
INSTANTIATE_TEST_SUITE_P(
    Transport, PlayStateTest,
    ::testing::Values(PlayStateCase{"Play", {play}, 1, true},
                      PlayStateCase{"StopWhileStoppedStillNotifies", {stop}, 1, false},
                      PlayStateCase{"PlayWhileDisabledDoesNothing", {disable, play}, 1, false},
                      PlayStateCase{"DisableNotifiesOnceEvenWhenStopped", {disable, disable}, 1, false},
                      PlayStateCase{"DisableStopsPlayback", {play, disable}, 2, false},
                      PlayStateCase{"EnableNeverNotifies", {disable, enable, enable}, 1, false},
                      PlayStateCase{"PlayAfterEnabling", {disable, enable, play}, 2, true},
                      PlayStateCase{"StopIfPlayingWhilePlaying", {play, stopIfPlaying}, 2, false},
                      PlayStateCase{"StopIfPlayingWhileStopped", {stopIfPlaying}, 0, false}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace

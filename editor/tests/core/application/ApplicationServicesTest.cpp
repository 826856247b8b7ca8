// The small services of the editor core: the modifier-key monitor, timers as the platform drives
// them, the notification adapter, the mixer that holds the editor's tracks, and the playback stopper
// on a real project.
#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/application/PlaybackStopper.h"
#include "editor/core/application/Timer.h"
#include "editor/core/application/UpdateResponder.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "engine/playback/SharedPlayState.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"
#include "support/HeadlessTimer.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtEditorTest::NotificationCount;

namespace {

// A timer the test fires by hand, as the platform's event loop would.
using HandTimer = VtEditorTest::HeadlessTimer;

struct Count : Timer::TimerData {
    int fired = 0;
};

} // namespace

TEST(ModifierFlagMonitorTest, ToldAtOnceInAttachOrder) {
    ModifierFlagMonitor monitor;
    NotificationCount first(monitor);
    {
        NotificationCount second(monitor);
        monitor.modifierFlagsChanged(ShiftModifier | CommandModifier);
        EXPECT_EQ(monitor.modifierFlags(), 5);
        EXPECT_EQ(first.count, 1);
        EXPECT_EQ(second.count, 1);
    }
    // Detaching one never attached changes nothing.
    struct Stranger : VtMediaLib::Observer {
        void observerUpdate() override {}
    } stranger;
    monitor.detach(&stranger);
    monitor.modifierFlagsChanged(0);
    EXPECT_EQ(first.count, 2);
}

TEST(TimerTest, FiresItsCallbackAndDropsItsDataWhenStopped) {
    auto data = std::make_shared<Count>();
    HandTimer timer(
        0.25, [](Timer* t) { ++std::static_pointer_cast<Count>(t->timerData())->fired; }, data);
    EXPECT_FALSE(timer.isRunning());
    timer.start();
    timer.setMouseLocation(Point(4, 5));
    timer.fire();
    timer.fire();
    EXPECT_EQ(data->fired, 2);
    EXPECT_EQ(timer.interval(), 0.25);
    EXPECT_EQ(timer.mouseLocation(), Point(4, 5));

    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.timerData(), nullptr);
    // A timer without a callback fires quietly.
    HandTimer silent(1, nullptr, nullptr);
    silent.fire();
}

TEST(UpdateResponderTest, CallsItsFunctionWhileAttached) {
    VtMediaLib::Subject subject;
    int calls = 0;
    {
        UpdateResponder responder(&subject, [&calls] { ++calls; });
        subject.notify();
        EXPECT_EQ(calls, 1);
    }
    subject.notify();
    EXPECT_EQ(calls, 1);
}

TEST(VeltranoTest, UnifiedMixerIsFoundByName) {
    EXPECT_EQ(Veltrano::unifiedMixerName(), "UnifiedMixer");
    EditorProject p;
    // The model's test project has no mixer of that name.
    EXPECT_EQ(Veltrano::unifiedMixer(p.zu), nullptr);
}

TEST(PlaybackStopperTest, EditsStopPlaybackSelectionSavesDoNot) {
    EditorProject p;
    auto clip = p.movie(0, 0, 60);
    auto play = std::make_shared<VtRenderLib::SharedPlayState>();
    PlaybackStopper stopper(p.zu, play);

    play->setIsPlaying(true);
    p.zu->execute(VtMediaLib::NullCmd::create());
    SaveSelectionCmd::saveStateWithoutCombine(p.zu, p.selection, SaveSelectionCmd::RestoreOnUndo);
    EXPECT_TRUE(play->isPlaying());

    // The next command, whatever it is, goes through once.
    stopper.skipNextCommand();
    auto remove = VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(
        p.kinds.track(VtTest::TrackFamily::Visual, 0), clip);
    p.zu->execute(remove);
    EXPECT_TRUE(play->isPlaying());

    // Undo is a command like any other.
    p.zu->undo();
    EXPECT_FALSE(play->isPlaying());
}

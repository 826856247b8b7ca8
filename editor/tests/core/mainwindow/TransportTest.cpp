// The window's transport, keyboard and navigation on a configured headless window over a real project:
// clips of files the fixture writes with FFmpeg on the editor's tracks, the real timeline controller,
// selection and play state. Keys are the platform's key events as the core reads them; the space
// bar's tap is timed on a clock the test moves.
#include "RecordingUsageTracker.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Timer.h"
#include "editor/core/application/UsageTracker.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/project/SharedProjectViewState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/SliderWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"
#include "support/HeadlessWindowControls.h"
#include "support/ReadWriteMutexInspector.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using VtEditor::MainEditorWindow;
using VtEditor::Rect;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessImageButtonWidget;
using VtEditorTest::HeadlessMainEditorWindow;
using VtTest::ClipKind;

namespace {

// A key as the platform hands it to the window: the character and the key's class.
class Key : public VtEditor::KeyEvent {
public:
    // Letter matches none of the class questions below, so it is the key the window has no use
    // for; the other kinds answer yes to exactly one of them.
    enum Kind { Space, Delete, Return, Enter, Escape, ForwardFrame, BackwardFrame, Letter };

    explicit Key(Kind kind, long modifiers = 0) : m_kind(kind), m_modifiers(modifiers) {}

    bool hasCharacter() const override { return true; }
    // Return gives 13 and Enter gives 3, two characters for one class of key. Letter leaves the
    // switch through its break and reaches the last return, which also gives the function a result
    // for a value outside the enum.
    std::uint16_t character() const override {
        switch (m_kind) {
        case Space:
            return 32;
        case Delete:
            return 127;
        case Return:
            return 13;
        case Enter:
            return 3;
        case Escape:
            return 27;
        case ForwardFrame:
            return '.';
        case BackwardFrame:
            return ',';
        case Letter:
            break;
        }
        return 'a';
    }
    long modifiers() const override { return m_modifiers; }
    bool isDeleteKey() const override { return m_kind == Delete; }
    // Both kinds count, so a test can press either one to go back to where playback started.
    bool isReturnKey() const override { return m_kind == Return || m_kind == Enter; }
    bool isEscapeKey() const override { return m_kind == Escape; }
    bool isForwardFrameKey() const override { return m_kind == ForwardFrame; }
    bool isBackwardFrameKey() const override { return m_kind == BackwardFrame; }
    // The nudge and tab questions are answered no for each kind, so nothing pressed in these tests
    // can reach the window as one of those keys.
    bool isNudgeLeftKey() const override { return false; }
    bool isNudgeRightKey() const override { return false; }
    bool isNudgeUpKey() const override { return false; }
    bool isNudgeDownKey() const override { return false; }
    bool isTabKey() const override { return false; }
    bool isSpaceKey() const override { return m_kind == Space; }

private:
    Kind m_kind;
    long m_modifiers;
};

using RecordingTracker = VtEditorTest::RecordingUsageTracker;

// The window's services with a usage tracker that records what the platform would store.
class TrackingWindowFactory : public VtEditorTest::HeadlessWindowObjectFactory {
public:
    // Each call makes a new tracker and hands over the bare pointer; the factory neither keeps nor
    // deletes it. A test that wants the counts gets the tracker back through
    // UsageTracker::instance() and a cast.
    VtEditor::UsageTracker* createUsageTracker() const override { return new RecordingTracker(); }
};

// Holds one project, one window over it and the clock that times the space bar. The window exists
// from the constructor on but is configured only when a test asks, so a test can add clips first
// or leave the window unconfigured.
class TransportTest : public ::testing::Test {
protected:
    TransportTest() {
        // The factory is installed before the window is created, and the window is given the same
        // object, so both ways to the services lead to the tracking factory.
        VtEditor::EditorObjectFactory::setInstance(&factory);
        p.addUnifiedMixer(2);
        window.reset(HeadlessMainEditorWindow::create(&factory, Rect(0, 0, 1280, 800)));
        // The window reads the time through the fixture, so moving now is all it takes to make a
        // press long or short; no test sleeps. The captured pointer stays good because the
        // destructor drops the window first.
        window->setSpaceTapClock([this] { return now; });
    }
    ~TransportTest() override {
        // The window goes while its factory is still installed and its project still alive. Only
        // then is the global pointer cleared, which must happen before the factory member is
        // destroyed or the pointer would dangle.
        window.reset();
        VtEditor::EditorObjectFactory::setInstance(nullptr);
    }

    // Pictures over each [start, end) on the editor's first track, then the window configured over
    // the project.
    void configureWith(std::vector<std::pair<long long, long long>> const& clips) {
        // The pairs name start and end, but placing a clip takes start and length: {150, 300}
        // becomes a clip at 150 that is 150 ticks long.
        for (auto const& [start, end] : clips)
            p.placeOnUnified(ClipKind::Image, 0, start, end - start);
        // Configuring comes last, so the window opens on a timeline that already has its clips.
        // With an empty list it opens on an empty timeline.
        window->configure(p.zu);
    }

    long long playhead() const { return window->playheadData()->playheadTime(); }
    void setPlayhead(long long ticks) { window->playheadData()->setPlayheadTime(ticks); }
    bool playing() const { return window->playState()->isPlaying(); }

    // The result is the window's own answer: true when it took the key, false when the key is left
    // to others. The event lives on the stack for the length of the call only.
    bool press(Key::Kind kind, long modifiers = 0) {
        Key key(kind, modifiers);
        return window->keyPressEvent(&key);
    }
    bool release(Key::Kind kind) {
        Key key(kind);
        return window->keyReleaseEvent(&key);
    }
    // The space bar held for that long.
    void holdSpace(std::chrono::nanoseconds held) {
        // Both the press and the release must be taken by the window, whether or not the hold ends
        // up playing anything.
        EXPECT_TRUE(press(Key::Space));
        now += held;
        EXPECT_TRUE(release(Key::Space));
        // A second of rest separates this release from the next press, so one hold is never timed
        // together with another.
        now += 1s;
    }
    // Selects the time region over every track of the editor's mixer.
    void selectRegion(long long start, long long end) {
        window->timelineController()->selectRegionOnTrackRange(start, end, VtMediaLib::Range<int>(0, 1));
        // The selection reports start and length, so a region from 100 to 200 is compared as (100,
        // 100). A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(window->selection()->selectedTimeRange(), VtMediaLib::Range<long long>(start, end - start));
    }
    // Fires the zoom animation until it stops; the slider's values on the way.
    std::vector<double> runZoomAnimation() {
        std::vector<double> values;
        // The window's timer is null once the animation is over, which ends the loop. The limit of
        // 100 firings keeps an animation that never arrives from hanging the test; the check after
        // the loop then reports it.
        for (int i = 0; i < 100 && window->zoomAnimationTimer(); ++i) {
            EXPECT_TRUE(window->zoomAnimationTimer()->isRunning());
            // This firing may be the last, after which the window has no timer. That is why the
            // timer is asked for anew at each use and not kept in a local variable.
            window->zoomAnimationTimer()->fire();
            values.push_back(window->zoomSlider()->value());
        }
        EXPECT_EQ(window->zoomAnimationTimer(), nullptr);
        return values;
    }
    // The cast is to a reference, so a button that is not the headless kind throws std::bad_cast
    // instead of giving a null to check. The pointer itself must not be null.
    HeadlessImageButtonWidget& button(VtEditor::ImageButtonWidget* b) {
        return dynamic_cast<HeadlessImageButtonWidget&>(*b);
    }

    // Declared first, so it is built before the project and the window and destroyed after them.
    TrackingWindowFactory factory;
    EditorProject p;
    HeadlessMainEditorWindow::Owned window;
    // Starts 1000 seconds past the clock's zero, so no press is ever stamped with the value of a
    // default time_point.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point() + 1000s;
};

} // namespace

// ----- the space bar ------------------------------------------------------------------------------------

TEST_F(TransportTest, ASpaceTapPlaysAndAHoldOnlyPans) {
    configureWith({{0, 300}});

    // At the press nobody can know yet whether this is a tap or a hold, so both flags go up at
    // once and the choice to play waits for the release.
    EXPECT_TRUE(press(Key::Space));
    EXPECT_TRUE(window->spaceKeyHeld()->value);
    EXPECT_TRUE(window->canvasPanningMode()->value);
    // 200 ms counts as a tap; the 500 ms further down count as a hold. The limit lies somewhere
    // between the two.
    now += 200ms;
    EXPECT_TRUE(release(Key::Space));
    EXPECT_TRUE(playing());
    EXPECT_FALSE(window->spaceKeyHeld()->value);
    EXPECT_FALSE(window->canvasPanningMode()->value);
    EXPECT_EQ(button(window->playButton()).imageName(), "Pause");
    EXPECT_EQ(button(window->playButton()).alternateImageName(), "Pause_Down");
    EXPECT_EQ(button(window->playButton()).toolTip(), "Pause");

    // Playback has to be stopped here, because a press while playing stops it and would not start
    // the second half's hold.
    window->stopPlayback();
    now += 1s;
    EXPECT_TRUE(press(Key::Space));
    now += 500ms;
    // Panning stays on for as long as the key is down, even after the time for a tap has passed.
    EXPECT_TRUE(window->canvasPanningMode()->value);
    EXPECT_TRUE(release(Key::Space));
    EXPECT_FALSE(playing());
    EXPECT_FALSE(window->canvasPanningMode()->value);
    EXPECT_EQ(button(window->playButton()).imageName(), "Play");
}

// The press and its release are judged together: a press that stopped playback uses up the release
// that follows it.
TEST_F(TransportTest, SpaceWhilePlayingStopsOnThePressAndItsReleaseDoesNotRestart) {
    configureWith({{0, 300}});
    holdSpace(100ms);
    ASSERT_TRUE(playing());

    EXPECT_TRUE(press(Key::Space));
    EXPECT_FALSE(playing());
    // Playing, the press does not pan the canvas.
    EXPECT_FALSE(window->canvasPanningMode()->value);
    // 50 ms is short enough for a tap, so the length of the hold cannot be what keeps the release
    // from playing; it has to be that this press stopped playback.
    now += 50ms;
    EXPECT_TRUE(release(Key::Space));
    EXPECT_FALSE(playing());
}

TEST_F(TransportTest, AHeldSpaceBarRepeatsWithoutRestartingTheTap) {
    configureWith({{0, 300}});
    EXPECT_TRUE(press(Key::Space));
    now += 250ms;
    // The key repeats; the tap is still timed from the first press.
    EXPECT_TRUE(press(Key::Space));
    // The release comes 500 ms after the first press, a hold. Timed from the repeat it would be
    // only 250 ms.
    now += 250ms;
    EXPECT_TRUE(release(Key::Space));
    EXPECT_FALSE(playing());
}

// The press is still taken and the flags still follow the key, so the canvas can be panned with
// nothing on the timeline. Only the playing after a 100 ms tap is left out.
TEST_F(TransportTest, SpaceOnAnEmptyTimelineSetsAndClearsTheFlagsButNeverPlays) {
    configureWith({});
    EXPECT_TRUE(press(Key::Space));
    EXPECT_TRUE(window->spaceKeyHeld()->value);
    EXPECT_TRUE(window->canvasPanningMode()->value);
    now += 100ms;
    EXPECT_TRUE(release(Key::Space));
    EXPECT_FALSE(window->spaceKeyHeld()->value);
    EXPECT_FALSE(window->canvasPanningMode()->value);
    EXPECT_FALSE(playing());
}

// While anything is dragged neither the space bar nor the play button plays.
TEST_F(TransportTest, NothingPlaysDuringADrag) {
    configureWith({{0, 300}});
    // No dragged object is needed; the start of a drag alone blocks playing until the matching
    // dragEnded below. The space bar is still taken meanwhile, as holdSpace expects true for both
    // events.
    window->dragStarted(nullptr);
    holdSpace(100ms);
    EXPECT_FALSE(playing());
    button(window->playButton()).click();
    EXPECT_FALSE(playing());
    EXPECT_EQ(button(window->playButton()).imageName(), "Play");

    // Ending the drag lifts the block but starts nothing by itself; neither the tap nor the click
    // made during the drag is made up for. It takes the next click to play.
    window->dragEnded(nullptr, nullptr, true);
    button(window->playButton()).click();
    EXPECT_TRUE(playing());
}

// ----- playing a selection and returning ---------------------------------------------------------------

TEST_F(TransportTest, PlayingASelectedRangeStartsInsideIt) {
    struct Case {
        long long playhead;
        long long startsAt;
    };
    // With the region from 100 to 200, a playhead inside it is kept: 150 starts at 150. Before it
    // (50) or after it (250) playback starts at 100. The end is not part of the region, so 200
    // goes back to 100 as well.
    Case const cases[] = {{50, 100}, {150, 150}, {200, 100}, {100, 100}, {250, 100}};
    configureWith({{0, 300}});
    selectRegion(100, 200);
    for (auto const& c : cases) {
        // Playback and the selection flag are cleared before each case. Otherwise the click would
        // stop the previous case's playback, and the flag could be left over from it.
        window->stopPlayback();
        window->playheadData()->setPlayingSelection(false);
        setPlayhead(c.playhead);
        button(window->playButton()).click();
        EXPECT_TRUE(playing()) << c.playhead;
        EXPECT_EQ(playhead(), c.startsAt) << c.playhead;
        EXPECT_TRUE(window->playheadData()->isPlayingSelection()) << c.playhead;
        // The remembered start is the playhead before it was moved into the region: with the
        // playhead at 50 playback begins at 100, but 50 is what is kept.
        EXPECT_EQ(window->playbackStartTime(), c.playhead);
    }
    // The button stops what it started.
    button(window->playButton()).click();
    EXPECT_FALSE(playing());
}

TEST_F(TransportTest, PlayingWithoutASelectionStartsAtThePlayhead) {
    configureWith({{0, 300}});
    setPlayhead(70);
    button(window->playButton()).click();
    EXPECT_TRUE(playing());
    EXPECT_EQ(playhead(), 70);
    // Without a region the playhead is not moved and playback is not bound to a selection.
    EXPECT_FALSE(window->playheadData()->isPlayingSelection());
}

TEST_F(TransportTest, ReturnGoesBackToWherePlaybackStarted) {
    configureWith({{0, 300}});
    selectRegion(100, 200);
    // The playhead is inside the region, so playback starts at 150 and remembers 150. Return later
    // goes there and not to the region's start at 100, so the remembered time comes before the
    // selection.
    setPlayhead(150);
    holdSpace(100ms);
    ASSERT_TRUE(playing());
    // Playback has moved the playhead on.
    setPlayhead(190);
    EXPECT_TRUE(press(Key::Return));
    EXPECT_FALSE(playing());
    EXPECT_EQ(playhead(), 150);

    // Playback started after the playhead, no selection: the beginning.
    window->selection()->deselectAll();
    // Playback is started at 250 and the playhead then put at 120. The remembered 250 now lies
    // ahead, and going back must not move forward, so the result is 0.
    setPlayhead(250);
    holdSpace(100ms);
    window->stopPlayback();
    setPlayhead(120);
    EXPECT_TRUE(press(Key::Enter));
    EXPECT_EQ(playhead(), 0);

    // A selection before the playhead, playback started later: the selection's start.
    selectRegion(100, 200);
    // The last playback began at 250, which is past 160, so it is passed over again; this time
    // there is a region, and its start at 100 is nearer than the beginning.
    setPlayhead(160);
    EXPECT_TRUE(press(Key::Return));
    EXPECT_EQ(playhead(), 100);
}

// ----- frame steps ----------------------------------------------------------------------------------------

TEST_F(TransportTest, HeldFrameKeysSpeedUpAndAReleaseResetsTheStep) {
    // A timeline of 1000 ticks leaves room for all twenty presses, so the end cuts no step short.
    configureWith({{0, 1000}});
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(press(Key::ForwardFrame));
    // The step doubles after every six presses without a release. Twenty presses make six steps of
    // 1, six of 2, six of 4 and two of 8: 6 + 12 + 24 + 16 = 58.
    EXPECT_EQ(playhead(), 6 * 1 + 6 * 2 + 6 * 4 + 2 * 8);
    EXPECT_EQ(playhead(), 58);

    // The release is not taken by the window, yet it does its work: the step goes back to 1, so
    // the press after it moves from 58 to 57 and not by 8.
    EXPECT_FALSE(release(Key::ForwardFrame));
    EXPECT_EQ(window->scrubStep(), 1);
    EXPECT_TRUE(press(Key::BackwardFrame));
    EXPECT_EQ(playhead(), 57);
}

TEST_F(TransportTest, TheScrubStepStaysAt32AfterThirtyPresses) {
    configureWith({{0, 3000}});
    for (int i = 0; i < 30; ++i)
        press(Key::ForwardFrame);
    // scrubStep() is the step the next press will make. The thirtieth press still moved by 16, and
    // five groups of six have now brought the step to 32.
    EXPECT_EQ(window->scrubStep(), 32);
    long long const before = playhead();
    EXPECT_EQ(before, 6 * (1 + 2 + 4 + 8 + 16));
    // Ten more presses go past the next group of six, where a step without a limit would have
    // become 64. The playhead ends at 186 + 320 = 506, well inside the 3000 ticks.
    for (int i = 0; i < 10; ++i) {
        press(Key::ForwardFrame);
        EXPECT_EQ(window->scrubStep(), 32);
    }
    EXPECT_EQ(playhead(), before + 10 * 32);
}

TEST_F(TransportTest, FrameKeysStopAtTheTimelinesEnds) {
    configureWith({{0, 100}});
    // At 0 "," is left to others; at the end "." is.
    EXPECT_FALSE(press(Key::BackwardFrame));
    // The timeline's end is a place where the playhead may stand; only a step beyond it is
    // refused.
    setPlayhead(100);
    EXPECT_FALSE(press(Key::ForwardFrame));
    EXPECT_EQ(playhead(), 100);

    // A big step near the end stops at the end.
    setPlayhead(0);
    for (int i = 0; i < 18; ++i)
        press(Key::ForwardFrame);
    // Six steps each of 1, 2 and 4 make 42. The sum comes out exact only because the two refused
    // presses above did not count toward speeding up.
    ASSERT_EQ(playhead(), 6 + 12 + 24);
    // After eighteen presses the next step is 8. From 98 it would lead to 106, so it is cut to
    // 100, and the key is still taken because the playhead moved.
    setPlayhead(98);
    EXPECT_TRUE(press(Key::ForwardFrame));
    EXPECT_EQ(playhead(), 100);

    // A step stops playback.
    release(Key::ForwardFrame);
    setPlayhead(50);
    holdSpace(100ms);
    ASSERT_TRUE(playing());
    EXPECT_TRUE(press(Key::BackwardFrame));
    EXPECT_FALSE(playing());
    // The release before this put the step back from 8 to 1, so the playhead goes from 50 to 49.
    EXPECT_EQ(playhead(), 49);
}

// The timeline's start is the earliest start of its picture and sound tracks.
TEST_F(TransportTest, FrameKeysAreLeftAloneOnAnEmptyTimelineOrOneStartingLater) {
    // Each pass adds a movie and an audio clip at 40, so that none of these tracks brings the
    // timeline's start below 40.
    for (int i = 0; i < VtTest::RealKindsProject::kNumTracks; ++i) {
        p.movie(i, 40, 60);
        p.kinds.place(ClipKind::Audio, i, 40, 60);
    }
    configureWith({{40, 100}});
    setPlayhead(60);
    // At 60 the playhead is well past the start at 40 and a step back would stay on the clip. The
    // key is refused all the same, so a start later than 0 is enough for that.
    EXPECT_FALSE(press(Key::BackwardFrame));
    EXPECT_EQ(playhead(), 60);

    EditorProject empty;
    empty.addUnifiedMixer(1);
    // Declared after its project, so the second window is destroyed before the project it shows.
    HeadlessMainEditorWindow::Owned other(HeadlessMainEditorWindow::create(&factory, Rect(0, 0, 1280, 800)));
    other->configure(empty.zu);
    // press() speaks to the fixture's window, so the event for the other window is built by hand.
    Key forward(Key::ForwardFrame);
    EXPECT_FALSE(other->keyPressEvent(&forward));
}

TEST_F(TransportTest, ShiftedFrameKeysExtendTheRegionByTheSameStep) {
    configureWith({{0, 300}});
    setPlayhead(100);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(press(Key::ForwardFrame, VtEditor::ShiftModifier));
    EXPECT_EQ(playhead(), 103);
    // The region starts where the playhead stood at the first shifted press and ends at the
    // playhead now: from 100 to 103, a length of 3.
    EXPECT_EQ(window->selection()->selectedTimeRange(), VtMediaLib::Range<long long>(100, 3));
    release(Key::ForwardFrame);
    EXPECT_TRUE(press(Key::BackwardFrame, VtEditor::ShiftModifier));
    EXPECT_EQ(playhead(), 102);
    // The start at 100 stays fixed and the end moves with the playhead, so a step back to 102
    // shrinks the region to a length of 2 instead of starting a new one.
    EXPECT_EQ(window->selection()->selectedTimeRange(), VtMediaLib::Range<long long>(100, 2));
}

// ----- delete, escape and other keys
// -------------------------------------------------------------------------------

TEST_F(TransportTest, DeleteRemovesTheSelectionInOneUndoStep) {
    configureWith({{0, 100}});
    auto const clip = p.placeOnUnified(ClipKind::Image, 1, 20, 40);
    // With nothing selected the key is not taken, although there are clips on the timeline.
    EXPECT_FALSE(press(Key::Delete));

    window->selection()->selectObjects({clip});
    // Taken after the selection is made and right before the delete, so the comparison after the
    // undo covers the delete alone.
    std::string const before = p.document();
    int const steps = p.undoEntries();
    EXPECT_TRUE(press(Key::Delete));
    // The clip no longer has a track, but it still exists: the test holds a pointer to it, so it
    // can be asked.
    EXPECT_EQ(clip->parentTrack().lock(), nullptr);
    // The delete runs several commands but adds one entry, so the single undo below has to bring
    // the whole document back.
    EXPECT_EQ(p.undoEntries(), steps + 1);
    EXPECT_EQ(window->selection()->numSelectedObjects(), 0);
    p.zu->undo();
    EXPECT_EQ(p.document(), before);
}

// A delete runs several commands; between them the project stays locked, so that no render can
// take it for a frame of the half-done delete and make the next command wait for that frame.
// Playback stops as before.
TEST_F(TransportTest, DeleteKeepsTheProjectLockedFromItsFirstCommandToItsLast) {
    configureWith({{0, 100}});
    auto const clip = p.placeOnUnified(ClipKind::Image, 1, 20, 40);
    // Looks at the project's lock after each command. A count below zero is taken as held for
    // writing, zero as free. If the delete let go of the lock between two commands, a false would
    // be recorded at that place.
    struct LockWatch : VtMediaLib::CommandObserver {
        explicit LockWatch(VtMediaLib::ReadWriteMutex& mutex) : inspector(mutex) {}
        void preCommandNotify(std::shared_ptr<VtMediaLib::Command>) override {}
        // Each command's own hold has ended here.
        void postCommandNotify() override { heldAfter.push_back(inspector.count() < 0); }
        VtMediaLib::ReadWriteMutexInspector inspector;
        std::vector<bool> heldAfter;
    } watch(p.zu->mutex());
    // Attached only after the clips are placed, so the commands that placed them are not recorded.
    p.zu->attachCommandObserver(&watch);
    window->selection()->selectObjects({clip});
    // Set directly on the play state, so the test needs neither the space bar nor the clock to
    // have playback running when the delete comes.
    window->playState()->setIsPlaying(true);
    EXPECT_TRUE(press(Key::Delete));
    // The project outlives the watch, which is a local, and holds it by address. It has to be
    // detached before the test ends, including before any ASSERT below can return early.
    p.zu->detachCommandObserver(&watch);
    EXPECT_EQ(clip->parentTrack().lock(), nullptr);
    EXPECT_FALSE(playing());
    // With a single command there would be no gap between commands to look into, and the check on
    // the next line would prove nothing.
    ASSERT_GE(watch.heldAfter.size(), 2u) << "the delete runs several commands";
    EXPECT_EQ(watch.heldAfter, std::vector<bool>(watch.heldAfter.size(), true));
    // The lock held across the commands must be given back as well, or the next reader or writer
    // would wait for good.
    EXPECT_EQ(watch.inspector.count(), 0) << "free once the delete is done";
}

TEST_F(TransportTest, EscapeDeselectsWhatIsSelected) {
    configureWith({{0, 100}});
    // Escape is taken only when there is something to deselect; otherwise it is left to others.
    EXPECT_FALSE(press(Key::Escape));
    selectRegion(10, 20);
    EXPECT_TRUE(press(Key::Escape));
    EXPECT_EQ(window->selection()->numSelectedObjects(), 0);
    EXPECT_FALSE(press(Key::Letter));
}

// Keys can reach a window before the document configured it: nothing plays and nothing breaks.
TEST_F(TransportTest, AWindowNotYetConfiguredTakesKeysQuietly) {
    // The space bar is taken even now, as on an empty timeline, while the frame, delete and escape
    // keys are refused.
    EXPECT_TRUE(press(Key::Space));
    now += 100ms;
    EXPECT_TRUE(release(Key::Space));
    EXPECT_FALSE(playing());
    EXPECT_FALSE(press(Key::ForwardFrame));
    EXPECT_FALSE(press(Key::BackwardFrame));
    EXPECT_FALSE(press(Key::Delete));
    EXPECT_FALSE(press(Key::Escape));
    // The playhead data exists before the window is configured, so it can be read here.
    EXPECT_EQ(playhead(), 0);
}

// ----- transport buttons --------------------------------------------------------------------------------

TEST_F(TransportTest, TheTransportButtonsMoveThePlayheadWithinTheTimeline) {
    configureWith({{0, 100}});
    struct Step {
        // A pointer to the window's getter, so that one loop can go through buttons that are found
        // by different methods.
        VtEditor::ImageButtonWidget* (MainEditorWindow::*button)() const;
        long long from;
        long long to;
    };
    // Each row is a button, the playhead before the click and the playhead after it. The last
    // row's two entries start at the end their button moves toward, so from and to are equal and
    // the click has nowhere to go.
    Step const steps[] = {
        {&MainEditorWindow::fastForwardButton, 30, 100}, {&MainEditorWindow::rewindButton, 30, 0},
        {&MainEditorWindow::nextFrameButton, 30, 31},    {&MainEditorWindow::prevFrameButton, 30, 29},
        {&MainEditorWindow::nextFrameButton, 100, 100},  {&MainEditorWindow::prevFrameButton, 0, 0},
    };
    for (auto const& s : steps) {
        setPlayhead(s.from);
        // Playback is running before each click, so the check below can tell a button that stops
        // it from one that leaves it alone. At 100, the timeline's end, the tap plays too.
        holdSpace(100ms);
        bool const moves = s.from != s.to;
        // The ->* operator needs a plain pointer to the window, which is why get() is called on
        // the owner.
        button((window.get()->*s.button)()).click();
        EXPECT_EQ(playhead(), s.to) << s.from;
        // A button that moves the playhead stops playback; one that cannot leaves it playing.
        EXPECT_EQ(playing(), !moves) << s.from;
        // The next round's tap must find playback stopped, since a press while playing would stop
        // it and leave the round without playback.
        window->stopPlayback();
    }
}

// ----- jumps to edits and animations -------------------------------------------------------------------

TEST_F(TransportTest, JumpsToTheNextAndPreviousEdit) {
    configureWith({{0, 100}, {150, 300}});
    struct Case {
        long long from;
        long long next;
        long long previous;
    };
    // The edits are 0, 100, 150 and 300: both ends of each clip, the gap between them included. An
    // edit under the playhead does not count, so 100 leads to 150 and to 0. With no edit left on
    // that side the playhead stays, as 300 does going forward.
    Case const cases[] = {{120, 150, 100}, {200, 300, 150}, {300, 300, 150}, {0, 100, 0}, {100, 150, 0}};
    for (auto const& c : cases) {
        setPlayhead(c.from);
        window->jumpToNextEdit();
        EXPECT_EQ(playhead(), c.next) << c.from;
        // The jump forward has moved the playhead, so it is put back before the jump the other
        // way.
        setPlayhead(c.from);
        window->jumpToPreviousEdit();
        EXPECT_EQ(playhead(), c.previous) << c.from;
    }
    // Edits of every track count; a jump stops playback.
    p.placeOnUnified(ClipKind::Image, 1, 20, 40);
    // The clip just placed covers 20 to 60 on the second track, after the window was configured.
    // From 0 the jumps now stop at 20 and then 60, before the first track's edit at 100.
    setPlayhead(0);
    holdSpace(100ms);
    window->jumpToNextEdit();
    EXPECT_FALSE(playing());
    EXPECT_EQ(playhead(), 20);
    window->jumpToNextEdit();
    EXPECT_EQ(playhead(), 60);
}

TEST_F(TransportTest, JumpsToTheAnimationsOfTheSelectedClips) {
    p.placeOnUnified(ClipKind::Video, 0, 0, 40);
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 60, 90);
    // configureWith places pictures only; this test needs video clips, so it places them itself
    // and then configures the window.
    window->configure(p.zu);
    // The actions' times count from the clip's start at 60. This one runs from 10 for 20 ticks,
    // which is 70 to 90 on the timeline; the next runs from 110 to 140.
    p.addAction(clip, 10, 20);
    p.addAction(clip, 50, 30);
    // Not selected, no times of interest.
    EXPECT_FALSE(window->canJumpToNextKeyFrame());
    window->selection()->selectObjects({clip});

    struct Case {
        long long from;
        long long next;
        long long previous;
    };
    // The stops are 70, 90, 110 and 140, the start and end of each action, and -1 means that there
    // is none on that side. A stop under the playhead is skipped: from 90 the jumps go to 110 and
    // to 70.
    Case const cases[] = {{0, 70, -1}, {70, 90, -1}, {90, 110, 70}, {130, 140, 110}, {150, -1, 140}};
    for (auto const& c : cases) {
        setPlayhead(c.from);
        EXPECT_EQ(window->canJumpToNextKeyFrame(), c.next >= 0) << c.from;
        EXPECT_EQ(window->canJumpToPreviousKeyFrame(), c.previous >= 0) << c.from;
        // The jump is made only where one is expected; for the -1 cases the answer of the
        // can-method is the whole check.
        if (c.next >= 0) {
            window->jumpToNextKeyFrame();
            EXPECT_EQ(playhead(), c.next) << c.from;
        }
        setPlayhead(c.from);
        if (c.previous >= 0) {
            window->jumpToPreviousKeyFrame();
            EXPECT_EQ(playhead(), c.previous) << c.from;
        }
    }

    // The clips view shows no animations; the audio view has none of these.
    window->projectViewState()->selectViewNamed(VtEditor::SharedProjectViewState::MediaViewName);
    // From 0 the jump to 70 was possible in the first view, so a no here comes from the view and
    // not from the playhead's place.
    setPlayhead(0);
    EXPECT_EQ(window->currentActionBin(), nullptr);
    EXPECT_FALSE(window->canJumpToNextKeyFrame());
    window->projectViewState()->selectViewNamed(VtEditor::SharedProjectViewState::AudioViewName);
    EXPECT_EQ(window->currentActionBin(), p.zu->audioActionBin());
    EXPECT_FALSE(window->canJumpToNextKeyFrame());
}

TEST_F(TransportTest, WithoutMarkersTheMarkerJumpsStayPut) {
    configureWith({{0, 100}});
    setPlayhead(40);
    EXPECT_FALSE(window->canJumpToFirstTOCEntry());
    EXPECT_FALSE(window->canJumpToLastTOCEntry());
    EXPECT_FALSE(window->canJumpToNextTOCEntry());
    EXPECT_FALSE(window->canJumpToPreviousTOCEntry());
    // The jumps are called although each can-method has just said no, to show that calling them
    // anyway leaves the playhead at 40.
    window->jumpToFirstTOCEntry();
    window->jumpToNextTOCEntry();
    window->jumpToPreviousTOCEntry();
    window->jumpToLastTOCEntry();
    EXPECT_EQ(playhead(), 40);
}

TEST_F(TransportTest, TheMarkerJumpsGoToTheTimelinesAndTheClipsMarkers) {
    configureWith({{0, 100}});
    p.addMarker(20, "timeline");
    auto const clip = p.unifiedTrack(0)->mediaBegin()->second;
    // The marker list is reached through the clip's MediaFaces side, read as const so that the
    // const toc() is called. A clip without that side would throw std::bad_cast here.
    auto const toc = std::as_const(dynamic_cast<VtMediaLib::MediaFaces const&>(*clip)).toc();
    // Sets a key frame at 60 with the text "clip" on the clip's own marker list. The clip starts
    // at 0, so 60 in the clip is also 60 on the timeline.
    p.zu->execute(VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>::create(
        clip, toc, VtMediaLib::SafeRational(60), std::string("clip"), 0));
    // 40 lies between the timeline's marker at 20 and the clip's at 60, so the jumps below have to
    // treat the two lists as one sequence.
    setPlayhead(40);
    EXPECT_TRUE(window->canJumpToNextTOCEntry());
    window->jumpToNextTOCEntry();
    EXPECT_EQ(playhead(), 60);
    window->jumpToPreviousTOCEntry();
    EXPECT_EQ(playhead(), 20);
    EXPECT_FALSE(window->canJumpToPreviousTOCEntry());
    EXPECT_FALSE(window->canJumpToFirstTOCEntry()) << "the playhead is on the first marker";
    window->jumpToLastTOCEntry();
    EXPECT_EQ(playhead(), 60);
    EXPECT_FALSE(window->canJumpToNextTOCEntry());
}

TEST_F(TransportTest, ThePlayheadIsHeldInsideTheTimeline) {
    configureWith({{0, 100}});
    struct Case {
        long long asked;
        long long set;
    };
    // Both ends are allowed places. A time before 0 becomes 0 and one past 100 becomes 100;
    // neither is refused.
    Case const cases[] = {{-5, 0}, {0, 0}, {40, 40}, {100, 100}, {250, 100}};
    for (auto const& c : cases) {
        window->setPlayheadTime(c.asked);
        EXPECT_EQ(playhead(), c.set) << c.asked;
    }
    holdSpace(100ms);
    window->stopPlayingAndSetPlayheadTime(30);
    EXPECT_FALSE(playing());
    EXPECT_EQ(playhead(), 30);

    EditorProject empty;
    empty.addUnifiedMixer(1);
    HeadlessMainEditorWindow::Owned other(HeadlessMainEditorWindow::create(&factory, Rect(0, 0, 1280, 800)));
    other->configure(empty.zu);
    // An empty timeline has no length, so its start and end fall together and 50 is held at 0.
    other->setPlayheadTime(50);
    EXPECT_EQ(other->playheadData()->playheadTime(), 0);
}

// ----- zoom
// --------------------------------------------------------------------------------------------------

TEST_F(TransportTest, TheZoomAnimationMovesThreeUnitsAStep) {
    configureWith({{0, 100}});
    // Starts from a known value, because configuring has already set the slider to fit the
    // project.
    window->zoomSlider()->setValue(0);
    window->animateZoomToValue(10);
    ASSERT_NE(window->zoomAnimationTimer(), nullptr);
    EXPECT_DOUBLE_EQ(window->zoomAnimationTimer()->interval(), 1.0 / 60.0);
    // Steps of 3 from 0 give 3, 6 and 9; a further full step would reach 12, so the last one is
    // cut to land on 10 exactly. Whole numbers like these are exact as doubles and can be compared
    // directly.
    EXPECT_EQ(runZoomAnimation(), (std::vector<double>{3, 6, 9, 10}));

    // Down, and a running animation turns toward a new target.
    window->animateZoomToValue(4);
    // One firing takes the slider from 10 down to 7. The new target of 12 is then approached from
    // 7, which gives 10 and 12; the old target of 4 is dropped.
    window->zoomAnimationTimer()->fire();
    window->animateZoomToValue(12);
    EXPECT_EQ(runZoomAnimation(), (std::vector<double>{10, 12}));
}

namespace {

class FrenchLocalizer : public VtEditor::Localizer {
public:
    // A key that is not in the table comes back unchanged, so texts without a translation stay as
    // they are. The second argument is not used.
    std::string localize(std::string const& key, std::string const&) override {
        static std::map<std::string, std::string> const table = {
            {"Pause", "Pause (fr)"},
            {"Scale timeline to previous zoom level.", "Revenir au zoom précédent."},
        };
        auto const found = table.find(key);
        return found == table.end() ? key : found->second;
    }
};

} // namespace

// A localiser the application installs after the program started translates the transport's tips:
// they are looked up when first shown. In a fresh process, where no tip has been asked for yet.
TEST_F(TransportTest, TheTipsAreTranslatedByALocaliserInstalledAfterStart) {
    // In this style the child process starts the test program afresh and runs this test alone, so
    // nothing looked up by earlier tests is there. A plain fork would copy the parent's memory,
    // tips included.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent sees only how the child ended, so both findings are folded into the exit code: 0
    // when both tips are translated, 1 otherwise. The localiser is installed after the fixture has
    // already created the window.
    EXPECT_EXIT(
        {
            VtEditor::Localizer::setInstance(std::make_unique<FrenchLocalizer>());
            configureWith({{0, 100}});
            holdSpace(100ms);
            bool const pause = button(window->playButton()).toolTip() == "Pause (fr)";
            button(window->zoomButton()).click();
            runZoomAnimation();
            bool const back = button(window->zoomButton()).toolTip() == "Revenir au zoom précédent.";
            VtEditor::Localizer::setInstance(nullptr);
            std::exit(pause && back ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(TransportTest, TheZoomButtonGoesToTheMaximumAndBack) {
    configureWith({{0, 100}});
    auto& zoom = button(window->zoomButton());
    // The window opens with the project's length in view, short of the maximum.
    double const opened = window->zoomSlider()->value();
    // If the window opened at the maximum, the first click would have no way up and the trip there
    // and back would show nothing.
    ASSERT_LT(opened, 50);

    zoom.click();
    runZoomAnimation();
    EXPECT_EQ(window->zoomSlider()->value(), 50);
    EXPECT_TRUE(window->isZoomAtLimit());
    // At the maximum the button changes its image, since the next press leads back.
    EXPECT_EQ(zoom.imageName(), MainEditorWindow::zoomSmallButtonImageNormal);

    zoom.click();
    runZoomAnimation();
    // The opening zoom is fitted to the project and need not be a whole number, so it is compared
    // with a tolerance for rounding.
    EXPECT_DOUBLE_EQ(window->zoomSlider()->value(), opened);
    EXPECT_FALSE(window->isZoomAtLimit());
    EXPECT_EQ(zoom.imageName(), MainEditorWindow::zoomBigButtonImageNormal);

    // A zoom the user chose is not the limit: the next press goes to the maximum again.
    dynamic_cast<VtEditorTest::HeadlessSliderWidget&>(*window->zoomSlider()).drag(10);
    EXPECT_FALSE(window->isZoomAtLimit());
    zoom.click();
    runZoomAnimation();
    EXPECT_EQ(window->zoomSlider()->value(), 50);
    zoom.click();
    runZoomAnimation();
    // The button returns to 10, the zoom it last left, and not to the one the window opened with:
    // each trip to the maximum remembers its own starting point.
    EXPECT_EQ(window->zoomSlider()->value(), 10);
}

// ----- record and mode buttons ------------------------------------------------------------------------

TEST_F(TransportTest, TheRecordButtonFollowsTheRecordersState) {
    using Status = MainEditorWindow::RecorderStatus;
    using Action = MainEditorWindow::RecorderButtonAction;
    struct Case {
        Status status;
        Action action;
        char const* image;
        char const* toolTip;
    };
    // Action and appearance are listed apart because they do not always go together: Quitting has
    // the Pause action with the image and tip for opening the recorder. Paused shows the same
    // image as well, and only its tip tells it apart.
    Case const cases[] = {
        {Status::Launched, Action::OpenRecorder, "RecordingButton", "Open recorder window"},
        {Status::Prepared, Action::OpenRecorder, "RecordingButton", "Open recorder window"},
        {Status::Recording, Action::Pause, "PauseRecording", "Pause the recording process"},
        {Status::Pausing, Action::OpenRecorder, "RecordingButton", "Open recorder window"},
        {Status::Paused, Action::Unpause, "RecordingButton", "Resume the recording process"},
        {Status::Quitting, Action::Pause, "RecordingButton", "Open recorder window"},
        {Status::Aborted, Action::OpenRecorder, "RecordingButton", "Open recorder window"},
        {Status::Error, Action::OpenRecorder, "RecordingButton", "Open recorder window"},
        {Status::Finished, Action::OpenRecorder, "RecordingButton", "Open recorder window"},
        {Status::Crashed, Action::OpenRecorder, "RecordingButton", "Open recorder window"},
    };
    configureWith({{0, 100}});
    auto& record = button(window->recordingButton());
    for (auto const& c : cases) {
        // The two methods take the status as a plain number, so the enum value is converted here.
        int const status = static_cast<int>(c.status);
        EXPECT_EQ(MainEditorWindow::recorderButtonAction(status), c.action) << status;
        // One button goes through all the states in turn, so each update has to replace whatever
        // the one before it left, the image as well as the tip.
        MainEditorWindow::updateRecorderButton(&record, status);
        EXPECT_EQ(record.imageName(), c.image) << status;
        EXPECT_EQ(record.alternateImageName(), "") << status;
        EXPECT_EQ(record.toolTip(), c.toolTip) << status;
    }
}

TEST_F(TransportTest, TheRecordButtonStopsPlaybackAndOpensTheRecorder) {
    configureWith({{0, 100}});
    holdSpace(100ms);
    button(window->recordingButton()).click();
    EXPECT_FALSE(playing());
    // The headless window counts the calls by method name, so the test sees that the recorder was
    // asked for once.
    EXPECT_EQ(window->callCount("showRecorderUI"), 1);
    window->setRecordingButtonState(true);
    EXPECT_EQ(window->recordingButton()->state(), 1);
}

TEST_F(TransportTest, CroppingModeCountsEachTimeItIsTurnedOn) {
    configureWith({{0, 100}});
    auto* tracker = dynamic_cast<RecordingTracker*>(VtEditor::UsageTracker::instance());
    // The cast gives null if the instance is missing or is another kind of tracker, and the test
    // stops here before it is used.
    ASSERT_NE(tracker, nullptr);
    // Indexing the map adds a key that was never counted with the value 0, where count() would say
    // -1. The sum at the end therefore works for a first use too, and counts already there do not
    // matter.
    long long const before = tracker->counts[VtEditor::UsageTracker::CropMode];

    button(window->cropButton()).click();
    EXPECT_TRUE(window->croppingMode());
    window->toggleCroppingMode();
    EXPECT_FALSE(window->croppingMode());
    button(window->cropButton()).click();
    EXPECT_TRUE(window->croppingMode());
    EXPECT_EQ(window->cropButton()->state(), 1);
    // The mode was turned on, off and on again. Only turning it on is counted, by button both
    // times, which makes two.
    EXPECT_EQ(tracker->counts[VtEditor::UsageTracker::CropMode], before + 2);
}

TEST_F(TransportTest, ThePropertiesButtonShowsAndHidesThePanel) {
    configureWith({{0, 100}});
    auto& properties = button(window->propertiesButton());
    // The panel is hidden when the window opens, so the first click shows it.
    properties.click();
    EXPECT_TRUE(window->isPropertiesPanelVisible());
    properties.click();
    EXPECT_FALSE(window->isPropertiesPanelVisible());
}

TEST_F(TransportTest, TheMediaButtonSlidesTheAssetBinOutAndIn) {
    configureWith({{0, 100}});
    auto& media = button(window->mediaButton());
    // The asset bin is visible when the window opens, the opposite of the properties panel, so the
    // first click hides it.
    ASSERT_TRUE(window->isAssetBinVisible());
    media.click();
    EXPECT_FALSE(window->isAssetBinVisible());
    // The preview takes over the room at the left edge when the bin is gone and moves right by the
    // bin's full width when it returns. Both places are already right when the click returns.
    EXPECT_EQ(window->previewWidget()->geometry().x(), 0);
    media.click();
    EXPECT_TRUE(window->isAssetBinVisible());
    EXPECT_EQ(window->previewWidget()->geometry().x(), MainEditorWindow::AssetBinWidth);
}

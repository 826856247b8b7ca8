// The playhead controller on the headless half over a real project's timeline controller at zoom 25
// (477.4845 pixels for 1000 ticks): the ruler, handle, time code and line it builds, presses and
// drags on the ruler and the handle, the autoscroll timer fired by hand, the line and label
// following the playhead, and the handle's menu.
#include "editor/core/timeline/PlayheadController.h"

#include "actionlib/InternalZuProject.h"
#include "core/timeline/TrackAreaWindow.h"
#include "editor/core/application/Timer.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/timeline/TimeCode.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/HeadlessLabelWidget.h"
#include "support/HeadlessTimelineWidgets.h"
#include "support/HeadlessWidget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VtEditor::MouseEvent;
using VtEditor::PlayheadController;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditorTest::HeadlessWidgetFactory;
using VtEditorTest::TrackAreaWindow;
using VtTest::ClipKind;

namespace {

// Holds a controller wired to the window's hub, zoom and timeline widget, with headless widgets
// from the factory in place of real ones. Tests feed mouse events straight to the ruler or handle,
// then read the time back from the window's playhead and the positions from the widgets.
class PlayheadControllerTest : public ::testing::Test {
protected:
    PlayheadControllerTest()
        : playhead(window.hub.get(), nullptr, nullptr, window.zoom, window.timelineWidget,
                   &HeadlessWidgetFactory::instance()) {
        // A project 3000 ticks long, so that the playhead has room.
        window.project.placeOnUnified(ClipKind::Image, 0, 0, 3000);
    }

    // Reads the model, not the controller: inside this class the bare name playhead is the
    // controller, while window.playhead holds the time it changes.
    long long playheadTime() const { return window.playhead->playheadTime(); }
    VtEditorTest::HeadlessLabelWidget* label() const {
        return dynamic_cast<VtEditorTest::HeadlessLabelWidget*>(playhead.timeLabel());
    }
    // Where a ruler press at x puts the playhead.
    long long expectedAt(double x) const {
        // The upper bound comes from the hub and not from a fixed 3000, so the expectation follows
        // the controller's own limit. std::clamp needs that bound to be at least 0, which is one
        // more reason for the clip placed in the constructor.
        return std::clamp(window.hub->timeForPosition(x), 0LL, window.hub->maxTimeForPlayhead());
    }
    // A failed assertion here ends the helper alone; the calling test runs on, so its later checks
    // may fail as well.
    void pressRuler(double x) {
        MouseEvent press(Point(x, 20), 0, 1.0, 1, 1);
        ASSERT_TRUE(playhead.playheadTrackWidget()->mouseDown(&press));
    }

    // Must stay declared before the controller. The constructor passes pointers out of the window,
    // and members are destroyed in reverse order, so the controller goes while those pointers
    // still hold.
    TrackAreaWindow window;
    PlayheadController playhead;
};

} // namespace

TEST_F(PlayheadControllerTest, BuildsTheRulerTheHandleWithItsMenuTheTimeCodeAndTheLine) {
    VtEditor::PlayheadTrackWidget* ruler = playhead.playheadTrackWidget();
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->geometry(), Rect(0, 0, 1124, 40));
    EXPECT_EQ(ruler->parent(), window.timelineWidget);
    EXPECT_EQ(dynamic_cast<VtEditorTest::HeadlessPlayheadTrackWidget*>(ruler)->timeScale, window.hub.get());
    VtEditor::PlayheadWidget* handle = playhead.playheadWidget();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->geometry(), Rect(-8, 0, 27, 18));
    EXPECT_EQ(handle->parent()->parent(), ruler) << "on the strip over the ruler";
    EXPECT_EQ(dynamic_cast<VtEditorTest::HeadlessWidget*>(handle)->menuTitles(),
              (std::vector<std::string>{"Split Selected At Playhead", "Split All At Playhead",
                                        "Add Marker To Timeline", "Add Marker To Media"}));
    // The title is listed in the menu all the same; choosing it merely reports false, because the
    // fixture passes null for the controller's optional arguments.
    EXPECT_FALSE(
        dynamic_cast<VtEditorTest::HeadlessWidget*>(handle)->chooseMenuItem("Add Marker To Timeline"))
        << "no marker controller, no markers";
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(label()->text, "0:00:00:00");
    // The handle's left -8 plus its width 27 plus the gap of 4 gives 23.
    EXPECT_EQ(label()->geometry(), Rect(23, 2, 60, 14)) << "4 pixels right of the handle";
    EXPECT_EQ(playhead.playheadBarWidget()->geometry(), Rect(96, 1, 3, 18));
    EXPECT_EQ(playhead.playheadBarWidget()->parent(), window.timelineWidget);
    ASSERT_NE(playhead.autoscrollTimer(), nullptr);
    EXPECT_EQ(playhead.autoscrollTimer()->interval(), 1.0 / 30.0);
    EXPECT_FALSE(playhead.autoscrollTimer()->isRunning());
    EXPECT_EQ(playhead.playheadWidth(), 27);
    // Less than the 18 of the handle's geometry. The line's top is later checked against this
    // smaller height, so the two are not interchangeable.
    EXPECT_EQ(playhead.playheadHeight(), 14);
}

TEST_F(PlayheadControllerTest, ARulerPressMovesThePlayheadThereStopsPlaybackAndHoldsTheTimerUntilRelease) {
    // Playback has to be running before the press, or the check that it stopped would prove
    // nothing.
    window.playState->setIsPlaying(true);
    pressRuler(100);
    EXPECT_EQ(playheadTime(), expectedAt(100));
    // Guards the line above, which would also hold if both sides were clamped to 0. At this zoom
    // 100 pixels are about 209 ticks.
    EXPECT_GT(playheadTime(), 0);
    EXPECT_FALSE(window.playState->isPlaying());
    EXPECT_TRUE(playhead.autoscrollTimer()->isRunning());
    MouseEvent release(Point(100, 20), 0, 1.1, 1, 1);
    playhead.playheadTrackWidget()->mouseUp(&release);
    EXPECT_FALSE(playhead.autoscrollTimer()->isRunning());
}

TEST_F(PlayheadControllerTest, APressIsHeldWithinZeroAndTheLastAllowedTime) {
    pressRuler(-40);
    EXPECT_EQ(playheadTime(), 0) << "left of the ruler's start";
    // About 209,000 ticks at this zoom, far beyond the 3000-tick clip, so the upper limit decides.
    // No release comes between the two presses; the second is taken regardless.
    pressRuler(100000);
    EXPECT_EQ(playheadTime(), window.hub->maxTimeForPlayhead());
}

TEST_F(PlayheadControllerTest, ARulerDragFollowsThePointer) {
    pressRuler(10);
    MouseEvent drag(Point(60, 20), 0, 1.1, 1, 1);
    playhead.playheadTrackWidget()->mouseDragged(&drag);
    // The pointer's position on the ruler counts, not the 50 pixels travelled since the press.
    EXPECT_EQ(playheadTime(), expectedAt(60));
}

// The handle at tick 0 sits at -8 on the strip; pressed 20 pixels into it (6.5 right of its centre at
// 13.5) and dragged 10 further, the ruler gets the centre moved by 10: 5.5 + 10.
TEST_F(PlayheadControllerTest, AHandleDragTakesTheRulersRoadWithTheHandlesCentre) {
    VtEditor::PlayheadWidget* handle = playhead.playheadWidget();
    MouseEvent press(Point(20, 5), 0, 1.0, 1, 1);
    ASSERT_TRUE(handle->mouseDown(&press));
    EXPECT_TRUE(playhead.autoscrollTimer()->isRunning());
    // Event positions are relative to the handle. With its left at -8, the pointer is at 22 on the
    // strip; less the 6.5 between grab point and centre, that gives 15.5.
    MouseEvent drag(Point(30, 5), 0, 1.1, 1, 1);
    handle->mouseDragged(&drag);
    EXPECT_EQ(playheadTime(), expectedAt(15.5));
    handle->mouseUp(&drag);
    EXPECT_FALSE(playhead.autoscrollTimer()->isRunning());
}

TEST_F(PlayheadControllerTest, TheTimerScrollsRightOnlyAtTheRulersRightEdge) {
    pressRuler(10);
    long long const pressed = playheadTime();
    VtEditor::Timer* timer = playhead.autoscrollTimer();
    // The timer carries its own mouse location, so each case sets it before firing; no drag event
    // is sent.
    timer->setMouseLocation(Point(500, 20));
    timer->fire();
    EXPECT_EQ(playheadTime(), pressed) << "in the middle";
    timer->setMouseLocation(Point(0, 20));
    timer->fire();
    EXPECT_EQ(playheadTime(), pressed) << "at the left edge";
    // Two pixels short of the ruler's right end at 1124, which is close enough to scroll.
    timer->setMouseLocation(Point(1122, 20));
    timer->fire();
    // One firing adds one step to the pressed time, roughly 67 ticks at this zoom. The two earlier
    // firings must have added nothing for this sum to hold.
    EXPECT_EQ(playheadTime(), pressed + window.hub->durationForLength(32.0)) << "32 pixels' worth of ticks";
}

TEST_F(PlayheadControllerTest, TheHandleLineAndTimeCodeFollowThePlayhead) {
    window.playhead->setPlayheadTime(1000);
    playhead.movePlayheadWidget();
    // 1000 ticks lie 477.48 pixels from the start.
    EXPECT_EQ(playhead.playheadWidget()->geometry().left(), 469);
    // The line is 3 wide, so its middle is at 477, 8 pixels right of the handle's left edge at
    // 469.
    EXPECT_EQ(playhead.playheadBarWidget()->geometry().left(), 475.5) << "centred under the handle's point";
    EXPECT_EQ(label()->text, VtEditor::TimeCode::format(1000, window.project.zu->editRate()));
    // Pins the text itself, since the check above would accept any mistake the shared formatter
    // makes. At 30 ticks a second, 33 seconds take 990 ticks and leave 10 frames.
    EXPECT_EQ(label()->text, "0:00:33:10");
    EXPECT_EQ(label()->geometry(), Rect(500, 2, 60, 14));
    EXPECT_EQ(playhead.playheadPosition(), Point(469, 0));

    // Near the ruler's end the label moves to the handle's left.
    window.playhead->setPlayheadTime(2250);
    playhead.movePlayheadWidget();
    Rect const handle = playhead.playheadWidget()->geometry();
    // Makes sure the label really would not fit on the right; otherwise the next check would test
    // the wrong case.
    ASSERT_GT(handle.right() + 4 + 60, 1124);
    EXPECT_EQ(label()->geometry(), Rect(handle.left() - 64, 2, 60, 14));
}

TEST_F(PlayheadControllerTest, TheTimeCodeReadsHoursMinutesSecondsAndFrames) {
    // The time is passed in directly, so the playhead need not move. 3725 seconds are 1 hour, 2
    // minutes and 5 seconds, and 7 ticks remain as frames.
    playhead.updateTimeCodeWidget(3725 * 30 + 7);
    EXPECT_EQ(label()->text, "1:02:05:07");
    playhead.updateTimeCodeWidget(31);
    EXPECT_EQ(label()->text, "0:00:01:01");
}

// At fewer than one tick a second there are no frames to count: the time code still reads.
TEST(PlayheadControllerSlowRateTest, AnEditRateUnderOneTickASecondShowsTheTimeCode) {
    // Half a tick a second, so 5 ticks last 10 seconds.
    auto const slow = ZuMediaLib::InternalZuProject::create(
        VtMediaLib::InternalProject::create(VtMediaLib::ProjectEditRate::EditRate(1, 2)));
    TrackAreaWindow window(slow);
    PlayheadController playhead(window.hub.get(), nullptr, nullptr, window.zoom, window.timelineWidget,
                                &HeadlessWidgetFactory::instance());
    playhead.updateTimeCodeWidget(5);
    auto* label = dynamic_cast<VtEditorTest::HeadlessLabelWidget*>(playhead.timeLabel());
    EXPECT_EQ(label->text, "0:00:10:00");
}

TEST_F(PlayheadControllerTest, SplitSelectedAtPlayheadSplitsTheSelectedClipInOneStep) {
    auto const clip = window.project.unifiedTrack(0)->allMedias().front();
    window.project.selection->selectMedia(clip);
    window.playhead->setPlayheadTime(1000);
    // Taken after the selection and the playhead are set, so that the replay is measured against
    // the split alone.
    auto const before = window.project.snapshot();
    auto* handle = dynamic_cast<VtEditorTest::HeadlessWidget*>(playhead.playheadWidget());
    ASSERT_TRUE(handle->chooseMenuItem("Split Selected At Playhead"));
    // The 22 characters cover the first track and the bracket that opens the next, which leaves
    // the other tracks out of the comparison.
    EXPECT_EQ(window.project.unifiedLayout().substr(0, 22), "[0..1000 1000..3000 ][");
    window.project.expectReplays(before);
}

TEST_F(PlayheadControllerTest, LayoutOperationsMoveTheRulerAndClipTheLine) {
    playhead.scroll(120);
    EXPECT_EQ(
        dynamic_cast<VtEditorTest::HeadlessPlayheadTrackWidget*>(playhead.playheadTrackWidget())->offset,
        -120);
    // The two points give top and bottom: 300 less 40 makes the height of 260, and the line keeps
    // its x of 96.
    playhead.resize(Point(0, 40), Point(0, 300));
    EXPECT_EQ(playhead.playheadBarWidget()->geometry(), Rect(96, 40, 3, 260));
    playhead.resize(900);
    EXPECT_EQ(playhead.playheadTrackWidget()->width(), 900);
    EXPECT_EQ(playhead.playheadWidget()->parent()->width(), 900);
    auto* line = dynamic_cast<VtEditorTest::HeadlessPlayheadBarWidget*>(playhead.playheadBarWidget());
    // The right edge is -2 + 902 = 900, the new width, while top and height come from the resize
    // before it. The order of these calls therefore matters.
    EXPECT_EQ(line->clipRect, Rect(-2, 40, 902, 260)) << "never left of the ruler's left cap";
    playhead.movePlayheadTrackToYPosition(50);
    EXPECT_EQ(playhead.playheadTrackWidget()->geometry().top(), 50);
    // The ruler's top at 50 plus the playhead height of 14.
    EXPECT_EQ(playhead.playheadBarWidget()->geometry().top(), 64);
}

TEST(PlayheadControllerLifeTest, TheLineGoesWithTheControllerAndATimelineWidgetGoneFirstIsNoFault) {
    TrackAreaWindow window;
    // Declared outside the block so that it can be asked about the line once the controller is
    // gone.
    VtEditor::WeakWidgetPtr<VtEditor::PlayheadBarWidget> line;
    {
        PlayheadController playhead(window.hub.get(), nullptr, nullptr, window.zoom, window.timelineWidget,
                                    &HeadlessWidgetFactory::instance());
        line = VtEditor::WeakWidgetPtr<VtEditor::PlayheadBarWidget>(playhead.playheadBarWidget());
    }
    // The timeline widget, the line's parent, is still alive here, so it is the controller's end
    // that removes the line.
    EXPECT_FALSE(line);

    auto playhead =
        std::make_unique<PlayheadController>(window.hub.get(), nullptr, nullptr, window.zoom,
                                             window.timelineWidget, &HeadlessWidgetFactory::instance());
    // A closing window may take down the timeline, and the line with it, before the controller.
    window.hub.reset();
    VtEditor::Widget::deleteWidget(window.timelineWidget);
    // Leaves no dangling pointer in the window, whose own destructor has yet to run.
    window.timelineWidget = nullptr;
    // The controller is destroyed after the hub and widget it was given. There is nothing to
    // assert: getting through this line is the test.
    playhead.reset();
}

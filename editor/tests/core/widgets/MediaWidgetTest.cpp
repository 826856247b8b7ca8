// The clip widget on real clips of a real project: its place follows the clip's times through real
// commands and their undo, its height is shared between marker rail, content and effect drawer, its
// trim cursors follow the clip's limits and the Option key, and its mouse input reaches the clip
// controller. Headless, at 2 pixels per tick.
#include "editor/core/widgets/MediaWidget.h"

#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/dragndrop/DragNDropUtil.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/SubTimeline.h"
#include "medialib/timeline/Track.h"
#include "support/ClipWidgetScene.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <stdexcept>

using VtEditor::MediaWidget;
using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditorTest::ClipWidgetScene;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media>;

// Writes a widget's geometry as "x,y WxH" in its parent's coordinates, so one string comparison
// covers position and size. Whole numbers print without decimals: a clip at 100 with length 60
// gives "200,2 120x50" at 2 pixels per tick.
std::string place(MediaWidget* widget) {
    std::ostringstream out;
    Rect const g = widget->geometry();
    out << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    return out.str();
}

// Moves the clip by an offset in ticks relative to where it is, as an undoable step. The clip must
// be on a track, since the command works on its parent track.
void move(ClipWidgetScene& scene, MediaPtr const& clip, long long offset) {
    scene.p.zu->execute(VtMediaLib::MoveCmd::create(clip->parentTrack().lock(), clip, offset));
}

// Changes the size and keeps the position. It goes through setGeometry, so the widget shares out
// its height and renews its cursors as it does for a resize from outside.
void resizeTo(MediaWidget* widget, double width, double height) {
    Rect g = widget->geometry();
    g.setWidth(width);
    g.setHeight(height);
    widget->setGeometry(g);
}

// Makes a mouse event at a point in the widget's own coordinates. The handlers take a pointer, so
// callers keep the result in a named variable for as long as they use it.
MouseEvent at(double x, double y, long modifiers = 0) {
    return MouseEvent(Point(x, y), modifiers, 0.0, 1, 1);
}

} // namespace

TEST(MediaWidgetTest, AWidgetTakesThePlaceItsClipsTimesGiveThroughEditsAndTheirUndo) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    EXPECT_EQ(place(widget), "200,2 120x50");

    // The clip now starts at 130, which puts the widget at 260; undo and redo have to move it as
    // the command itself did.
    move(scene, clip, 30);
    EXPECT_EQ(place(widget), "260,2 120x50");
    scene.p.zu->undo();
    EXPECT_EQ(place(widget), "200,2 120x50");
    scene.p.zu->redo();
    EXPECT_EQ(place(widget), "260,2 120x50");

    // The start goes from 130 to 140 while the end stays at 190, so the widget moves right by 20
    // pixels and loses the same 20 in width.
    scene.p.zu->execute(VtMediaLib::TrimStartCmd::create(clip->parentTrack().lock(), clip, 10));
    EXPECT_EQ(place(widget), "280,2 100x50");
    // Takes 20 ticks off the end: 140..170 is left, 60 pixels wide, and the position doesn't
    // change.
    scene.p.zu->execute(VtMediaLib::TrimEndCmd::create(clip->parentTrack().lock(), clip, 20));
    EXPECT_EQ(place(widget), "280,2 60x50");
    // These two undos take back the trims, and the third one further down takes back the move. The
    // redo above put the move back as the same single step.
    scene.p.zu->undo();
    scene.p.zu->undo();
    EXPECT_EQ(place(widget), "260,2 120x50");
    scene.p.zu->undo();
    EXPECT_EQ(place(widget), "200,2 120x50");
}

TEST(MediaWidgetTest, SplitAndRippleDeleteThroughTheControllerMoveTheWidgetsOfTheClipsTheyChange) {
    ClipWidgetScene scene;
    MediaPtr first = scene.p.movie(0, 0, 50);
    MediaPtr second = scene.p.movie(0, 100, 60);
    MediaWidget* firstWidget = scene.show(first);
    MediaWidget* secondWidget = scene.show(second);
    EXPECT_EQ(place(secondWidget), "200,2 120x50");

    // The flag asks for a ripple delete: the second clip moves from 100 to 50, the length of the
    // deleted clip, so its widget goes to 100 pixels.
    scene.controller.deleteMedia(first, true);
    EXPECT_EQ(place(secondWidget), "100,2 120x50");
    scene.p.zu->undo();
    EXPECT_EQ(place(secondWidget), "200,2 120x50");
    EXPECT_EQ(place(firstWidget), "0,2 100x50");

    // The split takes its place from the controller's playhead, so the playhead has to be set
    // before the call.
    scene.controller.playhead = 130;
    scene.controller.splitMedia(second);
    // The existing clip keeps the left part, 100..130, so its widget stays at 200 and shrinks to
    // 60 pixels. The right part is a new clip and needs a widget of its own.
    EXPECT_EQ(place(secondWidget), "200,2 60x50");
    auto const track = second->parentTrack().lock();
    // At a cut the lookup returns two clips, the one that ends at 130 and the one that starts
    // there. They must differ, or the track would not have been split.
    auto const [left, right] = track->mediaAtTime(130);
    ASSERT_TRUE(right);
    ASSERT_NE(right, left);
    EXPECT_EQ(place(scene.show(right)), "260,2 60x50");
    scene.p.zu->undo();
    EXPECT_EQ(place(secondWidget), "200,2 120x50");
    // The redo must shrink the widget again, although it grew back with the undo.
    scene.p.zu->redo();
    EXPECT_EQ(place(secondWidget), "200,2 60x50");
}

TEST(MediaWidgetTest, APositionAndLengthNeverMakeAWidgetNarrowerThanTwelve) {
    ClipWidgetScene scene;
    MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
    // Both arguments are pixels, not ticks. The length of 3 is raised to 12 while the position
    // stays 40; a length of 30 is over the minimum and is used as it is.
    widget->setPositionAndLength(40, 3);
    EXPECT_EQ(place(widget), "40,2 12x50");
    widget->setPositionAndLength(40, 30);
    EXPECT_EQ(place(widget), "40,2 30x50");
}

TEST(MediaWidgetTest, ClipWidgetsTakeTheirTracksHeightLessFour) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    EXPECT_EQ(widget->height(), 50);
    VtEditor::TrackWidget* track = scene.trackWidget(clip->parentTrack().lock());
    // The track grows to 80 and the clip widget follows to 76. With a top edge at 2, the four
    // pixels are a margin of two above and two below.
    track->resize(ClipWidgetScene::kTrackWidth, 80);
    EXPECT_EQ(widget->height(), 76);
}

TEST(MediaWidgetTest, AClipDroppedAfterADragIsLaidOutFromWhereItWasDropped) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    // A drag is set up with two separate switches: no updates from the clip, and the flag that the
    // drawing reads. The animation test below sets the flag alone, and there the clip's changes
    // are still laid out.
    widget->setReceivesUpdates(false);
    widget->setBeingDragged(true);
    EXPECT_TRUE(ClipWidgetScene::drawing(widget).beingDragged);
    move(scene, clip, 50);
    EXPECT_EQ(place(widget), "200,2 120x50") << "no layout while dragged";

    // The drag itself is played by hand. The clip now starts at 150, so 300 is where its widget
    // belongs after the drop.
    widget->setGeometry(Rect(300, 2, 120, 50));
    widget->dragFinished();
    EXPECT_FALSE(widget->isBeingDragged());
    EXPECT_FALSE(ClipWidgetScene::drawing(widget).beingDragged);
    EXPECT_TRUE(widget->receivesUpdates());
    // The trim leaves 150..200. The widget must take this as a new length at 300 and not fall back
    // to the 200 it had before the drag.
    scene.p.zu->execute(VtMediaLib::TrimEndCmd::create(clip->parentTrack().lock(), clip, 10));
    EXPECT_EQ(place(widget), "300,2 100x50");
}

TEST(MediaWidgetTest, OnlyAMoveOfAClipNotDraggedWithAnimationsOnIsAnimated) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    auto& drawing = ClipWidgetScene::drawing(widget);
    EXPECT_EQ(drawing.animatedMoves, 0) << "the first layout is a full one";

    // The start changes and the length doesn't, which is the one case below that counts as an
    // animated move.
    move(scene, clip, 20);
    EXPECT_EQ(place(widget), "240,2 120x50");
    EXPECT_EQ(drawing.animatedMoves, 1);

    scene.p.zu->execute(VtMediaLib::TrimEndCmd::create(clip->parentTrack().lock(), clip, 10));
    EXPECT_EQ(place(widget), "240,2 100x50");
    EXPECT_EQ(drawing.animatedMoves, 1) << "a new length is laid out at once";

    // Updates stay on here, so the widget does follow the clip, from 240 to 280, but without an
    // animation.
    widget->setBeingDragged(true);
    move(scene, clip, 20);
    EXPECT_EQ(place(widget), "280,2 100x50");
    EXPECT_EQ(drawing.animatedMoves, 1) << "a dragged clip is laid out at once";
    widget->setBeingDragged(false);

    // The switch is static and so holds for widgets in general. It is turned on again right after
    // the move, before the checks, so that it can't stay off for later tests.
    MediaWidget::disableAnimations();
    move(scene, clip, 20);
    MediaWidget::enableAnimations();
    EXPECT_EQ(place(widget), "320,2 100x50");
    EXPECT_EQ(drawing.animatedMoves, 1);
}

// A widget width, the handle width expected for it, and whether the widget offers trim cursors at
// that width.
struct TrimHandleCase {
    double width;
    int handle;
    bool cursors;
};

// The expected widths fit half of what is left after 4 pixels, cut to a whole number and held at
// 14: 9 gives 2, 20 gives 8, 32 gives 14 and 200 still 14. The two handles therefore never meet;
// at width 20 they leave 4 pixels between them.
TEST(MediaWidgetTest, TrimHandlesGrowWithTheWidgetUpToFourteenAndNeedMoreThanEightPixels) {
    ClipWidgetScene scene;
    MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
    for (TrimHandleCase const c :
         {TrimHandleCase{8, 2, false}, TrimHandleCase{9, 2, true}, TrimHandleCase{20, 8, true},
          TrimHandleCase{32, 14, true}, TrimHandleCase{200, 14, true}}) {
        SCOPED_TRACE(c.width);
        resizeTo(widget, c.width, 50);
        EXPECT_EQ(widget->trimmingHandleWidth(), c.handle);
        auto const rects = ClipWidgetScene::headless(widget).cursorRects();
        // At width 8 the handle still measures 2, but no cursor rectangle is set. The loop goes on
        // here because the checks below index into the list.
        if (!c.cursors) {
            EXPECT_TRUE(rects.empty());
            continue;
        }
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[0].second, Rect(0, 0, c.handle, 50));
        // The right handle is measured from the widget's right edge: at width 20 it covers 12 to
        // 20.
        EXPECT_EQ(rects[1].second, Rect(c.width - c.handle, 0, c.handle, 50));
    }
}

// Where in its source the clip starts, and the cursor names expected at its left and right end.
struct TrimCursorCase {
    long long mediaStart;
    std::string left;
    std::string right;
};

// The clip is 60 ticks long. Starting at 30 it has source to spare on both sides; at 0 its left
// end can only go right, and at 60 its right end can only go left, so the source ends at 120.
TEST(MediaWidgetTest, TrimCursorsShowWhichWaysEachEndCanStillGo) {
    ClipWidgetScene scene;
    for (TrimCursorCase const& c : {TrimCursorCase{30, "ResizeLeftRight", "ResizeLeftRight"},
                                    TrimCursorCase{0, "ResizeRight", "ResizeLeftRight"},
                                    TrimCursorCase{60, "ResizeLeftRight", "ResizeLeft"}}) {
        SCOPED_TRACE(c.mediaStart);
        // The track position is worked out from the source start so that the clips land far apart:
        // 6200, 200 and 12200.
        MediaPtr clip = scene.p.kinds.place(ClipKind::Video, 1, 200 * (c.mediaStart + 1), 60, c.mediaStart);
        MediaWidget* widget = scene.show(clip);
        auto const rects = ClipWidgetScene::headless(widget).cursorRects();
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[0].first, c.left);
        EXPECT_EQ(rects[1].first, c.right);
    }
}

// The cursors chosen by the limits are kept between resizes: each change of the clip, an undo, and a
// change made while the widget was not told (a drag) shows at the widget's next resize.
TEST(MediaWidgetTest, TrimCursorsFollowTheClipsLimitsThroughTrimsUndoAndChangesMadeWhileDragged) {
    ClipWidgetScene scene;
    // The clip covers 200..260 and uses its source from 30 on, which leaves exactly 30 ticks to
    // extend at either end. The trims of -30 below use up one side or the other.
    MediaPtr clip = scene.p.kinds.place(ClipKind::Video, 1, 200, 60, 30);
    MediaWidget* widget = scene.show(clip);
    // Reads the cursors afresh on each call and joins their names, left end first.
    auto const cursors = [&] {
        auto const rects = ClipWidgetScene::headless(widget).cursorRects();
        std::string names;
        for (auto const& [name, rect] : rects)
            names += (names.empty() ? "" : " ") + name;
        return names;
    };
    auto const track = clip->parentTrack().lock();
    EXPECT_EQ(cursors(), "ResizeLeftRight ResizeLeftRight");

    // A negative offset extends the clip. The start goes from 200 to 170, so the widget moves to
    // 340 and grows to 90 ticks, 180 pixels. The left end has then nothing more to give.
    scene.p.zu->execute(VtMediaLib::TrimStartCmd::create(track, clip, -30));
    EXPECT_EQ(place(widget), "340,2 180x50");
    EXPECT_EQ(cursors(), "ResizeRight ResizeLeftRight") << "at the start of its source";
    scene.p.zu->undo();
    EXPECT_EQ(cursors(), "ResizeLeftRight ResizeLeftRight");
    scene.p.zu->execute(VtMediaLib::TrimEndCmd::create(track, clip, -30));
    EXPECT_EQ(cursors(), "ResizeLeftRight ResizeLeft") << "at the end of its source";
    scene.p.zu->undo();
    // Cursors that are kept between resizes must survive one that no edit came before. The widths
    // from here on differ from step to step, so each call is a real change of size.
    resizeTo(widget, 100, 50);
    EXPECT_EQ(cursors(), "ResizeLeftRight ResizeLeftRight") << "a resize by itself changes no cursor";

    // Dragged: the widget hears nothing of the clip until its updates are on again.
    widget->setReceivesUpdates(false);
    // The widget isn't told of this trim. Turning the updates on again must make it doubt the
    // cursors it has kept, or the next resize would show the old ones.
    scene.p.zu->execute(VtMediaLib::TrimEndCmd::create(track, clip, -30));
    widget->setReceivesUpdates(true);
    resizeTo(widget, 110, 50);
    EXPECT_EQ(cursors(), "ResizeLeftRight ResizeLeft") << "a change made while not told";
    scene.p.zu->undo();
    resizeTo(widget, 115, 50);
    EXPECT_EQ(cursors(), "ResizeLeftRight ResizeLeftRight");
    // Here the updates are still off when the resize comes, so the kept cursors can't be relied on
    // and the limits have to be read from the clip itself.
    widget->setReceivesUpdates(false);
    scene.p.zu->execute(VtMediaLib::TrimStartCmd::create(track, clip, -30));
    resizeTo(widget, 120, 50);
    EXPECT_EQ(cursors(), "ResizeRight ResizeLeftRight") << "asked of the clip while not told";
    // The undo also goes unheard, and the next resize must still find room on both sides.
    scene.p.zu->undo();
    resizeTo(widget, 130, 50);
    EXPECT_EQ(cursors(), "ResizeLeftRight ResizeLeftRight");
}

TEST(MediaWidgetTest, WithOptionHeldOnlyMovieAndJoinedClipsShowTheExtendCursors) {
    ClipWidgetScene scene;
    // The monitor belongs to the factory, not to a widget. A widget must hear from it and change
    // its cursors without a resize or a mouse move.
    VtEditor::ModifierFlagMonitor* keys = scene.services.factory().modifierFlagMonitor();
    long long start = 0;
    for (ClipKind kind : {ClipKind::Video, ClipKind::Unified, ClipKind::ScreenRecording, ClipKind::Audio,
                          ClipKind::Image, ClipKind::Callout, ClipKind::TextBox}) {
        SCOPED_TRACE(VtTest::kindName(kind));
        bool const extends =
            kind == ClipKind::Video || kind == ClipKind::Unified || kind == ClipKind::ScreenRecording;
        MediaWidget* widget = scene.show(scene.p.kinds.place(kind, 0, start, 60));
        start += 100;
        VtEditorTest::HeadlessWidget& headless = ClipWidgetScene::headless(widget);

        keys->modifierFlagsChanged(8);
        // Comparing with the flag checks both directions in one line: movie, joined and screen
        // recording clips must show the cursor, and the other kinds must not. The points lie one
        // pixel inside either edge, within the trim handles.
        EXPECT_EQ(headless.cursorNameAt(Point(1, 10)) == "ExtendFrameLeft", extends);
        EXPECT_EQ(headless.cursorNameAt(Point(widget->width() - 1, 10)) == "ExtendFrameRight", extends);
        // Rectangles added on top of the old ones would make four.
        EXPECT_EQ(headless.cursorRects().size(), 2u) << "the old rectangles go first";

        // The flags change to another value and not to zero, and the extend cursors must go all
        // the same.
        keys->modifierFlagsChanged(1);
        EXPECT_NE(headless.cursorNameAt(Point(1, 10)), "ExtendFrameLeft");
        EXPECT_NE(headless.cursorNameAt(Point(widget->width() - 1, 10)), "ExtendFrameRight");
        // The widget is deleted before the next round changes the keys again, so the monitor must
        // no longer call it by then.
        VtEditor::Widget::deleteWidget(widget);
    }
    keys->modifierFlagsChanged(0);
}

// How fast the drawer grows, the height it is aiming for, and the height it must have after the
// resize.
struct RailAndDrawerCase {
    double rate;
    int target;
    double drawer;
};

// The widget grows from 50 to 70. The rail takes 15 of the 20 pixels, and the drawer gets the
// other 5 times its rate: 5 at rate 1 and 10 at rate 2. With a target of 3 it stops at 3, and the
// content keeps the rest.
TEST(MediaWidgetTest, GrowingWithTheRailOpenFillsTheRailFirstThenTheDrawerAtItsRate) {
    for (RailAndDrawerCase const c :
         {RailAndDrawerCase{1.0, 30, 5}, RailAndDrawerCase{2.0, 30, 10}, RailAndDrawerCase{1.0, 3, 3}}) {
        SCOPED_TRACE(c.rate);
        ClipWidgetScene scene;
        MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
        // Rail and drawer must start at zero, or the shares below would not add up. For the same
        // reason each case has a scene of its own, and the controller's settings change only after
        // the widget is shown.
        ASSERT_EQ(widget->tocMarkerRailWidget()->height(), 0);
        ASSERT_EQ(widget->effectDrawerWidget()->height(), 0);
        scene.controller.markerRailOpen = true;
        scene.controller.drawerHeight = c.target;
        widget->setEffectDrawerResizeRate(c.rate);

        resizeTo(widget, 120, 70);
        EXPECT_EQ(widget->tocMarkerRailWidget()->geometry(), Rect(0, 0, 120, 15));
        EXPECT_EQ(widget->effectDrawerWidget()->height(), c.drawer);
        EXPECT_EQ(widget->effectDrawerWidget()->geometry().y(), 70 - c.drawer);
        // The content is what remains between the two: with a drawer of 5 it runs from 15 to 65,
        // 50 pixels high.
        EXPECT_EQ(widget->contentRect(), Rect(0, 15, 120, 55 - c.drawer));
    }
}

// The mirror image of the growing case: space is taken from the rail first, and from the drawer
// only for what the rail can't give.
TEST(MediaWidgetTest, ShrinkingWithTheRailClosedEmptiesTheRailFirstThenTheDrawerDownToItsTarget) {
    ClipWidgetScene scene;
    // Set before the widget is shown, so that the first layout gives the rail and the drawer their
    // heights at once, without a resize.
    scene.controller.markerRailOpen = true;
    scene.controller.drawerHeight = 10;
    MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
    ASSERT_EQ(widget->tocMarkerRailWidget()->height(), 15);
    ASSERT_EQ(widget->effectDrawerWidget()->geometry(), Rect(1, 40, 118, 10));

    scene.controller.markerRailOpen = false;
    scene.controller.drawerHeight = 0;
    // The widget loses 20 pixels. The rail gives its 15 and the drawer 5 of its 10, so 5 are left
    // at y 25, and the content between them keeps its 25 pixels.
    resizeTo(widget, 120, 30);
    EXPECT_EQ(widget->tocMarkerRailWidget()->height(), 0);
    EXPECT_EQ(widget->effectDrawerWidget()->geometry(), Rect(1, 25, 118, 5));
    // Another 20 pixels go, but the drawer has only 5 above its target of 0. It stops there, and
    // the content pays for the rest.
    resizeTo(widget, 120, 10);
    EXPECT_EQ(widget->effectDrawerWidget()->geometry(), Rect(1, 10, 118, 0));
}

TEST(MediaWidgetTest, TheThumbnailStaysFadedWhileTheMouseIsOverThumbnailOrNameOrThePlayheadIsOverIt) {
    ClipWidgetScene scene;
    MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
    auto& drawing = ClipWidgetScene::drawing(widget);
    // Three points in the widget: on the thumbnail, on the name beside it, and clear of both.
    MouseEvent onThumbnail = at(5, 5), onName = at(30, 5), elsewhere = at(100, 40);

    widget->mouseMoved(&onThumbnail);
    EXPECT_EQ(drawing.fadeOuts, 1);
    // Going from the thumbnail to the name must not start a second fade or let the thumbnail flash
    // back in between.
    widget->mouseMoved(&onName);
    EXPECT_EQ(drawing.fadeOuts, 1);
    EXPECT_EQ(drawing.fadeIns, 0);
    widget->mouseMoved(&elsewhere);
    EXPECT_EQ(drawing.fadeIns, 1);

    widget->mouseMoved(&onThumbnail);
    // Each reason for the fade has a flag of its own. This one stands in for the playhead, so the
    // mouse leaving clears only the mouse's part, and the thumbnail comes back when the last flag
    // goes.
    widget->enableThumbnailFadeFlag(2);
    widget->mouseExited(&elsewhere);
    EXPECT_EQ(drawing.fadeOuts, 2);
    EXPECT_EQ(drawing.fadeIns, 1) << "the playhead still lies over the thumbnail";
    widget->disableThumbnailFadeFlag(2);
    EXPECT_EQ(drawing.fadeIns, 2);
}

TEST(MediaWidgetTest, APressOnTheDrawerHandleTogglesTheDrawerOnlyWhenReleasedOnIt) {
    ClipWidgetScene scene;
    scene.controller.showDrawer = true;
    scene.controller.drawerHeight = 20;
    MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
    // The drawer is 20 high in a widget of 50, so it starts at 30. The handle is hit just below
    // that line, at 31, while 45 is still in the drawer but off the handle.
    MouseEvent onHandle = at(10, 31), offHandle = at(10, 45);

    EXPECT_TRUE(widget->mouseDown(&onHandle));
    EXPECT_TRUE(widget->isEffectDrawerPressed());
    // Once the press has begun on the handle, the widget keeps the drag and the release to itself.
    // Otherwise the controller would take them for a drag of the clip.
    widget->mouseDragged(&offHandle);
    widget->mouseUp(&offHandle);
    EXPECT_FALSE(widget->isEffectDrawerPressed());
    EXPECT_TRUE(scene.controller.calls.empty()) << "neither the drag nor the release reached the controller";

    // A full press and release on the handle gives one toggle; the abandoned press before it must
    // leave nothing behind.
    widget->mouseDown(&onHandle);
    widget->mouseUp(&onHandle);
    EXPECT_EQ(scene.controller.calls, std::vector<std::string>{"toggleEffectDrawer"});
}

TEST(MediaWidgetTest, APressOnTheClipGoesToTheControllerWhichSelectsTheClip) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    EXPECT_FALSE(widget->isSelected());
    MouseEvent press = at(50, 20);
    EXPECT_TRUE(widget->mouseDown(&press));
    widget->mouseDragged(&press);
    widget->mouseUp(&press);
    EXPECT_TRUE(widget->isSelected());
    EXPECT_TRUE(scene.p.selection->isMediaSelected(clip));
    // The press is not in the list of calls; it shows in the selection instead. The drag and the
    // release are passed on in the order they came.
    EXPECT_EQ(scene.controller.calls, (std::vector<std::string>{"mouseDragEvent", "mouseReleaseEvent"}));
}

TEST(MediaWidgetTest, AnEffectAppliedShowsItsCategoryUnlessTheDrawerIsOpen) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    auto& drawing = ClipWidgetScene::drawing(widget);

    // The call names the clip and not the widget, so the news has to find its way to the widget
    // that shows the clip. What gets drawn is the effect's category, not the effect's own name.
    VtEditor::DragNDropUtil::showEffectAppliedAnimation(scene.p.zu, clip,
                                                        VtMediaLib::EffectDef::colorizeEffectName);
    EXPECT_EQ(drawing.effectsApplied, std::vector<std::string>{"Video FX"});
    scene.controller.drawerOpen = true;
    VtEditor::DragNDropUtil::showEffectAppliedAnimation(scene.p.zu, clip, "none");
    EXPECT_EQ(drawing.effectsApplied.size(), 1u);
}

TEST(MediaWidgetTest, TheVisibleRangeIsReportedInTheClipsOwnTimeWhenItChanges) {
    ClipWidgetScene scene;
    MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
    auto& drawing = ClipWidgetScene::drawing(widget);
    // Showing the widget has already reported a range, the whole clip. The later checks count from
    // there and use that first entry for comparison.
    ASSERT_FALSE(drawing.rangesRedrawn.empty());
    std::size_t const reported = drawing.rangesRedrawn.size();
    widget->visibleRectChanged();
    EXPECT_EQ(drawing.rangesRedrawn.size(), reported) << "unchanged, so not reported again";

    // Only the left half of the clip lies in the region.
    scene.region->setGeometry(Rect(0, 0, 260, 500));
    widget->visibleRectChanged();
    ASSERT_EQ(drawing.rangesRedrawn.size(), reported + 1);
    // What was reported and what the widget answers when asked must be the same range.
    EXPECT_EQ(drawing.rangesRedrawn.back(), widget->visibleMediaRange());
    auto const whole = drawing.rangesRedrawn.front();
    EXPECT_LT(drawing.rangesRedrawn.back().duration(), whole.duration());
}

namespace {

// A zoom step as the clip controller makes it: every widget placed at the new scale, then told
// that its part in view changed.
void zoomStep(ClipWidgetScene& scene, MediaWidget* widget, double pixelsPerTick) {
    // The scale is set first, so that a widget asking the controller for it while being placed
    // gets the new value and not the old one.
    scene.controller.pixelsPerTick = pixelsPerTick;
    VtMediaLib::Range<long long> const range = widget->media()->trackRange();
    // Start and length are turned from ticks into pixels here, since setPositionAndLength does no
    // scaling: a start of 1500 at 1.5 becomes 2250.
    widget->setPositionAndLength(static_cast<double>(range.start()) * pixelsPerTick,
                                 static_cast<double>(range.duration()) * pixelsPerTick);
    widget->visibleRectChanged();
}

} // namespace

TEST(MediaWidgetTest, AZoomStepTellsAClipInViewItsNewRangeOnce) {
    ClipWidgetScene scene;
    MediaWidget* widget = scene.show(scene.p.movie(0, 900, 60));
    auto& drawing = ClipWidgetScene::drawing(widget);
    std::size_t const reported = drawing.rangesRedrawn.size();

    // At 2.0 the clip runs from 1800 to 1920 in the 2000 wide region; at 2.5 its end is cut off.
    zoomStep(scene, widget, 2.5);
    ASSERT_EQ(drawing.rangesRedrawn.size(), reported + 1);
    EXPECT_EQ(drawing.rangesRedrawn.back(), widget->visibleMediaRange());
    EXPECT_LT(drawing.rangesRedrawn.back().duration(), drawing.rangesRedrawn.front().duration());
    zoomStep(scene, widget, 2.0);
    ASSERT_EQ(drawing.rangesRedrawn.size(), reported + 2);
    EXPECT_EQ(drawing.rangesRedrawn.back(), drawing.rangesRedrawn.front());
}

TEST(MediaWidgetTest, AClipZoomedOutOfViewIsToldNothingUntilItComesBackIntoView) {
    ClipWidgetScene scene;
    // This clip starts at 0 and stays in view at every scale used. It takes the same steps as the
    // other clip, so that it has a last report to compare with at the end.
    MediaWidget* inView = scene.show(scene.p.movie(1, 0, 60));
    MediaWidget* beyond = scene.show(scene.p.movie(0, 1500, 60));
    auto& drawing = ClipWidgetScene::drawing(beyond);
    std::size_t const reported = drawing.rangesRedrawn.size();

    // At 2.0 and 1.5 the clip starts at 3000 and 2250, right of the 2000 wide region.
    for (double const pixelsPerTick : {1.5, 1.8, 2.0}) {
        zoomStep(scene, inView, pixelsPerTick);
        zoomStep(scene, beyond, pixelsPerTick);
    }
    // Three steps and not one report: the place of the widget changed each time, but its part in
    // view stayed empty.
    EXPECT_EQ(drawing.rangesRedrawn.size(), reported);
    EXPECT_EQ(beyond->visibleRect().width(), 0);

    // At 1.0 it lies whole in view, from 1500: told the whole clip, as the clip always in view is.
    zoomStep(scene, inView, 1.0);
    zoomStep(scene, beyond, 1.0);
    ASSERT_EQ(drawing.rangesRedrawn.size(), reported + 1);
    EXPECT_EQ(drawing.rangesRedrawn.back(), beyond->visibleMediaRange());
    // Both clips are 60 ticks long and the range is in the clip's own time, so their places on the
    // timeline don't matter to the comparison.
    EXPECT_EQ(drawing.rangesRedrawn.back(), ClipWidgetScene::drawing(inView).rangesRedrawn.back());
    // Two empty ranges would be equal as well, so this makes sure that there is something in the
    // range.
    EXPECT_GT(drawing.rangesRedrawn.back().duration(), VtMediaLib::RationalTime(0));
}

TEST(MediaWidgetTest, AnEditOfAClipInViewIsReportedAtTheNextLook) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    auto& drawing = ClipWidgetScene::drawing(widget);
    // A step at the scale already in use. It only makes the widget look at its range once, so that
    // the range before the edit is known to it.
    zoomStep(scene, widget, 2.0);
    VtMediaLib::Range<VtMediaLib::RationalTime> const before = widget->visibleMediaRange();

    // The trim takes the first 10 ticks off the clip, so the range in the clip's own time changes
    // although the clip remains in view.
    scene.p.zu->execute(VtMediaLib::TrimStartCmd::create(clip->parentTrack().lock(), clip, 10));
    widget->visibleRectChanged();
    EXPECT_NE(widget->visibleMediaRange(), before);
    // Only the last report is compared, so it may come with the layout after the trim or with the
    // look that follows.
    EXPECT_EQ(drawing.rangesRedrawn.back(), widget->visibleMediaRange());
}

// A widget can exist before its controller. Until then it must take resizes, clicks and clip
// changes without a rail, a drawer or menu items, and it must build all three when the controller
// arrives.
TEST(MediaWidgetTest, WithoutAControllerAWidgetWaitsForOneBeforeItsMenuRailAndDrawer) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.showWithoutController(clip);
    widget->init();
    EXPECT_EQ(widget->tocMarkerRailWidget(), nullptr);
    EXPECT_EQ(widget->effectDrawerWidget(), nullptr);
    // Sharing out the height has to cope with a rail and a drawer that don't exist yet.
    resizeTo(widget, 120, 70);
    MouseEvent click = at(5, 5);
    EXPECT_TRUE(ClipWidgetScene::headless(widget).openMenu(&click).empty());
    // The press is not taken, since there is no controller to pass it to, yet the widget still
    // marks itself selected and highlighted.
    EXPECT_FALSE(widget->mouseDown(&click));
    EXPECT_TRUE(widget->isSelected());
    EXPECT_TRUE(widget->isHighlighted());
    EXPECT_THROW(widget->parentTrackWidget(), std::runtime_error);
    move(scene, clip, 10);
    EXPECT_EQ(widget->geometry().x(), 0) << "nothing is laid out without a controller";

    // Setting the controller is enough to complete the widget; the test doesn't call init() a
    // second time.
    widget->setMediaController(&scene.controller);
    ASSERT_NE(widget->tocMarkerRailWidget(), nullptr);
    ASSERT_NE(widget->effectDrawerWidget(), nullptr);
    // Checked before the menu is opened, so the items come from setting the controller and not
    // from the opening.
    EXPECT_GT(ClipWidgetScene::headless(widget).numberOfMenuItems(), 0);
    EXPECT_EQ(ClipWidgetScene::headless(widget).openMenu(&click).front(), "Delete");
    EXPECT_TRUE(scene.p.selection->isMediaSelected(clip));
}

TEST(MediaWidgetTest, AWidgetWithoutATrackWidgetSaysSo) {
    ClipWidgetScene scene;
    MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
    // The widget has been shown on a track, but with its controller taken away it can no longer
    // name its track widget. It must throw then, so callers need not expect a null result.
    widget->setMediaController(nullptr);
    try {
        widget->parentTrackWidget();
        // In its default form FAIL records the failure and returns from the test; it doesn't
        // throw, so the handler below can't swallow it.
        FAIL() << "no exception";
    } catch (std::runtime_error const& error) {
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the message begins with the text. What follows it is left open.
        EXPECT_EQ(std::string(error.what()).rfind("Attempting to access null track widget! ", 0), 0u);
    }
}

TEST(MediaWidgetTest, AGoneWidgetTellsItsController) {
    ClipWidgetScene scene;
    MediaWidget* widget = scene.show(scene.p.movie(0, 100, 60));
    VtEditor::Widget::deleteWidget(widget);
    // One entry, where the joined clip's widget gives two. The address is compared after the
    // widget is gone and must not be followed.
    EXPECT_EQ(scene.controller.deletedWidgets, std::vector<MediaWidget*>{widget});
}

TEST(MediaWidgetTest, AWidgetMovedToAnotherTrackWidgetKeepsItsPlaceOnScreen) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    VtEditor::TrackWidget* lower = scene.trackWidget(scene.p.kinds.track(ClipKind::Video, 1));
    // Taken before the move, as the widget's own geometry is relative to its parent and changes
    // with it.
    Rect const onScreen = widget->globalRect();

    widget->moveToParent(lower);
    EXPECT_EQ(widget->parent(), lower);
    EXPECT_EQ(widget->globalRect(), onScreen);
    // The lower track widget lies 54 pixels further down, so the old y of 2 becomes -52 there and
    // the widget stays where it was on screen.
    EXPECT_EQ(place(widget), "200,-52 120x50");
}

TEST(MediaWidgetTest, ANewNameOrClipSpeedRepaintsTheWidget) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    VtEditorTest::HeadlessWidget& headless = ClipWidgetScene::headless(widget);
    int const before = headless.repaintCount();

    // The name is an attribute of the SubTimeline side of the clip. The cast is not checked, so
    // this works only for clips that are one.
    auto const name = std::dynamic_pointer_cast<VtMediaLib::SubTimeline const>(clip)->identAttribute();
    scene.p.zu->execute(VtMediaLib::SetAttributeValueCmd<std::string>::create(name, std::string("Intro")));
    EXPECT_GT(headless.repaintCount(), before);
    EXPECT_EQ(widget->label(), "Intro");

    // A new starting count, so that the repaints caused by the name can't pass for those of the
    // clip speed.
    int const named = headless.repaintCount();
    scene.p.zu->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(
        VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(clip), true));
    EXPECT_GT(headless.repaintCount(), named);
    // Turning clip speed on is a reason to repaint and not to lay out again: the clip's times, and
    // with them its place, stay the same.
    EXPECT_EQ(place(widget), "200,2 120x50");
}

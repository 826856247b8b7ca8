// The timeline controller on real projects over the headless half: its conversions and zoom, the
// horizontal scroll bar and playhead following, the layout of the mixer area and scroll bar, the
// notifications it follows, and its edits, each one undo step that gives the selection back.
#include "editor/core/timeline/TimelineController.h"

#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/selection/SelectedRegion.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TOCEntryTimes.h"
#include "editor/core/timeline/TimelineScale.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"
#include "support/HeadlessTimelineWidgets.h"
#include "support/HeadlessWidget.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <stdexcept>

using VtEditor::Rect;
using VtEditor::TimelineController;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessWidgetFactory;
using VtTest::ClipKind;

namespace {

using Flag = std::shared_ptr<VtEditor::SharedValue<bool>>;
// Each call makes a value of its own, so the flags handed to one controller don't change together.
Flag flag(bool on) {
    return std::make_shared<VtEditor::SharedValue<bool>>(on);
}

// A project window's timeline: a headless timeline widget of the given width and the real controller
// over it, made and laid out as the main window does (zoom 25, then the first resize).
struct Hub {
    // The widget gets no parent, so nothing else in the test deletes it and the destructor below
    // has to. The default width of 1400 is what the scrolling tests reckon with.
    Hub(EditorProject& p, double width = 1400, double height = 500)
        : playhead(std::make_shared<VtRenderLib::SharedPlayheadData>()),
          playState(std::make_shared<VtRenderLib::SharedPlayState>()),
          zoom(std::make_shared<VtEditor::LimitedSharedValue<double>>()),
          widget(HeadlessWidgetFactory::instance().createTimelineWidget(Rect(0, 0, width, height), nullptr)) {
        // The limit is in place before the controller gets the value, so the first zoom already
        // runs under it.
        zoom->maximum = 50;
        zoom->hasMaximum = true;
        // The playhead, play state, selection and zoom are shared objects: a test changes them
        // from outside as another part of the window would, and the controller reacts to their
        // notifications.
        controller = std::make_unique<TimelineController>(
            p.zu, playhead, playState, p.selection, nullptr, zoom, nullptr, flag(false), flag(true),
            flag(false), nullptr, nullptr, flag(false), widget, nullptr, nullptr,
            &HeadlessWidgetFactory::instance(), flag(false), flag(false), nullptr, nullptr, nullptr);
        // The zoom comes before the resize, and both must have run before a test asks for the
        // mixer controller or the scroll bar.
        controller->initZoom(25);
        controller->resizeEvent(widget, VtEditor::Size(width, height));
    }
    // The controller works on the raw widget pointer, so it has to go first. Left to the members'
    // own destruction it would go after this body, when the widget is already deleted.
    ~Hub() {
        controller.reset();
        VtEditor::Widget::deleteWidget(widget);
    }

    VtEditor::HorizontalScrollBarWidget& bar() { return *controller->horizontalScrollBar(); }
    // With the arrow a test reaches the controller, with the dot the shared objects: hub->zoom(x)
    // is the controller's method, hub.zoom the shared value.
    TimelineController* operator->() { return controller.get(); }

    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    std::shared_ptr<VtRenderLib::SharedPlayState> playState;
    std::shared_ptr<VtEditor::LimitedSharedValue<double>> zoom;
    // Owned by this struct although it is a raw pointer; see the destructor.
    VtEditor::TimelineWidget* widget;
    std::unique_ptr<TimelineController> controller;
};

class TimelineControllerTest : public ::testing::Test {
protected:
    // Declared before the project so that it is installed when the project is made and outlives
    // it, members being destroyed in reverse order.
    VtEditorTest::InstalledTestFactory services;
    EditorProject p;
};

// The clip's start on its track in ticks, not its place within its source.
long long startOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return clip->trackRange().start();
}

} // namespace

// ---- conversions and zoom ---------------------------------------------------------------------------------

TEST_F(TimelineControllerTest, AtZoom25ATickIsAbouthalfAPixelAndEightPixelsSnapWithin17Ticks) {
    // One tick is 0.4774845 pixels here. Eight pixels are 8 / 0.4774845 = 16.75 ticks, which come
    // out as 17, so a length turned into a duration is not cut down to the whole tick below.
    p.addUnifiedMixer(1);
    Hub hub(p);
    EXPECT_NEAR(hub->lengthForTime(1000), 477.4845, 1e-4);
    EXPECT_EQ(hub->durationForLength(hub->lengthForTime(1000)), 1000);
    EXPECT_EQ(hub->durationForLength(8.0), 17);
    // The second argument is a least length: one tick would be 0.48 pixels wide and is widened to
    // 5.
    EXPECT_DOUBLE_EQ(hub->lengthForDuration(1, 5), hub->lengthForTime(1) < 5 ? 5.0 : hub->lengthForTime(1));
    EXPECT_EQ(hub->editRate(), VtMediaLib::ProjectEditRate::EditRate(30, 1));
    EXPECT_EQ(hub->zoomValue(), 0.0) << "the zoom lives in the window's value";
}

// At one pixel a tick the two roundings show directly: 9.7 pixels are tick 9 as a position in the
// tracks, but tick 10 as a point on the screen.
TEST_F(TimelineControllerTest, PixelsTruncateToTheirTickWhileScreenPointsTakeTheNearest) {
    p.addUnifiedMixer(1);
    Hub hub(p);
    hub->zoom(VtEditor::TimelineScale::zoomForPixelsPerTick(1.0));
    EXPECT_EQ(hub->timeForPosition(9.7), 9);
    // Screen points are measured from the widget's left edge, so the side bar's width has to be
    // added to reach tick 0; timeForPosition takes an x that already starts at the tracks.
    double const side = hub->mixerController()->sideBarWidth();
    EXPECT_EQ(hub->timeForGlobalPosition(hub.widget->mapToGlobal(VtEditor::Point(side + 9.7, 0)).x()), 10);
    EXPECT_EQ(hub->timeForGlobalPosition(hub.widget->mapToGlobal(VtEditor::Point(side - 10.0, 0)).x()), -10)
        << "left of the tracks as far as right of them";
    EXPECT_DOUBLE_EQ(hub->globalPositionForTime(10),
                     hub.widget->mapToGlobal(VtEditor::Point(side + 10, 0)).x());
}

// From 25, a delta of 10 gives 25 + 5 = 30, and a delta of -200 would give 25 - 100 = -75, which
// is held at 0.
TEST_F(TimelineControllerTest, TheWheelZoomsByHalfItsDeltaNeverBelowZero) {
    p.addUnifiedMixer(1);
    Hub hub(p);
    struct Case {
        double delta;
        double zoom;
    };
    for (Case const& c : {Case{-200, 0.0}, Case{10, 30.0}}) {
        // Set again for each row, so that a row doesn't start from the zoom the one before it
        // left.
        hub.zoom->setValue(25);
        hub->zoomBy(c.delta);
        EXPECT_DOUBLE_EQ(hub.zoom->value, c.zoom) << "delta " << c.delta;
    }
}

// Two measures are in play: calculatedZoomValue() is in pixels per tick, while hub.zoom holds the
// zoom scale, on which a step has the same size in both directions.
TEST_F(TimelineControllerTest, ZoomInFromBelowAHundredthLandsThereAndEachStepIsAbout1Point836) {
    p.addUnifiedMixer(1);
    Hub hub(p);
    // Starts at 0.007 pixels per tick, under the threshold, so the first step goes to exactly 0.01
    // instead of adding the usual amount.
    hub->zoom(VtEditor::TimelineScale::zoomForPixelsPerTick(0.007));
    hub->zoomIn();
    EXPECT_NEAR(hub->calculatedZoomValue(), 0.01, 1e-12);
    double const before = hub.zoom->value;
    hub->zoomIn();
    EXPECT_NEAR(hub.zoom->value - before, 1.836, 1e-3);
    hub->zoomOut();
    EXPECT_NEAR(hub.zoom->value, before, 1e-9);
}

TEST_F(TimelineControllerTest, ZoomToFitShowsTheWholeTimelineWith100PixelsToSpareFromTheStart) {
    p.addUnifiedMixer(1);
    p.placeOnUnified(ClipKind::Callout, 0, 0, 3000);
    Hub hub(p, 1100);
    // Scrolled away first, so that the slider's 0 at the end shows that fitting also goes back to
    // the start.
    hub->scrollBy(200);
    hub->zoomToFit();
    EXPECT_NEAR(hub->calculatedZoomValue(), 976.0 / 3000.0, 1e-12)
        << "1100 less the 24-pixel header less 100";
    EXPECT_EQ(hub.bar().sliderPosition(), 0);

    // Without clips there is no length to divide the width by, so the zoom has to keep the value
    // set here.
    EditorProject empty;
    empty.addUnifiedMixer(1);
    Hub emptyHub(empty, 1100);
    emptyHub.zoom->setValue(25);
    emptyHub->zoomToFit();
    EXPECT_EQ(emptyHub.zoom->value, 25) << "an empty timeline changes nothing";
}

// A panel that stands over the timeline's right side (the open properties panel) leaves less to
// fit into; one that covers nothing, or more than the whole width, is held to the timeline's width.
TEST_F(TimelineControllerTest, ZoomToFitFitsTheTimelineIntoThePartAPanelLeavesVisible) {
    p.addUnifiedMixer(1);
    p.placeOnUnified(ClipKind::Callout, 0, 0, 3000);
    struct Row {
        double covered;
        double pixels;
    };
    // The 124 is the 24-pixel header and the 100 to spare. With 307 covered, 669 pixels remain for
    // 3000 ticks, 0.223 pixels per tick; a covered width of -20 counts as 0 and gives the same
    // scale as no panel.
    for (Row const row : {Row{307, 1100 - 307 - 124}, Row{0, 1100 - 124}, Row{-20, 1100 - 124}}) {
        Hub hub(p, 1100);
        // The width is handed over as a function, so the controller can ask for it when it fits.
        // Capturing the row by reference is enough because this hub ends with the loop's turn.
        hub->setCoveredWidth([&] { return row.covered; });
        hub->zoomToFit();
        EXPECT_NEAR(hub->calculatedZoomValue(), row.pixels / 3000.0, 1e-12) << "covered " << row.covered;
    }
    // 5000 is held to the timeline's 1100, which leaves nothing once the header and the spare
    // pixels are taken off.
    Hub hub(p, 1100);
    hub.zoom->setValue(25);
    hub->setCoveredWidth([] { return 5000.0; });
    hub->zoomToFit();
    EXPECT_EQ(hub.zoom->value, 25) << "a timeline covered whole has no room to fit into";
}

// ---- scrolling and playhead following --------------------------------------------------------------------

TEST_F(TimelineControllerTest, AZoomScrollsThePlayheadBackToWhereItStoodOnScreen) {
    // The long clip gives the scroll bar room; without it the range might not reach the 500 pixels
    // the view has to move.
    p.addUnifiedMixer(1);
    p.placeOnUnified(ClipKind::Callout, 0, 0, 20000);
    Hub hub(p);
    long long const t = 800;
    hub.playhead->setPlayheadTime(t);
    // Starting from 0, the slider's later value is the whole distance scrolled.
    ASSERT_EQ(hub.bar().sliderPosition(), 0);
    // The playhead is drawn at a whole pixel a fixed distance from its time's x; the new scale moves
    // it 500 pixels to the right.
    int const x0 = static_cast<int>(hub->playheadX());
    // The distance between the whole pixel of the time's x and the playhead's own x. It is
    // measured and added back below, so the test doesn't depend on how wide the playhead is drawn.
    double const offset = static_cast<int>(hub->positionForTime(t)) - x0;
    // Picks the scale that puts tick 800 at x0 + 500 + offset + 0.2 pixels. The 0.2 keeps a
    // rounding error in the conversion from truncating to one pixel less, which would make the
    // scroll 499.
    hub->zoom(VtEditor::TimelineScale::zoomForPixelsPerTick((x0 + 500 + offset + 0.2) / t));
    EXPECT_EQ(hub.bar().sliderPosition(), 500);
    EXPECT_EQ(static_cast<int>(hub->playheadX()), x0);
}

// The range is the content's length and a margin, less the bar's width; it is recomputed when
// clips come in and widened on demand by scrolling.
TEST_F(TimelineControllerTest, TheRangeFollowsTheContentAndScrollingPastItWidensIt) {
    p.addUnifiedMixer(1);
    Hub hub(p);
    EXPECT_EQ(hub.bar().maximum(), 0) << "an empty timeline is narrower than the view";
    EXPECT_TRUE(hub.bar().isHidden());
    EXPECT_EQ(hub->maxTimeForPlayhead(), 0);

    p.placeOnUnified(ClipKind::Callout, 0, 0, 6000);
    double const width = hub.bar().geometry().width();
    // The margin is 160 pixels turned into whole ticks before it is added: at this zoom 335 ticks,
    // so 6335 ticks or about 3024 pixels, less the bar's width. Adding 160 pixels after the
    // conversion could be one pixel off.
    int const expected = static_cast<int>(hub->lengthForTime(6000 + hub->durationForLength(160)) - width);
    EXPECT_EQ(hub.bar().maximum(), expected);
    EXPECT_FALSE(hub.bar().isHidden());

    hub->scrollBy(-50);
    EXPECT_EQ(hub.bar().sliderPosition(), 0) << "scrolling before the start stops at 0";
    // The slider stands at 0 here, so the amount scrolled by is also the position expected.
    hub->scrollBy(expected + 300);
    EXPECT_EQ(hub.bar().sliderPosition(), expected + 300) << "the range grows to what is asked";
    EXPECT_GE(hub.bar().maximum(), expected + 300) << "and never shrinks below what is shown";
    EXPECT_EQ(hub->scrollValue()->value, expected + 300) << "the shared scroll value follows";

    // The headless bar counts in showings, which lets the test tell a range left alone from one
    // set again to the same numbers.
    auto* bar = dynamic_cast<VtEditorTest::HeadlessHorizontalScrollBarWidget*>(&hub.bar());
    int const showings = bar->showings;
    hub->resetHorizontalScrollBarMax();
    hub->resetHorizontalScrollBarMax();
    EXPECT_EQ(bar->showings, showings) << "an unchanged range is not set again";
}

// Four cases in turn: a time past the content, a jump to a time, a time already in view and a time
// to the left of the view.
TEST_F(TimelineControllerTest, ScrollingToMakeATimeVisible) {
    p.addUnifiedMixer(1);
    p.placeOnUnified(ClipKind::Callout, 0, 0, 20000);
    Hub hub(p);
    hub->scrollToMakeTimeVisible(25000);
    EXPECT_EQ(hub.bar().sliderPosition(), hub.bar().maximum()) << "after the end: the far right";
    // Goes back to the start, so that the next steps don't depend on where the far right was.
    hub->scrollBy(-hub.bar().maximum());
    hub->scrollToTime(4000);
    int const at = hub.bar().sliderPosition();
    // scrollToTime puts the time at the left edge, cut to a whole pixel: 4000 ticks are 1909.9
    // pixels, so the slider stands at 1909.
    EXPECT_EQ(at, static_cast<int>(hub->lengthForTime(4000)));
    // Tick 4500 lies 500 ticks or about 239 pixels right of the left edge, well inside a view of
    // some 1300 pixels.
    hub->scrollToMakeTimeVisible(4500);
    EXPECT_EQ(hub.bar().sliderPosition(), at) << "a visible time scrolls nothing";
    hub->scrollToMakeTimeVisible(1000);
    // The slider holds whole pixels, so the time may stand up to a pixel beside the edge.
    EXPECT_NEAR(hub->positionForTime(1000), 0.0, 1.0) << "an earlier time comes to the left edge";
}

// The long clip runs from 100 to 20100, many views wide, so it can't be shown whole and its start
// in view is enough. The other is about 143 pixels wide and far to the right, so the view has to
// move and can then hold both its ends.
TEST_F(TimelineControllerTest, AClipThatStartsInViewIsNotScrolledToEvenWhenItsEndIsOut) {
    p.addUnifiedMixer(1);
    auto const longClip = p.placeOnUnified(ClipKind::Callout, 0, 100, 20000);
    auto const far = p.placeOnUnified(ClipKind::Callout, 0, 30000, 300);
    Hub hub(p);
    hub->scrollHorizontallyToShowMedia(longClip);
    EXPECT_EQ(hub.bar().sliderPosition(), 0);
    hub->scrollHorizontallyToShowMedia(far);
    auto const visible = hub->visibleRange();
    EXPECT_LE(visible.start(), 30000);
    EXPECT_GE(visible.start() + visible.duration(), 30300) << "the short clip comes into the middle";
}

// At this zoom tick 500 is at about 239 pixels and in view, while tick 20000 is at about 9550 and
// far out of it.
TEST_F(TimelineControllerTest, WhileStoppedAPlayheadJumpOutOfViewRecentresUnlessIgnored) {
    p.addUnifiedMixer(1);
    p.placeOnUnified(ClipKind::Callout, 0, 0, 40000);
    Hub hub(p);
    hub.playhead->setPlayheadTime(500);
    EXPECT_EQ(hub.bar().sliderPosition(), 0) << "a move inside the view scrolls nothing";
    hub->setIgnorePlayheadUpdates(true);
    hub.playhead->setPlayheadTime(20000);
    EXPECT_EQ(hub.bar().sliderPosition(), 0);
    hub->setIgnorePlayheadUpdates(false);
    // Brings the playhead back into the view, so that the second jump to 20000 is again one that
    // leaves it, this time with updates followed.
    hub.playhead->setPlayheadTime(100);
    hub.playhead->setPlayheadTime(20000);
    auto* const ruler = hub->playheadController()->playheadTrackWidget();
    // The middle is taken over the ruler's width and moved by its left cap; two pixels are allowed
    // for whole-pixel scrolling and drawing.
    EXPECT_NEAR(hub->playheadX(), ruler->leftCapWidth() + ruler->geometry().right() * 0.5, 2.0)
        << "the playhead comes to the middle of the ruler";
}

// The clip runs on to 500, so a stop at 300 can come from the selected range alone.
TEST_F(TimelineControllerTest, PlayingTheSelectionStopsAtTheEndOfItsRange) {
    p.addUnifiedMixer(1);
    p.placeOnUnified(ClipKind::Callout, 0, 100, 400);
    Hub hub(p);
    // Both are needed: playing has to be on for there to be something to stop, and this mark ties
    // it to the selection.
    hub.playhead->setPlayingSelection(true);
    hub.playState->setIsPlaying(true);
    hub.playhead->setPlayheadTime(250);
    EXPECT_TRUE(hub.playState->isPlaying()) << "an empty selection range never stops it";
    // The region is a start and a duration, 100 and 200, so it ends at 300. Tick 299 is still
    // inside it and 300 is the first that stops the playing.
    p.selection->selectObject(
        std::make_shared<VtEditor::SelectedRegion const>(VtMediaLib::Range<long long>(100, 200)));
    hub.playhead->setPlayheadTime(299);
    EXPECT_TRUE(hub.playState->isPlaying());
    hub.playhead->setPlayheadTime(300);
    EXPECT_FALSE(hub.playState->isPlaying());
}

// ---- notifications
// --------------------------------------------------------------------------------------------

TEST_F(TimelineControllerTest, SelectingAClipRefreshesItAndItsLinkedClipsAnEffectOnlyItsClip) {
    // The links and the effect are made before the hub, so their own changes don't add to the
    // repaint counts.
    p.addUnifiedMixer(2);
    auto const picture = p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto const sound = p.placeOnUnified(ClipKind::Audio, 1, 0, 60);
    p.link(picture, sound);
    auto const effect = p.addEffect(picture, VtMediaLib::EffectDef::glowEffectName);
    Hub hub(p);
    // Looks the widget up at each call and reads its running count; the checks compare counts and
    // don't rely on where they start.
    auto repaints = [&](std::shared_ptr<VtMediaLib::Media const> const& clip) {
        return dynamic_cast<VtEditorTest::HeadlessWidget*>(hub->mediaWidgetForMedia(clip))->repaintCount();
    };
    int const pictureBefore = repaints(picture);
    int const soundBefore = repaints(sound);
    p.selection->selectObject(effect);
    EXPECT_GT(repaints(picture), pictureBefore);
    EXPECT_EQ(repaints(sound), soundBefore) << "an effect refreshes its clip alone";
    // Deselecting may redraw too, so the sound's count is read again after it and before the clip
    // is selected.
    p.selection->deselectAll();
    int const soundAfterEffect = repaints(sound);
    p.selection->selectObject(VtEditor::SelectedObject(std::shared_ptr<VtMediaLib::Media const>(picture)));
    EXPECT_GT(repaints(sound), soundAfterEffect) << "a clip refreshes its linked clips";
    int const again = repaints(sound);
    // The effect goes into the selection and out again, and the linked sound must not be redrawn
    // by either change.
    p.selection->selectObject(VtEditor::SelectedObject(std::shared_ptr<VtMediaLib::Effect const>(effect)));
    p.selection->deselectObject(VtEditor::SelectedObject(std::shared_ptr<VtMediaLib::Effect const>(effect)));
    EXPECT_EQ(repaints(sound), again) << "the tracked clip is not refreshed again";
}

// Linked clips could be redrawn twice, once for themselves and once for their partner. The counts
// show that each change of the selection gathers the clips first and redraws a clip once.
TEST_F(TimelineControllerTest, SelectAllRedrawsEachClipWhoseSelectionChangedOnce) {
    p.addUnifiedMixer(2);
    auto const picture = p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto const sound = p.placeOnUnified(ClipKind::Audio, 1, 0, 60);
    p.link(picture, sound);
    auto const kept = p.placeOnUnified(ClipKind::Callout, 0, 100, 50);
    auto const other = p.placeOnUnified(ClipKind::Callout, 1, 200, 50);
    Hub hub(p);
    // Selected before the counting starts, so that selecting all changes nothing for this clip.
    p.selection->selectMedia(kept);
    std::vector<std::shared_ptr<VtMediaLib::Media const>> const clips{picture, sound, kept, other};
    // Counts in the order picture, sound, kept, other, which is the order of the expected lists
    // below.
    auto repaints = [&] {
        std::vector<int> counts;
        for (auto const& clip : clips)
            counts.push_back(
                dynamic_cast<VtEditorTest::HeadlessWidget*>(hub->mediaWidgetForMedia(clip))->repaintCount());
        return counts;
    };
    auto const delta = [](std::vector<int> const& after, std::vector<int> const& before) {
        std::vector<int> d;
        for (std::size_t i = 0; i < after.size(); ++i)
            d.push_back(after[i] - before[i]);
        return d;
    };
    // Read again before each change, so each list of differences belongs to one change alone.
    auto before = repaints();
    hub->selectAll();
    EXPECT_EQ(delta(repaints(), before), (std::vector<int>{1, 1, 0, 1}))
        << "the linked pair, each reached as itself and as the other's link, once; the clip selected "
           "before not at all";
    before = repaints();
    // Only the picture leaves the selection; the sound stays selected and is redrawn because of
    // the link.
    p.selection->deselectObject(VtEditor::SelectedObject(std::shared_ptr<VtMediaLib::Media const>(picture)));
    EXPECT_EQ(delta(repaints(), before), (std::vector<int>{1, 1, 0, 0}))
        << "a clip's leaving redraws its partner";
    before = repaints();
    // The picture was no longer selected, yet it counts 1: it is reached as the partner of the
    // sound, which leaves now.
    p.selection->deselectAll();
    EXPECT_EQ(delta(repaints(), before), (std::vector<int>{1, 1, 1, 1}));
}

// The playhead stands at 150, inside the clip from 100 to 300. With no clip left the timeline has
// no length, so the controller takes the playhead back to 0.
TEST_F(TimelineControllerTest, RemovingTheLastClipMovesThePlayheadToTheStart) {
    p.addUnifiedMixer(1);
    auto const clip = p.placeOnUnified(ClipKind::Callout, 0, 100, 200);
    Hub hub(p);
    hub.playhead->setPlayheadTime(150);
    p.removeFromItsTrack(clip);
    EXPECT_EQ(hub.playhead->playheadTime(), 0);
}

// The addresses are compared, because a second set of objects would look just like the first. A
// caller that kept one of these pointers relies on their staying the same.
TEST_F(TimelineControllerTest, ASecondInitZoomOrResizeDoesNotConfigureAgain) {
    p.addUnifiedMixer(1);
    Hub hub(p);
    auto* mixer = hub->mixerController();
    auto* bar = &hub.bar();
    hub->initZoom(25);
    hub->resizeEvent(hub.widget, VtEditor::Size(1400, 500));
    EXPECT_EQ(hub->mixerController(), mixer);
    EXPECT_EQ(&hub.bar(), bar);
}

// The first command makes an entry of its own and the combined one goes into that entry, so the
// history grows by 1 for two commands.
TEST_F(TimelineControllerTest, CombiningWithASingleStepLeavesTwoSteps) {
    p.addUnifiedMixer(1);
    Hub hub(p);
    int const before = p.undoEntries();
    hub->executeNullCommand();
    hub->executeAndCombineCommand(VtMediaLib::NullCmd::create());
    EXPECT_EQ(p.undoEntries(), before + 1) << "the second joins the first";
    EXPECT_THROW(hub->addTrack(p.unifiedMixer()), std::runtime_error);
}

// ---- layout ---------------------------------------------------------------------------------------------

TEST_F(TimelineControllerTest, TheMixerFillsTheTimelineAboveTheScrollBarUnderTheTracks) {
    // Across, the bar starts after the header and ends before the vertical scroll bar. Down, it
    // ends at the timeline's bottom edge, and the playhead's line ends where the bar begins.
    p.addUnifiedMixer(2);
    Hub hub(p, 1000, 400);
    auto* mixer = hub->mixerController();
    Rect const bar = hub.bar().geometry();
    EXPECT_DOUBLE_EQ(bar.x(), mixer->headerWidth());
    EXPECT_DOUBLE_EQ(bar.width(), 1000 - mixer->headerWidth() - mixer->scrollBarWidth());
    EXPECT_DOUBLE_EQ(bar.bottom(), 400);
    EXPECT_DOUBLE_EQ(hub->playBarBottom().y(), bar.y());

    // While this is off a resize doesn't lay anything out, so the bar keeps the width it had at
    // 1000.
    hub->setWillResizeTimeline(false);
    hub.widget->setGeometry(Rect(0, 0, 800, 400));
    hub->resizeEvent(hub.widget, VtEditor::Size(800, 400));
    EXPECT_DOUBLE_EQ(hub.bar().geometry().width(), bar.width()) << "left alone while a drag runs";
    // Turning it on again lays out at once for the width of 800, with no further resize event.
    hub->setWillResizeTimeline(true);
    EXPECT_DOUBLE_EQ(hub.bar().geometry().width(), 800 - mixer->headerWidth() - mixer->scrollBarWidth());
}

TEST_F(TimelineControllerTest, TrackHeightsGoBetweenTheMixerAndTheViewData) {
    p.addUnifiedMixer(3);
    Hub hub(p);
    VtEditor::EditorViewData stored;
    // Four heights for three tracks: the one too many must not disturb the three that have a
    // track.
    for (unsigned height : {60u, 90u, 120u, 70u})
        stored.addTrackHeight(height);
    hub->setTrackHeightsFromViewData(stored);
    VtEditor::EditorViewData written;
    // A height left from before. The count of 3 below shows that writing replaces the list;
    // appending would give 4.
    written.addTrackHeight(1);
    hub->setViewDataTrackHeights(written);
    ASSERT_EQ(written.numTrackHeights(), 3);
    // Compared with what the mixer reports and not with the numbers stored above, so the test
    // holds whatever limits the mixer sets on a height.
    EXPECT_EQ(written.trackHeight(0), hub->mixerController()->trackHeight(0));
    EXPECT_EQ(written.trackHeight(2), hub->mixerController()->trackHeight(2));
}

// ---- edits and selections
// -----------------------------------------------------------------------------------

TEST_F(TimelineControllerTest, SplittingEveryClipAtThePlayheadIsOneStep) {
    // At 30 the playhead is inside 0..60 and 20..100 but not 200..280, so two clips count as
    // splittable. None is selected, so the count for selected clips is 0.
    p.addUnifiedMixer(2);
    p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    p.placeOnUnified(ClipKind::Callout, 1, 20, 80);
    p.placeOnUnified(ClipKind::Callout, 1, 200, 80);
    Hub hub(p);
    hub.playhead->setPlayheadTime(30);
    EXPECT_EQ(hub->numSplittableMediaAtPlayhead(), 2);
    EXPECT_TRUE(hub->splittableMediaAtPlayhead());
    EXPECT_EQ(hub->numSplittableSelectedMediaAtPlayhead(), 0);
    // Taken right before the edit, so that it is the state one undo has to bring back, even though
    // two clips on two tracks were split.
    auto const before = p.snapshot();
    hub->splitAllMediaAtPlayhead();
    EXPECT_EQ(p.unifiedLayout(), "[0..30 30..60 ][20..30 30..100 200..280 ]");
    p.expectReplays(before);
}

// From the playhead at 60, the clip at 0..50 is left out and the ones at 100 and 200 are taken.
// Selecting all afterwards adds the first to them.
TEST_F(TimelineControllerTest, SelectAllTakesEveryClipFromTheTimeWithoutClearingFirst) {
    p.addUnifiedMixer(2);
    auto const a = p.placeOnUnified(ClipKind::Callout, 0, 0, 50);
    auto const b = p.placeOnUnified(ClipKind::Callout, 1, 100, 50);
    p.placeOnUnified(ClipKind::Callout, 0, 200, 50);
    Hub hub(p);
    hub.playhead->setPlayheadTime(60);
    int const steps = p.undoEntries();
    hub->selectAllAfterPlayhead();
    EXPECT_FALSE(p.selection->isMediaSelected(a));
    EXPECT_TRUE(p.selection->isMediaSelected(b));
    hub->selectAll();
    EXPECT_TRUE(p.selection->isMediaSelected(a));
    EXPECT_EQ(p.undoEntries(), steps) << "no undo step";

    p.selection->deselectAll();
    // Counts from an empty selection, so the three clips would give three notifications if they
    // were selected one by one.
    VtEditorTest::NotificationCount told(*p.selection);
    hub->selectAll();
    EXPECT_EQ(told.count, 1) << "one change of the selection, however many clips it takes";

    EditorProject empty;
    empty.addUnifiedMixer(1);
    auto const kept = empty.placeOnUnified(ClipKind::Callout, 0, 0, 50);
    empty.selection->selectMedia(kept);
    // The clip leaves its track but stays in the selection. With no clips on the timeline,
    // selecting all has nothing to take and must not clear this one.
    empty.removeFromItsTrack(kept);
    Hub emptyHub(empty);
    emptyHub->selectAll();
    EXPECT_TRUE(empty.selection->isMediaSelected(kept)) << "nothing selected, nothing cleared";
}

// An unselected clip counts as preceding if a selected clip on its own track comes after it, and
// as succeeding if one comes before it. Clips on tracks without a selected clip don't count.
TEST_F(TimelineControllerTest, NeighbourTestsLookForUnselectedClipsOnTheSelectedClipsTracks) {
    p.addUnifiedMixer(2);
    auto const first = p.placeOnUnified(ClipKind::Callout, 0, 0, 50);
    auto const second = p.placeOnUnified(ClipKind::Callout, 0, 100, 50);
    p.placeOnUnified(ClipKind::Callout, 1, 500, 50);
    Hub hub(p);
    p.selection->selectMedia(second);
    EXPECT_TRUE(hub->selectablePrecedingMedia());
    EXPECT_FALSE(hub->selectableSucceedingMedia()) << "the later clip lies on another track";
    // Adds to the selection and doesn't replace it, so both clips of the track are selected now.
    // That is why the next part clears the selection first.
    p.selection->selectMedia(first);
    EXPECT_FALSE(hub->selectablePrecedingMedia()) << "the earlier clip is selected too";
    p.selection->deselectAll();
    p.selection->selectMedia(first);
    EXPECT_TRUE(hub->selectableSucceedingMedia());
    // Selected clips on either side of an unselected one: it both precedes one and succeeds the other.
    auto const third = p.placeOnUnified(ClipKind::Callout, 0, 200, 50);
    p.selection->deselectAll();
    p.selection->selectMedia(first);
    p.selection->selectMedia(third);
    EXPECT_TRUE(hub->selectablePrecedingMedia());
    EXPECT_TRUE(hub->selectableSucceedingMedia());
    p.selection->selectMedia(second);
    EXPECT_FALSE(hub->selectablePrecedingMedia()) << "every clip of the track is selected";
    EXPECT_FALSE(hub->selectableSucceedingMedia());
}

// The clips keep their distances: the earliest, at 0, lands on the playhead at 300, and the one at
// 10 lands on 310. Both end at 350, where the playhead goes.
TEST_F(TimelineControllerTest, PastingAClippingIsOneStepThatSelectsThePastedClips) {
    p.addUnifiedMixer(2);
    auto const a = p.placeOnUnified(ClipKind::Callout, 0, 0, 50);
    auto const b = p.placeOnUnified(ClipKind::Video, 1, 10, 40);
    Hub hub(p);
    auto const clipping = std::make_shared<VtMediaLib::Clipping>(
        p.zu->timeline(), VtMediaLib::Clipping::MediaVector{a, b}, "copy");
    hub.playhead->setPlayheadTime(300);
    // The copied clip itself is selected, to show that the pasted copies take its place in the
    // selection and don't join it.
    p.selection->selectMedia(a);
    auto const before = p.snapshot();
    hub->pasteClipping(clipping, true);
    EXPECT_EQ(p.unifiedLayout(), "[0..50 300..350 ][10..50 310..350 ]");
    EXPECT_EQ(p.selection->selectedMediaList(false).size(), 2u);
    EXPECT_FALSE(p.selection->isMediaSelected(a));
    EXPECT_EQ(hub.playhead->playheadTime(), 350) << "the playhead goes to the pasted clips' end";
    p.expectReplays(before);
}

// A paste whose command fails (a clipping without the editor's mixer) used to leave the selection
// saving that opened its step in the history: half a step. It is taken back whole.
TEST_F(TimelineControllerTest, APasteThatFailsLeavesNothingBehind) {
    p.addUnifiedMixer(1);
    auto const unified = p.placeOnUnified(ClipKind::Callout, 0, 0, 50);
    // Placed through the kinds helper and not on the unified mixer, so the clipping holds no clip
    // that the paste could put there.
    auto const visual = p.kinds.place(ClipKind::Video, 0, 0, 40);
    Hub hub(p);
    p.selection->selectMedia(unified);
    auto const clipping = std::make_shared<VtMediaLib::Clipping>(
        p.zu->timeline(), VtMediaLib::Clipping::MediaVector{visual}, "copy");
    // Taken after the selection is made, so that a selection lost in the failed paste would show
    // as a difference.
    auto const before = p.snapshot();
    EXPECT_THROW(hub->pasteClipping(clipping, true), std::runtime_error);
    p.expectUnchanged(before);
    EXPECT_EQ(hub.playhead->playheadTime(), 0);
}

// A paste of many clips lays the clip widgets out once for the whole paste, not again for every
// pasted clip: a clip already on the timeline is placed and redrawn once at most, and the first
// pasted clip's widget is placed when made and once more at most, however many clips come in.
TEST_F(TimelineControllerTest, AThousandClipPasteUpdatesTheClipWidgetsOnceNotPerClip) {
    constexpr int kPasted = 1000;
    // Past the copied clips, which end at 100 + 1000 * 10 = 10100, so the pasted ones meet no clip
    // in their way.
    constexpr long long kPasteAt = 20000;
    p.addUnifiedMixer(2);
    // On the other track and before the paste, so nothing about it changes. Each time it is placed
    // or drawn during the paste is work done for the other clips.
    auto const bystander = p.placeOnUnified(ClipKind::Video, 0, 0, 30);
    VtMediaLib::Clipping::MediaVector copied;
    for (int i = 0; i < kPasted; ++i)
        copied.push_back(p.placeOnUnified(ClipKind::Video, 1, 100 + i * 10, 10));
    Hub hub(p);
    auto* const media = hub->mediaController();
    auto const clipping = std::make_shared<VtMediaLib::Clipping>(p.zu->timeline(), copied, "copy");
    auto* const standing = dynamic_cast<VtEditorTest::HeadlessWidget*>(media->mediaWidgetForMedia(bystander));
    ASSERT_NE(standing, nullptr);
    // The counters have been running since the widget was made, so the paste's share is the
    // difference from here.
    int const placedBefore = standing->geometrySets();
    int const drawnBefore = standing->repaintCount();
    hub.playhead->setPlayheadTime(kPasteAt);

    hub->pasteClipping(clipping, true);

    auto const& clips = p.unifiedTrack(1)->medias();
    ASSERT_EQ(clips.size(), 2u * kPasted);
    std::shared_ptr<VtMediaLib::Media const> firstPasted;
    // The track now holds the originals and the copies. The first copy is the one whose start is
    // the playhead's time, since the earliest copied clip lands there.
    for (auto const& [start, clip] : clips)
        if (clip->trackRange().start() == kPasteAt)
            firstPasted = clip;
    ASSERT_NE(firstPasted, nullptr);
    auto* const pasted = dynamic_cast<VtEditorTest::HeadlessWidget*>(media->mediaWidgetForMedia(firstPasted));
    ASSERT_NE(pasted, nullptr);
    // An upper limit and not an exact count: leaving the widget alone is as good. Work done per
    // clip would show as about a thousand.
    EXPECT_LE(standing->geometrySets() - placedBefore, 1) << "a clip beside the paste is laid out per paste";
    EXPECT_LE(standing->repaintCount() - drawnBefore, 1) << "and redrawn per paste";
    // Taken as a whole and not as a difference, because this widget didn't exist before the paste.
    EXPECT_LE(pasted->geometrySets(), 2) << "a pasted clip's widget is placed when made and per paste";
    EXPECT_EQ(p.selection->selectedMediaList(false).size(), static_cast<std::size_t>(kPasted));
}

// Both tracks are empty and tentative, so both would be candidates for removal. Switching
// tentativeness off has to clear the mark on tracks that exist already, not just stop new ones
// from getting it.
TEST_F(TimelineControllerTest, EndingTentativenessMakesEveryTrackPermanentAndKeepsIt) {
    p.addUnifiedMixer(2);
    Hub hub(p);
    auto* mixer = hub->mixerController();
    hub->setAreNewTracksTentative(true);
    mixer->setTrackIsTentative(0, true);
    mixer->setTrackIsTentative(1, true);
    hub->setAreNewTracksTentative(false);
    EXPECT_FALSE(mixer->trackIsTentative(0));
    EXPECT_FALSE(mixer->trackIsTentative(1));
    hub->removeEmptyTentativeTracks();
    EXPECT_EQ(mixer->numberOfTrackGroups(), 2) << "permanent tracks stay, empty or not";
}

TEST_F(TimelineControllerTest, AddingASourceAtATimeIsOneStepThatGivesTheSelectionBack) {
    // Kept for the whole test, because the source loaded below reads a file in this folder.
    VtMediaLibTest::ScratchFolder scratch;
    std::string const path = scratch.file("take.mov");
    VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{60, 320, 240, 30, "libx264"}}, {});
    p.addUnifiedMixer(2);
    auto const earlier = p.placeOnUnified(ClipKind::Callout, 0, 0, 50);
    auto const load = VtMediaLib::LoadSourceCmd::create(path);
    // The source is available from the command after it has run, so the command is kept and asked
    // afterwards.
    p.zu->execute(load);
    ASSERT_NE(load->source(), nullptr);
    Hub hub(p);
    p.selection->selectMedia(earlier);

    struct Case {
        bool select;
        std::size_t selected;
    };
    // With select the new clip becomes the whole selection; without it the selection ends up
    // empty. Either way the earlier clip is out of it.
    for (Case const& c : {Case{true, 1}, Case{false, 0}}) {
        auto const before = p.snapshot();
        auto const added = hub->addSourceAtTime(load->source(), 300, 90, false, 0, c.select);
        ASSERT_EQ(added->size(), 1u);
        EXPECT_EQ(startOf(added->front()), 300);
        EXPECT_EQ(p.selection->selectedMediaList(false).size(), c.selected) << "select " << c.select;
        EXPECT_FALSE(p.selection->isMediaSelected(earlier));
        p.expectReplays(before);
        // Takes the added clip away again, so that the next row starts with the same layout and
        // the earlier clip selected.
        p.zu->undo();
        EXPECT_TRUE(p.selection->isMediaSelected(earlier)) << "undo gives the earlier selection back";
    }

    int const steps = p.undoEntries();
    hub->addSourceAtTime(load->source(), 300, 90, false, 0, true);
    // The fourth argument joins this edit to the step before it, so two sources add one entry to
    // the history. At 600 it is clear of the clip from 300 to 390.
    hub->addSourceAtTime(load->source(), 600, 90, true, 0, true);
    EXPECT_EQ(p.undoEntries(), steps + 1) << "combined with the step before";
}

// The hub exists before the markers do, and a clip alone gives no entries, so the first answers
// are the value for none.
TEST_F(TimelineControllerTest, TheMarkerJumpsAskTheRailsMarkersAndFindNoneWithoutAny) {
    p.addUnifiedMixer(1);
    p.placeOnUnified(ClipKind::Callout, 0, 0, 600);
    Hub hub(p);
    long long const none = VtEditor::TOCEntryTimes::kNoEntry;
    EXPECT_EQ(hub->firstTOCEntryTime(), none);
    EXPECT_EQ(hub->nextTOCEntryTime(0), none);
    // The rail follows markers added while it is there.
    p.addMarker(300, "second");
    p.addMarker(100, "first");
    EXPECT_EQ(hub->firstTOCEntryTime(), 100);
    EXPECT_EQ(hub->lastTOCEntryTime(), 300);
    // Both directions leave out the time asked for: at 100 the next is 300 and there is no
    // previous, though a marker stands at 100 itself.
    struct Case {
        long long time, previous, next;
    } const cases[] = {{0, none, 100}, {100, none, 300}, {200, 100, 300}, {300, 100, none}, {400, 300, none}};
    for (auto const& c : cases) {
        EXPECT_EQ(hub->previousTOCEntryTime(c.time), c.previous) << c.time;
        EXPECT_EQ(hub->nextTOCEntryTime(c.time), c.next) << c.time;
    }
}

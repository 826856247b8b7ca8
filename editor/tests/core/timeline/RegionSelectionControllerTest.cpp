// Selecting by dragging on the real timeline of a real project, on the headless half: rubber bands
// that select clips, Shift-drags that draw regions over whole tracks, double and triple clicks, the
// region's area widget following the selection, and dragging the region's edges and body.
#include "editor/core/timeline/RegionSelectionController.h"

#include "core/timeline/ShownClips.h"
#include "editor/core/selection/SelectedRegion.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/AreaSelectionWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessWidget.h"

#include <cmath>
#include <gtest/gtest.h>

using VtEditor::AreaSelectionWidget;
using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::RegionSelectionController;
using VtEditor::SelectedRegion;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
constexpr long kShift = 1;
constexpr long kCommand = 4;

// The timeline with the region controller wired as the timeline controller wires it: the track
// region holds its area widget and the tracks' area sends it its mouse events.
class RegionTimeline : public VtEditorTest::ClipTimeline {
public:
    explicit RegionTimeline(int tracks = 3) : ClipTimeline(tracks), region(*hub->regionController()) {}

    VtEditor::MixerController& mixer() { return *hub->mixerController(); }
    VtEditor::DecoratedWidget* area() { return mixer().parentWidget(); }

    MediaPtr place(ClipKind kind, int track, long long start, long long duration) {
        return VtEditorTest::placeShown(*this, kind, track, start, duration);
    }

    // The screen point at the tick on row `track`, `dy` below the row's top (its middle by default).
    Point at(long long ticks, int track, double dy = -1) {
        Rect const row = mixer().trackGlobalGeometry(track);
        return Point(hub->globalPositionForTime(ticks), row.y() + (dy < 0 ? row.height() / 2 : dy));
    }
    // Events of the tracks' area at a screen point.
    void press(Point const& global, long modifiers = 0, int clicks = 1) {
        MouseEvent event(area()->mapFromGlobal(global), modifiers, 0.0, clicks, 1);
        area()->mouseDown(&event);
    }
    void dragTo(Point const& global, long modifiers = 0) {
        MouseEvent event(area()->mapFromGlobal(global), modifiers, 0.0, 1, 1);
        area()->mouseDragged(&event);
    }
    void release(Point const& global) {
        MouseEvent event(area()->mapFromGlobal(global), 0, 0.0, 1, 1);
        area()->mouseUp(&event);
    }
    void drag(Point const& from, Point const& to, long modifiers = 0) {
        press(from, modifiers);
        for (int i = 1; i <= 4; ++i)
            dragTo(Point(from.x() + (to.x() - from.x()) * i / 4, from.y() + (to.y() - from.y()) * i / 4),
                   modifiers);
        release(to);
    }

    // Events of the region's area widget at x in it.
    void pressBand(double x, long modifiers = 0) {
        AreaSelectionWidget* band = region.areaSelectionWidget();
        MouseEvent event(Point(x, band->height() / 2), modifiers, 0.0, 1, 1);
        band->mouseDown(&event);
        m_bandPress = band->mapToGlobal(Point(x, 0)).x();
    }
    // Moves the pointer `pixels` from the press, in the band's coordinates as they are now.
    void dragBand(double pixels, long modifiers = 0) {
        AreaSelectionWidget* band = region.areaSelectionWidget();
        Point const local = band->mapFromGlobal(Point(m_bandPress + pixels, 0));
        MouseEvent event(Point(local.x(), band->height() / 2), modifiers, 0.0, 1, 1);
        band->mouseDragged(&event);
    }
    void releaseBand() {
        MouseEvent event(Point(0, 0), 0, 0.0, 1, 1);
        region.areaSelectionWidget()->mouseUp(&event);
    }

    SelectedRegion selected() const { return p.selection->selectedRegion(); }
    long long endTime() const { return p.zu->timeline()->endTime(); }
    long long ticks(double pixels) const { return hub->durationForLength(pixels); }

    RegionSelectionController& region;

private:
    double m_bandPress = 0;
};

TEST(RegionSelectionControllerTest, APlainDragSelectsTheClipsUnderTheRubberBand) {
    RegionTimeline t;
    MediaPtr const a = t.place(ClipKind::Video, 0, 100, 80);
    MediaPtr const b = t.place(ClipKind::Image, 1, 400, 200);
    MediaPtr const far = t.place(ClipKind::Image, 1, 2000, 100);
    t.p.selection->selectMedia(far);

    t.press(t.at(90, 0));
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 0);
    EXPECT_EQ(t.region.areaSelectionWidget(), nullptr);
    t.dragTo(t.at(450, 1));
    ASSERT_NE(t.region.areaSelectionWidget(), nullptr);
    EXPECT_TRUE(t.region.areaSelectionWidget()->selectionMode());
    EXPECT_FALSE(dynamic_cast<VtEditorTest::HeadlessAreaSelectionWidget&>(*t.region.areaSelectionWidget())
                     .showsRegion);
    EXPECT_TRUE(t.p.selection->isMediaSelected(a));
    EXPECT_TRUE(t.p.selection->isMediaSelected(b));
    EXPECT_FALSE(t.p.selection->isMediaSelected(far));

    t.release(t.at(450, 1));
    EXPECT_EQ(t.region.areaSelectionWidget(), nullptr);
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 2);
}

// Nine pixels from the press is still a click; the first step beyond draws the band.
TEST(RegionSelectionControllerTest, TheBandAppearsBeyondNinePixels) {
    RegionTimeline t;
    Point const from = t.at(300, 1);
    t.press(from);
    t.dragTo(Point(from.x() + 9, from.y()));
    EXPECT_EQ(t.region.areaSelectionWidget(), nullptr);
    t.dragTo(Point(from.x() + 9.5, from.y()));
    EXPECT_NE(t.region.areaSelectionWidget(), nullptr);
}

TEST(RegionSelectionControllerTest, AClickWithoutDragEmptiesTheSelection) {
    RegionTimeline t;
    MediaPtr const clip = t.place(ClipKind::Image, 0, 100, 100);
    t.p.selection->selectMedia(clip);
    t.press(t.at(500, 0));
    t.release(t.at(500, 0));
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 0);
    EXPECT_EQ(t.region.areaSelectionWidget(), nullptr);
}

// With Shift at the press the band covers whole rows and draws a region; the release selects the
// time over the tracks wholly inside it.
TEST(RegionSelectionControllerTest, AShiftDragDrawsARegionOverWholeTracks) {
    RegionTimeline t;
    MediaPtr const clip = t.place(ClipKind::Image, 0, 0, 2000);
    t.p.selection->selectMedia(clip);
    Rect const row0 = t.mixer().trackGlobalGeometry(0);
    Rect const row1 = t.mixer().trackGlobalGeometry(1);

    t.press(t.at(300, 1, 10), kShift);
    t.dragTo(t.at(600, 0, 5), kShift);
    AreaSelectionWidget* band = t.region.areaSelectionWidget();
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(dynamic_cast<VtEditorTest::HeadlessAreaSelectionWidget&>(*band).showsRegion);
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 0);
    Rect const global = band->globalRect();
    EXPECT_DOUBLE_EQ(global.y(), std::min(row0.y(), row1.y()));
    EXPECT_DOUBLE_EQ(global.bottom(), std::max(row0.bottom(), row1.bottom()));

    t.release(t.at(600, 0, 5));
    SelectedRegion const region = t.selected();
    EXPECT_EQ(region.start(), 300);
    EXPECT_EQ(region.end(), 600);
    ASSERT_EQ(region.tracks().size(), 2u);
    EXPECT_FALSE(region.aboveTopTrack());
    ASSERT_EQ(t.region.areaSelectionWidget(), band);
    EXPECT_FALSE(band->selectionMode());
    EXPECT_EQ(band->controller(), &t.region);
    // The playhead followed the moving edge.
    EXPECT_EQ(t.playhead->playheadTime(), 600);
}

// Drawn leftwards, the left edge leads the playhead; a region never starts before 0 nor, drawn as a
// region, ends after the timeline's end.
TEST(RegionSelectionControllerTest, ARegionStaysInsideTheTimeline) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 900);
    t.press(t.at(500, 0), kShift | kCommand);
    t.dragTo(t.at(200, 0), kShift | kCommand);
    EXPECT_EQ(t.playhead->playheadTime(), 200);
    t.dragTo(Point(t.at(0, 0).x() - 80, t.at(0, 0).y()), kShift | kCommand);
    t.release(t.at(0, 0));
    EXPECT_EQ(t.selected().start(), 0);
    EXPECT_EQ(t.selected().end(), 500);
    EXPECT_EQ(t.playhead->playheadTime(), 0);

    t.press(t.at(600, 0), kShift | kCommand);
    t.dragTo(t.at(1500, 0), kShift | kCommand);
    t.release(t.at(1500, 0));
    EXPECT_EQ(t.selected().start(), 600);
    EXPECT_EQ(t.selected().end(), t.endTime());
}

// On an empty timeline a region has nowhere to go: the drag draws a band of no time and the release
// selects nothing.
TEST(RegionSelectionControllerTest, AShiftDragOnAnEmptyTimelineSelectsNothing) {
    RegionTimeline t;
    t.drag(t.at(100, 0), t.at(400, 1), kShift);
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 0);
    EXPECT_EQ(t.playhead->playheadTime(), 0);
    t.drag(t.at(400, 1), t.at(100, 0));
    EXPECT_EQ(t.p.selection->numSelectedObjects(), 0);
    EXPECT_EQ(t.region.areaSelectionWidget(), nullptr);
}

// A band begun above the top row stands for all tracks.
TEST(RegionSelectionControllerTest, ARegionBegunAboveTheTopTrackCoversAllTracks) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 900);
    int const top = t.mixer().numberOfTrackGroups() - 1;
    Rect const topRow = t.mixer().trackGlobalGeometry(top);
    ASSERT_GT(topRow.y(), t.area()->mapToGlobal(Point(0, 0)).y());
    Point const above(t.hub->globalPositionForTime(100), topRow.y() - 1);
    t.drag(above, t.at(400, 0), kShift | kCommand);
    SelectedRegion const region = t.selected();
    EXPECT_TRUE(region.aboveTopTrack());
    EXPECT_EQ(static_cast<int>(region.tracks().size()), t.mixer().numberOfTrackGroups());
}

// A double click in a gap selects the gap on that row, from 0 before the first clip; inside a clip,
// after the last or on an edge it selects nothing. A third click stretches the gap over every row.
TEST(RegionSelectionControllerTest, DoubleAndTripleClicksSelectAGapAndThenItsTimeOnEveryTrack) {
    struct Case {
        long long at;
        long long start;
        long long end;
    };
    for (Case const c :
         {Case{350, 300, 500}, Case{100, 0, 200}, Case{250, 0, 0}, Case{700, 0, 0}, Case{300, 0, 0}}) {
        RegionTimeline t;
        t.place(ClipKind::Image, 1, 200, 100);
        t.place(ClipKind::Video, 1, 500, 60);
        t.press(t.at(c.at, 1));
        t.press(t.at(c.at, 1), 0, 2);
        t.release(t.at(c.at, 1));
        if (c.end == 0) {
            EXPECT_EQ(t.p.selection->numSelectedObjects(), 0) << c.at;
            continue;
        }
        EXPECT_EQ(t.selected().start(), c.start) << c.at;
        EXPECT_EQ(t.selected().end(), c.end) << c.at;
        ASSERT_EQ(t.selected().tracks().size(), 1u);
        EXPECT_EQ(t.selected().tracks()[0], t.p.unifiedTrack(1));
        // The release after the double click left the region alone, and its band shows it.
        ASSERT_NE(t.region.areaSelectionWidget(), nullptr);

        t.press(t.at(c.at, 1), 0, 3);
        t.release(t.at(c.at, 1));
        EXPECT_EQ(t.selected().start(), c.start);
        EXPECT_EQ(t.selected().end(), c.end);
        EXPECT_TRUE(t.selected().aboveTopTrack());
        EXPECT_EQ(static_cast<int>(t.selected().tracks().size()), t.mixer().numberOfTrackGroups());
    }
}

// The band of the region lives as long as the selection holds the region: a click elsewhere
// deletes it, undoing back to the region brings it again.
TEST(RegionSelectionControllerTest, TheBandFollowsTheSelection) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 1000);
    t.drag(t.at(100, 0), t.at(500, 0), kShift | kCommand);
    ASSERT_NE(t.region.areaSelectionWidget(), nullptr);
    auto const before = t.p.snapshot();

    t.region.deleteRegion(false);
    EXPECT_EQ(t.region.areaSelectionWidget(), nullptr);
    EXPECT_EQ(t.p.unifiedLayout(), "[0..100 500..1000 ][][]");

    t.p.zu->undo();
    ASSERT_NE(t.region.areaSelectionWidget(), nullptr);
    EXPECT_DOUBLE_EQ(t.region.areaSelectionWidget()->geometry().x(), t.hub->positionForTime(100));
    EXPECT_DOUBLE_EQ(t.region.areaSelectionWidget()->geometry().width(), t.hub->lengthForDuration(400, 0));
    t.p.zu->redo();
    EXPECT_EQ(t.region.areaSelectionWidget(), nullptr);
    t.p.expectReplays(before);
}

// "Ripple Delete Range" on the region's band cuts the time out and closes it, as one undo step.
TEST(RegionSelectionControllerTest, RippleDeleteRangeClosesTheRegion) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 1000);
    t.place(ClipKind::Callout, 1, 600, 200);
    t.drag(t.at(100, 0), t.at(500, 1), kShift | kCommand);
    ASSERT_EQ(t.selected().tracks().size(), 2u);
    auto const before = t.p.snapshot();

    auto& band = dynamic_cast<VtEditorTest::HeadlessWidget&>(*t.region.areaSelectionWidget());
    MouseEvent click(Point(5, 5), 0, 0.0, 1, 2);
    band.openMenu(&click);
    ASSERT_TRUE(band.chooseMenuItem("Ripple Delete Range"));

    EXPECT_EQ(t.p.unifiedLayout(), "[0..100 100..600 ][200..400 ][]");
    t.p.expectReplays(before);
}

struct GrabCase {
    double width;
    double x;
    long long start;
    long long end;
};

class RegionGrab : public ::testing::TestWithParam<GrabCase> {};

// Within 4 pixels of an end a press grabs that end, elsewhere the whole region; a band of 8 pixels or
// less moves as a whole wherever it is grabbed.
TEST_P(RegionGrab, EdgesWithinFourPixelsBodyElsewhere) {
    GrabCase const c = GetParam();
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 3000);
    long long const length = 600;
    t.region.selectRegionOnTrackRange(1000, 1000 + length, VtMediaLib::Range<int>(0, 0));
    AreaSelectionWidget* band = t.region.areaSelectionWidget();
    ASSERT_NE(band, nullptr);
    // The band as wide as the case says: only its width decides what a press grabs.
    Rect const shown = band->geometry();
    band->setGeometry(Rect(shown.x(), shown.y(), c.width, shown.height()));

    t.pressBand(c.x, kCommand);
    t.dragBand(10, kCommand);
    t.releaseBand();

    long long const shift = t.ticks(10);
    ASSERT_GT(shift, 0);
    EXPECT_EQ(t.selected().start(), 1000 + c.start * shift);
    EXPECT_EQ(t.selected().end(), 1000 + length + c.end * shift);
}

INSTANTIATE_TEST_SUITE_P(Band, RegionGrab,
                         ::testing::Values(GrabCase{100, 4, 1, 0}, GrabCase{100, 0, 1, 0},
                                           GrabCase{100, 96, 0, 1}, GrabCase{100, 100, 0, 1},
                                           GrabCase{100, 5, 1, 1}, GrabCase{100, 95, 1, 1},
                                           GrabCase{100, 50, 1, 1}, GrabCase{8, 1, 1, 1},
                                           GrabCase{8, 7, 1, 1}));

// The left edge stops 4 pixels before the right one and at 0, the right edge at the timeline's end;
// the playhead follows a resized edge and stays while the whole region moves.
TEST(RegionSelectionControllerTest, DraggedEdgesStopAtTheirLimits) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 3000);
    long long const length = t.ticks(100);
    t.region.selectRegionOnTrackRange(1000, 1000 + length, VtMediaLib::Range<int>(0, 0));

    t.pressBand(2, kCommand);
    t.dragBand(200, kCommand);
    EXPECT_EQ(t.selected().start(), 1000 + length - t.ticks(4));
    EXPECT_EQ(t.selected().end(), 1000 + length);
    EXPECT_EQ(t.playhead->playheadTime(), t.selected().start());
    t.dragBand(-5000, kCommand);
    EXPECT_EQ(t.selected().start(), 0);
    EXPECT_EQ(t.playhead->playheadTime(), 0);
    t.releaseBand();

    t.pressBand(t.region.areaSelectionWidget()->width() - 1, kCommand);
    t.dragBand(5000, kCommand);
    t.releaseBand();
    EXPECT_EQ(t.selected().start(), 0);
    EXPECT_EQ(t.selected().end(), 3000);
    EXPECT_EQ(t.playhead->playheadTime(), 3000);
}

TEST(RegionSelectionControllerTest, AMovedRegionStaysInsideTheTimeline) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 3000);
    long long const length = t.ticks(100);
    t.region.selectRegionOnTrackRange(1000, 1000 + length, VtMediaLib::Range<int>(0, 0));
    t.playhead->setPlayheadTime(10);

    t.pressBand(50, kCommand);
    t.dragBand(5000, kCommand);
    EXPECT_EQ(t.selected().end(), 3000);
    EXPECT_EQ(t.selected().end() - t.selected().start(), length);
    t.dragBand(-5000, kCommand);
    EXPECT_EQ(t.selected().start(), 0);
    EXPECT_EQ(t.selected().end(), length);
    t.releaseBand();
    EXPECT_EQ(t.playhead->playheadTime(), 10);
}

// Shift-clicks on the ruler: with no region, the span between the old and new playhead over all
// tracks; with a region drawn from an anchor, the far edge goes to the click; otherwise the nearer
// half's edge does.
TEST(RegionSelectionControllerTest, RulerShiftClicksSelectAndExtendTimes) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 3000);

    t.region.selectTimes(800, 300);
    EXPECT_EQ(t.selected().start(), 300);
    EXPECT_EQ(t.selected().end(), 800);
    EXPECT_TRUE(t.selected().aboveTopTrack());
    EXPECT_EQ(static_cast<int>(t.selected().tracks().size()), t.mixer().numberOfTrackGroups());
    ASSERT_TRUE(t.region.isRegionSelected());

    // Anchored at 800: the other edge follows the click, on either side of the anchor.
    t.region.updateRegionToTime(1200);
    EXPECT_EQ(t.selected().start(), 800);
    EXPECT_EQ(t.selected().end(), 1200);
    t.region.updateRegionToTime(100);
    EXPECT_EQ(t.selected().start(), 100);
    EXPECT_EQ(t.selected().end(), 800);

    // Not anchored: at or before the middle the start moves, after it the end.
    t.region.selectRegionOnTrackRange(1000, 2000, VtMediaLib::Range<int>(0, 0));
    t.region.updateRegionToTime(1500);
    EXPECT_EQ(t.selected().start(), 1500);
    EXPECT_EQ(t.selected().end(), 2000);
    t.region.selectRegionOnTrackRange(1000, 2000, VtMediaLib::Range<int>(0, 0));
    t.region.updateRegionToTime(1501);
    EXPECT_EQ(t.selected().start(), 1000);
    EXPECT_EQ(t.selected().end(), 1501);
    t.region.updateRegionToTime(9000);
    EXPECT_EQ(t.selected().end(), 3000);
}

// Shift with the frame keys: at the region's end the end moves by a step, at its start the start
// does, elsewhere the span between the old and the new playhead is selected anew.
TEST(RegionSelectionControllerTest, FrameStepsGrowAndShrinkTheRegion) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 3000);
    t.region.adjustRegionSelection(1000, 1010, 10);
    EXPECT_EQ(t.selected().start(), 1000);
    EXPECT_EQ(t.selected().end(), 1010);
    EXPECT_TRUE(t.selected().aboveTopTrack());
    t.region.adjustRegionSelection(1010, 1020, 10);
    EXPECT_EQ(t.selected().end(), 1020);
    t.region.adjustRegionSelection(1000, 1010, 10);
    EXPECT_EQ(t.selected().start(), 1010);
    EXPECT_EQ(t.selected().end(), 1020);
    t.region.adjustRegionSelection(2000, 2010, 10);
    EXPECT_EQ(t.selected().start(), 2000);
    EXPECT_EQ(t.selected().end(), 2010);
}

TEST(RegionSelectionControllerTest, ATrackRangeNamesItsFirstTrackAndHowManyFollow) {
    RegionTimeline t(4);
    t.place(ClipKind::Image, 0, 0, 3000);
    t.region.selectRegionOnTrackRange(100, 900, VtMediaLib::Range<int>(1, 2));
    SelectedRegion const region = t.selected();
    ASSERT_EQ(region.tracks().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(region.tracks()[static_cast<std::size_t>(i)], t.p.unifiedTrack(i + 1));
    EXPECT_FALSE(region.aboveTopTrack());
    EXPECT_EQ(t.region.currentRange().duration(), 0);
    // An index the mixer lacks changes nothing.
    EXPECT_ANY_THROW(t.region.selectRegionOnTrackRange(100, 900, VtMediaLib::Range<int>(3, 2)));
    EXPECT_EQ(t.selected().tracks().size(), 3u);
}

TEST(RegionSelectionControllerTest, EmptinessIsAskedOfTheRegionsTracks) {
    RegionTimeline t;
    t.place(ClipKind::Image, 0, 0, 500);
    t.place(ClipKind::Image, 1, 1000, 500);
    t.region.selectRegionOnTrackRange(600, 900, VtMediaLib::Range<int>(0, 1));
    EXPECT_TRUE(t.region.isSelectedRegionEmpty());
    t.region.selectRegionOnTrackRange(400, 900, VtMediaLib::Range<int>(1, 0));
    EXPECT_TRUE(t.region.isSelectedRegionEmpty());
    t.region.selectRegionOnTrackRange(400, 900, VtMediaLib::Range<int>(0, 0));
    EXPECT_FALSE(t.region.isSelectedRegionEmpty());
}

TEST(RegionSelectionControllerTest, SelectingClipsWithoutABandIsAnInternalError) {
    RegionTimeline t;
    try {
        t.region.updateMediaSelection({});
        FAIL() << "no error";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "Attempting to update region selection with no selection widget.");
    }
}

} // namespace

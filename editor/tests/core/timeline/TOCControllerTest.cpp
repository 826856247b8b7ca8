// The marker rail over a real project's timeline on the headless half: the timeline controller at
// zoom 25 with its clip widgets, markers of the timeline and of clips added and removed through
// commands. Checked: the rail's widget tree, the entries each marker gets and loses, their widths
// and places, the marker times the jumps use, the hovered entry, the context menu, thumbnails,
// clip drags and the open and closed rail.
#include "editor/core/timeline/TOCController.h"

#include "ClipTimeline.h"
#include "editor/core/application/EditorColorManager.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TOCEntryTimes.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/TOCEntryWidget.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "editor/core/widgets/TOCMarkerWidget.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessTOCWidgets.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::ClipTimeline;
using VtEditorTest::HeadlessTOCEntryWidget;
using VtEditorTest::HeadlessTOCMarkerWidget;
using VtEditorTest::HeadlessWidget;
using VtMediaLib::AddParameterKeyFrameCmd;
using VtMediaLib::Color;
using VtMediaLib::Media;
using VtMediaLib::MediaFaces;
using VtMediaLib::MoveCmd;
using VtMediaLib::Parameter;
using VtMediaLib::Parametric;
using VtMediaLib::Range;
using VtMediaLib::SafeRational;
using VtTest::ClipKind;

namespace {

// The jump queries return this value when no entry qualifies, so a row of a test table can spell a
// missing neighbour the same way as a real time.
constexpr long long kNone = TOCEntryTimes::kNoEntry;

// Reports the rail as closed whatever the fixture's `open` value says, and counts the requests to
// open it. Opening here does not change `open`; a test that wants an open rail calls setOpen()
// itself.
struct RecordingOpener : TOCEditorOpener {
    bool isTOCOpen() override { return false; }
    void openTOC() override { ++opens; }
    int opens = 0;
};

// Stands in for the title editor. It agrees to each request to add an entry but adds none, so the
// markers in these tests come from commands or from the rail's own clicks. Requests to edit a
// title and to close the editor are kept for the tests to read.
struct RecordingEntryController : TOCEntryController {
    bool canAddTOCEntry() override { return true; }
    void addTOCEntry() override {}
    bool canAddTOCEntryToMedia() override { return true; }
    void addTOCEntryToMedia() override {}
    bool canAddTOCEntryToMedia(std::shared_ptr<Media> const&) override { return true; }
    void addTOCEntryToMedia(std::shared_ptr<Media> const&) override {}
    void promptForTOCEntryTitleAtTime(std::string const& title, SafeRational const& time,
                                      std::shared_ptr<Parametric const>,
                                      std::shared_ptr<Parameter<std::string>>) override {
        // Integer division cuts a fraction of a tick: a prompt for "Intro" at 91/2 is kept as
        // "Intro@45". The times used in the tests are whole ticks, so nothing is lost there.
        prompts.push_back(title + "@" + std::to_string(time.numerator() / time.denominator()));
    }
    void closeTOCEntryEditor() override { ++closes; }
    std::vector<std::string> prompts;
    int closes = 0;
};

// Runs one rail over a ClipTimeline. Markers go in through commands, the rail answers by building
// entry groups, and the tests read those groups back or feed mouse events straight to the
// controller. The rail holds plain pointers to `opener`, `entries` and the timeline's widgets, so
// these must outlive `toc`.
class TOCControllerTest : public ::testing::Test {
protected:
    TOCControllerTest() {
        // The play state has no initializer of its own and makeRail() passes it on, so it has to
        // exist before the rail is made.
        playState = std::make_shared<VtRenderLib::SharedPlayState>();
        toc = makeRail();
    }
    // Builds a further controller over the same timeline, `open` value and play state. Tests that
    // replace the rail call toc.reset() first: a bare assignment would run this function, and so
    // build the new rail, while the old one was still alive and listening.
    std::unique_ptr<TOCController> makeRail() {
        return std::make_unique<TOCController>(
            t.p.zu, t.hub, t.hub, t.hub->mediaController(), open, &opener, t.window.timelineWidget,
            playheadTrack(), t.p.selection, t.playhead, playState,
            &VtEditorTest::HeadlessWidgetFactory::instance(), kHeader, &entries);
    }
    // Drops the rail while the timeline and the recorders it points to still exist, wherever `toc`
    // stands among the members.
    ~TOCControllerTest() override { toc.reset(); }

    // The parent of the marker widgets while the rail is closed; the tests compare against it to
    // tell closed from open.
    Widget* playheadTrack() const { return t.hub->playheadController()->playheadTrackWidget(); }

    // Adds a marker to a clip as one command, hence one undo step. The tick counts from the clip's
    // start, not the timeline's: tick 45 on a clip that starts at 100 shows up as the entry at
    // 145.
    void addClipMarker(std::shared_ptr<Media const> const& clip, long long tick,
                       std::string const& title = "c") {
        // The cast is to a reference, so a clip without these faces ends the test with
        // std::bad_cast instead of going on with a null pointer.
        auto const parameter = std::as_const(dynamic_cast<MediaFaces const&>(*clip)).toc();
        t.p.zu->execute(AddParameterKeyFrameCmd<Parameter<std::string>>::create(
            clip, parameter, SafeRational(tick), title, 0));
    }
    // The entry of the marker at that global time.
    HeadlessTOCEntryWidget* entryAt(long long time) const {
        // Searches timeline and clip entries alike and returns the first match in the map's order.
        // Two entries at the same time cannot be told apart this way; a test with such a pair has
        // to walk the groups itself.
        for (auto const& [keyFrame, group] : toc->allEntryGroups())
            if (group->entry && group->entry->globalTime() == time)
                return dynamic_cast<HeadlessTOCEntryWidget*>(group->entry);
        // Null means that no entry stands at that time, which many tests assert directly after an
        // undo or a removal.
        return nullptr;
    }
    // Serves as a place and as a length. As a place it is measured from the left edge of the
    // entries area with no scrolling, so the 120 pixels of the header are not in it.
    double x(long long ticks) const { return t.hub->lengthForDuration(ticks, 0); }
    void setOpen(bool value) {
        // Setting the value and telling the listeners are two steps, and the rail reacts to the
        // second. Tests that go on to check where the marker widgets of the same rail sit call
        // relocateMarkerWidgets() after this.
        open->value = value;
        open->notify();
    }
    // A press on the entry's title (or thumbnail), drag steps to x positions in the entries area,
    // and the release; drags with Command, which leaves the guides out.
    void press(TOCEntryWidget* entry, long modifiers = 0, int clicks = 1, bool onTitle = true) {
        // Both points lie 6 pixels from the entry's left edge; dragTo() relies on the same 6
        // pixels. The height decides what is hit: 5 is on the title, 30 on the thumbnail.
        MouseEvent event(onTitle ? Point(6, 5) : Point(6, 30), modifiers, 0, clicks, 0);
        EXPECT_TRUE(toc->mousePressEvent(entry, &event));
        // dragTo() and release() act on this entry, so a press must come before either of them.
        // With several entries selected by Shift, the last one pressed is the one that leads the
        // drag.
        m_pressed = entry;
        m_pressOffset = entry->geometry().x();
    }
    void dragTo(double areaX) {
        // Events carry positions local to the entry, and the entry moves during the drag, so its
        // present place is subtracted anew at each step. With the entry at 40 and areaX 100 the
        // local x is 66, which is 106 in the area: the pointer keeps its 6-pixel grip and the
        // entry is asked to stand at 100.
        MouseEvent event(Point(areaX - m_pressed->geometry().x() + 6, 5), kCommand, 0, 1, 0);
        toc->mouseDragEvent(m_pressed, &event);
    }
    void release() {
        // The position of the release carries no meaning here: the markers stay where the last
        // drag step put them, although this event says (0, 0).
        MouseEvent event(Point(0, 0), 0, 0, 1, 0);
        toc->mouseReleaseEvent(m_pressed, &event);
    }
    // Here x is local to the rail that is clicked. On a clip's rail it counts from the clip's
    // start, on the timeline's rail from time zero. The result tells whether the rail took the
    // press.
    bool clickRail(TOCMarkerRailWidget* rail, double x) {
        MouseEvent event(Point(x, 5), 0, 0, 1, 0);
        return toc->mousePressEvent(rail, &event);
    }
    // Reads the markers from the clip's parameter, not from the rail's widgets, so a test can
    // check what a drag or click really stored. Key frame times are in parameter time and are
    // turned into ticks from the clip's start: an entry at 160 on a clip starting at 100 reads as
    // 60.
    std::vector<long long> clipMarkerTicks(std::shared_ptr<Media const> const& clip) const {
        std::vector<long long> ticks;
        auto const parameter = std::as_const(dynamic_cast<MediaFaces const&>(*clip)).toc();
        auto const times = parameter->keyframeTimes();
        for (auto const& time : *times)
            ticks.push_back(VtMediaLib::RationalUtil::toVtTime(clip->fromParameterTime(parameter, time)));
        return ticks;
    }

    static constexpr long kShift = 1;
    static constexpr long kCommand = 4;
    TOCEntryWidget* m_pressed = nullptr;
    double m_pressOffset = 0;

    // The width of the strip left of the rail area. In a timeline 1400 pixels wide it leaves 1280
    // for entries and markers.
    static constexpr int kHeader = 120;
    ClipTimeline t;
    // Starts false, so a test that does not call setOpen() runs with a closed rail.
    std::shared_ptr<SharedValue<bool>> open = std::make_shared<SharedValue<bool>>(false);
    std::shared_ptr<VtRenderLib::SharedPlayState> playState;
    RecordingEntryController entries;
    RecordingOpener opener;
    // Declared after all that it is built from, since members are initialized in the order of
    // their declaration and destroyed in reverse.
    std::unique_ptr<TOCController> toc;
};

// Follows the tree from the rail through its area to the entries and the marker strip, first as
// built, then after a resize and a scroll.
TEST_F(TOCControllerTest, TheRailIsATreeOfFourWidgetsAboveTheTimeline) {
    auto* const rail = toc->tocWidget();
    EXPECT_EQ(rail->parent(), t.window.timelineWidget);
    // The negative y puts the rail above its parent's top edge. Its 91 pixels are the 76 of the
    // entries area plus the 15 of the marker rail, so its bottom meets the timeline's top.
    EXPECT_EQ(rail->geometry(), Rect(0, -91, 1400, 91));
    EXPECT_EQ(toc->railArea()->geometry(), Rect(kHeader, 0, 1400 - kHeader, 91));
    EXPECT_EQ(dynamic_cast<VtEditorTest::HeadlessDecoratedWidget*>(toc->railArea())->numberOfDecorations(),
              3);
    EXPECT_EQ(toc->entriesArea()->geometry(), Rect(0, 0, 1400 - kHeader, 76));
    EXPECT_TRUE(toc->entriesArea()->receivesMouseMoveEvents());
    EXPECT_EQ(toc->markerRail()->geometry(), Rect(0, 76, 1400 - kHeader, 15));
    // Without media this is the timeline's own rail and does not belong to a single clip.
    EXPECT_EQ(toc->markerRail()->media(), nullptr);
    EXPECT_EQ(toc->markerRail()->outlineColor(), EditorColorManager::blackColor());
    EXPECT_EQ(toc->markerRail()->backgroundColor(), Color(60, 60, 60, 60));
    EXPECT_FALSE(toc->markerRail()->drawBackgroundImage());
    // A clip's own rail keeps the rail's defaults.
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 90);
    auto* const clipRail = t.widget(clip)->tocMarkerRailWidget();
    ASSERT_NE(clipRail, nullptr);
    EXPECT_EQ(clipRail->outlineColor(), Color(64, 64, 64, 255));
    EXPECT_EQ(clipRail->backgroundColor(), Color(32, 32, 32, 255));
    EXPECT_TRUE(clipRail->drawBackgroundImage());

    toc->resize(1000);
    EXPECT_EQ(rail->geometry().width(), 1000);
    // The rail area starts at the header; the areas inside it start at its left edge.
    EXPECT_EQ(toc->railArea()->geometry().width(), 1000 - kHeader);
    EXPECT_EQ(toc->markerRail()->geometry().width(), 1000);
    // Scrolling moves the entries area left and widens it by the same 50 pixels: 880 becomes 930,
    // and the right edge stays at 880. Without the extra width a strip at the right would be left
    // uncovered.
    toc->scroll(50);
    EXPECT_EQ(toc->entriesArea()->geometry().x(), -50);
    EXPECT_EQ(toc->entriesArea()->geometry().width(), 1000 - kHeader + 50)
        << "the rail area's width and the offset";
}

// One marker command must produce all three widgets of a group, and undoing it must take the whole
// group away again.
TEST_F(TOCControllerTest, EachTimelineMarkerGetsAnEntryAMarkerAndALineUntilItGoes) {
    t.p.addMarker(30, "Intro");
    ASSERT_EQ(toc->timelineEntryGroups().size(), 1u);
    auto const& group = *toc->timelineEntryGroups().begin()->second;
    ASSERT_NE(group.entry, nullptr);
    EXPECT_EQ(group.entry->title(), "Intro");
    EXPECT_EQ(group.entry->geometry().x(), x(30));
    // With no entry after it, this one has the default width of 240.
    EXPECT_EQ(group.entry->geometry().width(), 240);
    EXPECT_EQ(group.entry->parent(), toc->entriesArea());
    EXPECT_EQ(dynamic_cast<HeadlessWidget*>(group.entry)->menuTitles(),
              (std::vector<std::string>{"Delete", "Rename"}));
    ASSERT_NE(group.marker, nullptr);
    EXPECT_FALSE(group.marker->isMediaTOCMarker());
    EXPECT_EQ(group.marker->parent(), playheadTrack()) << "the rail is closed";
    ASSERT_NE(group.line, nullptr);
    ASSERT_NE(toc->linesLayer(), nullptr);
    EXPECT_EQ(group.line->parent(), toc->linesLayer());
    EXPECT_EQ(toc->linesLayer()->parent(), t.window.timelineWidget);
    EXPECT_EQ(toc->linesLayer()->geometry(), Rect(0, 0, 1400, 500));
    EXPECT_TRUE(group.line->isHidden());
    EXPECT_EQ(group.line->geometry().height(), 500 - 15);
    // The line's visible part begins at x 120, so a line that scrolls to the left does not run
    // across the header.
    EXPECT_EQ(group.line->clippingRect(), Rect(kHeader, 0, 1400 - kHeader, 500));

    // Held as the widget it is before it goes: a gone widget cannot be converted any more.
    Widget* const entry = group.entry;
    // The undo destroys the group, and the reference `group` dangles from here on. The saved
    // pointer may still be tested for life but not followed.
    t.p.kinds.undo();
    EXPECT_TRUE(toc->allEntryGroups().empty());
    EXPECT_FALSE(Widget::isLiveWidget(entry));
    t.p.kinds.redo();
    EXPECT_EQ(toc->allEntryGroups().size(), 1u);
}

// An entry's width is the distance to the next entry less 4 pixels, held between 2 and 248; the
// last entry has 240. One tick of distance would give less than 2, so the first is 2 wide. About
// 1000 pixels would give 996, so the second is 248.
TEST_F(TOCControllerTest, AnEntryReachesToTheNextOne) {
    long long const far = t.hub->durationForLength(1000);
    t.p.addMarker(0, "a");
    t.p.addMarker(1, "b");
    t.p.addMarker(1 + far, "c");
    EXPECT_EQ(entryAt(0)->geometry().width(), 2) << "one tick before the next";
    EXPECT_EQ(entryAt(1)->geometry().width(), 248) << "1000 pixels before the next";
    EXPECT_EQ(entryAt(1 + far)->geometry().width(), 240) << "the last";
}

// Widths show the order, as each entry is limited by the one that follows it. If the two entries
// at tick 30 changed places, the timeline's entry would be the narrow one.
TEST_F(TOCControllerTest, AClipEntrySortsBeforeATimelineEntryAtTheSameTime) {
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 30, 90);
    t.p.addMarker(30, "timeline");
    addClipMarker(clip, 0, "clip");
    t.p.addMarker(60, "later");
    // Both entries are at 30, where entryAt() would find just one of them, so the loop tells them
    // apart by their titles.
    HeadlessTOCEntryWidget* clipEntry = nullptr;
    HeadlessTOCEntryWidget* timelineEntry = nullptr;
    for (auto const& [keyFrame, group] : toc->allEntryGroups()) {
        if (group->entry->globalTime() != 30)
            continue;
        (group->entry->title() == "clip" ? clipEntry : timelineEntry) =
            dynamic_cast<HeadlessTOCEntryWidget*>(group->entry);
    }
    ASSERT_NE(clipEntry, nullptr);
    ASSERT_NE(timelineEntry, nullptr);
    // The next entry is at the same time, so the distance is 0, less 4 is -4, and the lower limit
    // of 2 applies.
    EXPECT_EQ(clipEntry->geometry().width(), 2);
    // The next entry is at 60, and the distance from 30 to 60 is as long as x(30).
    EXPECT_EQ(timelineEntry->geometry().width(), std::clamp(x(30) - 4.0, 2.0, 248.0));
}

// An empty rail answers each of the four queries with kNone; with markers, the neighbours are
// looked up on both sides of a time.
TEST_F(TOCControllerTest, TheMarkerTimesAreThoseOfTheEntries) {
    EXPECT_EQ(toc->firstTOCEntryTime(), kNone);
    EXPECT_EQ(toc->lastTOCEntryTime(), kNone);
    EXPECT_EQ(toc->nextTOCEntryTime(0), kNone);
    EXPECT_EQ(toc->previousTOCEntryTime(50), kNone);
    t.p.addMarker(10, "a");
    t.p.addMarker(20, "b");
    // Neither search counts an entry that lies exactly at the time asked for. At 10 the next is 20
    // and there is no previous one; at 20 the previous is 10 and there is no next. A jump from a
    // marker therefore moves on and does not stay put.
    struct Case {
        long long time, previous, next;
    } const cases[] = {{10, kNone, 20}, {15, 10, 20}, {25, 20, kNone}, {20, 10, kNone}, {5, kNone, 10}};
    for (auto const& c : cases) {
        EXPECT_EQ(toc->previousTOCEntryTime(c.time), c.previous) << c.time;
        EXPECT_EQ(toc->nextTOCEntryTime(c.time), c.next) << c.time;
    }
    EXPECT_EQ(toc->firstTOCEntryTime(), 10);
    EXPECT_EQ(toc->lastTOCEntryTime(), 20);
}

TEST_F(TOCControllerTest, AClipShowsItsEntriesFromItsStartToItsEndOnceATransaction) {
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 1, 100, 90);
    // Placing the clip may have caused rebuilds already, so the count is compared with this
    // starting value.
    int const before = toc->rebuildsOf(clip);
    // The ticks count from the clip's start at 100, giving 100, 145, 190 and 220. The clip ends at
    // 190, so the last marker is stored in the clip but gets no entry.
    for (long long tick : {0, 45, 90, 120})
        addClipMarker(clip, tick);
    EXPECT_EQ(toc->rebuildsOf(clip), before + 4)
        << "one rebuild per command, though the clip and its markers both tell";
    EXPECT_NE(entryAt(100), nullptr);
    EXPECT_NE(entryAt(145), nullptr);
    EXPECT_NE(entryAt(190), nullptr) << "an entry at the clip's end is shown";
    EXPECT_EQ(entryAt(220), nullptr) << "one past it is not";
    auto* const entry = entryAt(145);
    Widget* const entryWidget = entry;
    EXPECT_EQ(entry->geometry().x(), x(145));
    auto const& marker = *toc->allEntryGroups().at(entry->keyFrame())->marker;
    EXPECT_TRUE(marker.isMediaTOCMarker());

    // Moving the clip to another track of the mixer keeps the widgets; removing it releases them.
    t.p.zu->execute(MoveCmd::create(clip->parentTrack().lock(), clip, 10));
    // The move is by 10 ticks, so 145 becomes 155. Comparing pointers shows that the same widget
    // was moved; equal titles or places would not rule out a new one.
    EXPECT_EQ(entryAt(155), entry) << "moved with its clip";
    t.p.removeFromItsTrack(clip);
    EXPECT_EQ(entryAt(155), nullptr);
    EXPECT_FALSE(Widget::isLiveWidget(entryWidget));
    EXPECT_GE(entries.closes, 1) << "the title editor closes";
}

// A clip's marker follows the clip through commands, undo and redo: the rail hears both the clip
// and its markers, on a clip made before the rail and on one made after it, and with the rail open
// (markers on the clip's rail) and closed (markers on the playhead track).
TEST_F(TOCControllerTest, AClipsMarkerComesAndGoesWithUndoAndRedoAndMovesWithItsClip) {
    // This clip is there when the rail is rebuilt below and the other one is placed afterwards, so
    // the rail has to find the first by itself and hear of the second.
    auto const before = t.p.placeOnUnified(ClipKind::Image, 0, 100, 90);
    toc.reset();
    toc = makeRail();
    auto const after = t.p.placeOnUnified(ClipKind::Video, 1, 400, 90);
    // Each of the four rounds undoes its own move and its own marker, so the next round finds the
    // clip at its old start with no markers.
    for (bool const opened : {false, true}) {
        setOpen(opened);
        toc->relocateMarkerWidgets();
        for (auto const& clip : {before, after}) {
            SCOPED_TRACE(std::string(opened ? "open, " : "closed, ") + (clip == before ? "before" : "after"));
            long long const start = clip->trackRange().start();
            addClipMarker(clip, 20);
            ASSERT_NE(entryAt(start + 20), nullptr);
            t.p.kinds.undo();
            EXPECT_EQ(entryAt(start + 20), nullptr) << "undone";
            t.p.kinds.redo();
            ASSERT_NE(entryAt(start + 20), nullptr) << "redone";
            // Fetched after the redo, because the undo took away the widget that the first command
            // made.
            TOCEntryWidget* const entry = entryAt(start + 20);

            t.p.zu->execute(MoveCmd::create(clip->parentTrack().lock(), clip, 60));
            ASSERT_EQ(entryAt(start + 80), entry) << "moved with its clip";
            EXPECT_EQ(entryAt(start + 20), nullptr);
            EXPECT_EQ(entry->geometry().x(), x(start + 80));
            auto const& group = *toc->allEntryGroups().at(entry->keyFrame());
            ASSERT_NE(group.marker, nullptr);
            // An open rail puts the marker on the clip's own rail, where its place stays at tick
            // 20 however the clip moves. A closed one measures from the timeline's start: for the
            // clip at 100 that is 100 + 80 = 180.
            Widget* const reference = opened ? t.widget(clip)->tocMarkerRailWidget() : toc->markerRail();
            double const offset = opened ? 20 : start + 80;
            EXPECT_EQ(group.marker->parent(), opened ? reference : playheadTrack());
            // The marker is 15 pixels wide, so 7.5 is its centre. The comparison is in global
            // coordinates because the marker's parent differs between the open and the closed
            // rail.
            EXPECT_DOUBLE_EQ(group.marker->mapToGlobal(Point(7.5, 0)).x(),
                             reference->mapToGlobal(Point(x(static_cast<long long>(offset)), 0)).x());

            // The first undo takes back the move and keeps the entry widget; the second takes back
            // the marker and with it the entry.
            t.p.kinds.undo();
            EXPECT_EQ(entryAt(start + 20), entry) << "the move undone";
            t.p.kinds.undo();
            EXPECT_EQ(entryAt(start + 20), nullptr) << "the marker undone";
            EXPECT_EQ(clip->trackRange().start(), start);
        }
    }
}

TEST_F(TOCControllerTest, TheHoveredEntryWidensOverTheTitlesItCovers) {
    // Three entries 10 pixels apart: the first one's title (49 pixels) covers both later ones.
    long long const step = t.hub->durationForLength(10);
    t.p.addMarker(0, "Chapter");
    t.p.addMarker(step, "b");
    t.p.addMarker(2 * step, "c");
    t.p.addMarker(20 * step, "far");
    // The next entry is about 10 pixels away, so this entry is only a few pixels wide until the
    // pointer is over it.
    double const resting = entryAt(0)->geometry().width();
    MouseEvent over(Point(x(0) + 1, 10), 0, 0, 0, 0);
    toc->mouseMoveEvent(toc->entriesArea(), &over);
    EXPECT_EQ(toc->hoveredEntry(), entryAt(0));
    // The hovered entry takes the greatest width, whatever the distance to the next one.
    EXPECT_EQ(entryAt(0)->geometry().width(), 248);
    EXPECT_EQ(entryAt(step)->textOpacity, 0.25);
    EXPECT_EQ(entryAt(2 * step)->textOpacity, 0.25);
    // This entry is about 200 pixels away, under the widened entry but beyond its 49-pixel title.
    // It keeps its full opacity, so fading depends on the length of the title and not on the
    // widened width.
    EXPECT_EQ(entryAt(20 * step)->textOpacity, 1.0);
    MouseEvent later(Point(x(20 * step) + 1, 10), 0, 0, 0, 0);
    // Moving straight from one entry to another must undo the first one's effects: its width
    // returns and the titles it faded come back.
    toc->mouseMoveEvent(toc->entriesArea(), &later);
    EXPECT_EQ(toc->hoveredEntry(), entryAt(20 * step));
    EXPECT_EQ(entryAt(0)->geometry().width(), resting);
    EXPECT_EQ(entryAt(step)->textOpacity, 1.0);
    EXPECT_EQ(entryAt(2 * step)->textOpacity, 1.0);
}

TEST_F(TOCControllerTest, DeleteFromTheMenuDeletesTheSelectionTheEntryJoined) {
    t.p.addMarker(10, "a");
    t.p.addMarker(20, "b");
    t.p.addMarker(30, "c");
    auto* const b = entryAt(20);
    auto* c = entryAt(30);
    // An unselected entry's menu selects it alone.
    toc->select(entryAt(10)->keyFrame());
    MouseEvent click(Point(2, 2), 0, 0, 1, 1);
    b->openMenu(&click);
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(entryAt(10)->isSelected());
    auto const before = t.p.snapshot();
    // Deleting acts on the selection, which the opened menu has just reduced to `b`; the markers
    // at 10 and 30 survive.
    EXPECT_TRUE(b->chooseMenuItem("Delete"));
    EXPECT_EQ(t.p.markerTicks(), (std::vector<long long>{10, 30}));
    t.p.expectOneUndoStep(before);
    // A selected entry's menu keeps the others selected: all go.
    toc->deselectAll();
    toc->select(entryAt(10)->keyFrame());
    c = entryAt(30);
    toc->select(c->keyFrame());
    c->openMenu(&click);
    c->chooseMenuItem("Delete");
    EXPECT_TRUE(t.p.markerTicks().empty());
}

// The prompt must carry the marker's present title and time; the recorder joins them as "Old
// title@45".
TEST_F(TOCControllerTest, RenameOpensTheTitleEditorOnTheEntry) {
    t.p.addMarker(45, "Old title");
    auto* const entry = entryAt(45);
    ASSERT_TRUE(entry->chooseMenuItem("Rename"));
    EXPECT_EQ(entries.prompts, (std::vector<std::string>{"Old title@45"}));
}

// The rail needs the timeline's changed stretches only while it has entries; from the first on, an
// edit under an entry refreshes its thumbnail, compared with the clip as it stood when the entry came.
TEST_F(TOCControllerTest, AnEditUnderAnEntryRefreshesItsThumbnailOnceTheRailHasEntries) {
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 90);
    EXPECT_FALSE(toc->needsRanges());
    // The clip goes to 100..190 before the rail has any entry, so the rail is not yet following
    // changes at this point.
    ASSERT_TRUE(t.p.zu->execute(MoveCmd::create(clip->parentTrack().lock(), clip, 100)));
    t.p.addMarker(130, "a");
    auto* const entry = entryAt(130);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(toc->needsRanges());
    int const refreshes = entry->thumbnailRefreshes;
    // Now the clip goes from 100..190 to 200..290. The marker at 130 lies only in the stretch that
    // was left. Had the rail remembered the clip at its first place, 0..90, neither stretch would
    // contain 130 and the thumbnail would stay stale.
    ASSERT_TRUE(t.p.zu->execute(MoveCmd::create(clip->parentTrack().lock(), clip, 100)));
    EXPECT_EQ(entry->thumbnailRefreshes, refreshes + 1) << "the clip left 100..190";
}

TEST_F(TOCControllerTest, ThumbnailsWaitForPlaybackAndClipDrags) {
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 0, 90);
    t.p.addMarker(30, "a");
    addClipMarker(clip, 60);
    auto* const entry = entryAt(30);
    playState->setIsPlaying(true);
    EXPECT_FALSE(entry->thumbnailUpdatesEnabled());
    playState->setIsPlaying(false);
    EXPECT_TRUE(entry->thumbnailUpdatesEnabled());

    int const refreshes = entry->thumbnailRefreshes;
    // A range is a start and a length, so this is 20 to 30, and its end counts as touched. The
    // next call starts at 31 and leaves the entry alone.
    toc->rangeChanged(Range<long long>(20, 10));
    EXPECT_EQ(entry->thumbnailRefreshes, refreshes + 1) << "30 lies in 20..30";
    toc->rangeChanged(Range<long long>(31, 10));
    EXPECT_EQ(entry->thumbnailRefreshes, refreshes + 1);

    // During a drag of the selected clip with the rail open its entries hide and refreshes wait.
    setOpen(true);
    // The drag is announced without naming a clip; the rail takes the selected clips as the
    // dragged ones, so the selection must be made first.
    t.p.selection->selectMedia(clip);
    toc->dragStarted(nullptr);
    // Moves the clip by 5 during the drag, taking its entry from 60 to 65. The entry still exists
    // and is found, but it is fully transparent.
    t.p.zu->execute(MoveCmd::create(clip->parentTrack().lock(), clip, 5));
    auto* const clipEntry = entryAt(65);
    ASSERT_NE(clipEntry, nullptr);
    EXPECT_EQ(clipEntry->opacity(), 0.0);
    EXPECT_FALSE(clipEntry->thumbnailUpdatesEnabled());
    EXPECT_EQ(entry->geometry().width(), 240) << "a hidden entry does not limit the one before it";
    // Two changes arrive during the drag and neither refreshes the thumbnail. They are gathered
    // into the one refresh that follows the drop.
    toc->rangeChanged(Range<long long>(0, 100));
    toc->rangeChanged(Range<long long>(0, 100));
    EXPECT_EQ(entry->thumbnailRefreshes, refreshes + 1);
    toc->dragEnded(nullptr, nullptr, true);
    EXPECT_EQ(clipEntry->opacity(), 1.0);
    EXPECT_TRUE(clipEntry->thumbnailUpdatesEnabled());
    EXPECT_EQ(entry->thumbnailRefreshes, refreshes + 2) << "once at the drop";
    // The clip's entry at 65 shows again and limits the one at 30, which for the time of the drag
    // had the width of a last entry.
    EXPECT_LT(entry->geometry().width(), 240);
}

TEST_F(TOCControllerTest, OpeningTheRailMovesTheMarkersOntoItAndShowsTheLines) {
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 90);
    t.p.addMarker(30, "a");
    addClipMarker(clip, 15);
    auto const& timelineGroup = *toc->allEntryGroups().at(entryAt(30)->keyFrame());
    auto const& clipGroup = *toc->allEntryGroups().at(entryAt(115)->keyFrame());
    // Half of the marker's 15 pixels stand above the top edge of the playhead track.
    EXPECT_EQ(timelineGroup.marker->geometry().y(), -7.5);

    setOpen(true);
    EXPECT_FALSE(timelineGroup.line->isHidden());
    EXPECT_EQ(dynamic_cast<HeadlessWidget*>(timelineGroup.line)->opacity(), 1.0);
    // Halfway through the opening the markers belong to the widget passed in, so they can travel
    // between their closed and open parents. relocateMarkerWidgets() then hands them to their
    // final parent.
    toc->animateTOCMarkers(0.5, t.window.timelineWidget);
    EXPECT_EQ(timelineGroup.marker->parent(), t.window.timelineWidget);
    toc->relocateMarkerWidgets();
    EXPECT_EQ(timelineGroup.marker->parent(), toc->markerRail());
    // Centring a 15-pixel marker on x(30) would give x(30) - 7.5; after relocating, the expected
    // place is half a pixel further right.
    EXPECT_EQ(timelineGroup.marker->geometry(), Rect(x(30) - 7.5 + 0.5, 0, 15, 15));
    EXPECT_EQ(clipGroup.marker->parent(), t.widget(clip)->tocMarkerRailWidget());
    // On a clip's rail the place counts from the clip's start, so the entry at 115 has its marker
    // at x(15).
    EXPECT_EQ(clipGroup.marker->geometry().x(), x(15) - 7.5 + 0.5);
    EXPECT_EQ(dynamic_cast<HeadlessTOCMarkerWidget*>(timelineGroup.marker)->clipRect, Rect(0, 0, 0, 0));

    setOpen(false);
    EXPECT_EQ(dynamic_cast<HeadlessWidget*>(timelineGroup.line)->opacity(), 0.0);
    toc->relocateMarkerWidgets();
    EXPECT_EQ(timelineGroup.marker->parent(), playheadTrack());
    EXPECT_EQ(clipGroup.marker->parent(), playheadTrack());
    EXPECT_EQ(timelineGroup.marker->geometry().y(), -7.5);
}

// A closed rail keeps clip markers on the playhead track and not on their clips, so they are not
// carried along by their clips. The rail has to shift each by the scroll offset itself, here 50
// pixels to the left.
TEST_F(TOCControllerTest, WhileTheRailIsClosedScrollingMovesClipMarkersWithTheirClips) {
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 90);
    addClipMarker(clip, 15);
    auto const& group = *toc->allEntryGroups().at(entryAt(115)->keyFrame());
    ASSERT_EQ(group.marker->parent(), playheadTrack());
    double const before = group.marker->geometry().x();
    toc->scroll(50);
    EXPECT_EQ(group.marker->geometry().x(), before - 50);
    EXPECT_TRUE(group.line->isHidden());
}

// A rail made over clips that have markers already builds all their entries in one batch, laid out
// once after the last clip: each marker must stand where a marker added later stands, at its time on
// its clip's rail (open) or on the playhead track (closed), not where it was first made.
TEST_F(TOCControllerTest, ARailMadeOverMarkedClipsPutsTheirMarkersWhereLaterOnesGo) {
    // The first clip's marker exists before the rail is rebuilt, at 100 + 15 = 115. The second
    // clip's marker is added to the finished rail, at 400 + 40 = 440. Both have to satisfy the
    // same checks.
    auto const first = t.p.placeOnUnified(ClipKind::Image, 0, 100, 90);
    auto const second = t.p.placeOnUnified(ClipKind::Image, 1, 400, 90);
    addClipMarker(first, 15);
    for (bool const opened : {true, false}) {
        SCOPED_TRACE(opened ? "open" : "closed");
        // Set before the rebuild, so the new rail has to take up the state as it finds it and gets
        // no notice of a change.
        setOpen(opened);
        toc.reset();
        toc = makeRail();
        addClipMarker(second, 40, opened ? "o" : "c");
        for (long long const time : {115LL, 440LL}) {
            SCOPED_TRACE(time);
            ASSERT_NE(entryAt(time), nullptr);
            auto const& group = *toc->allEntryGroups().at(entryAt(time)->keyFrame());
            auto const clip = time == 115 ? first : second;
            Widget* const clipRail = t.widget(clip)->tocMarkerRailWidget();
            ASSERT_NE(group.marker, nullptr);
            EXPECT_EQ(group.marker->parent(), opened ? clipRail : playheadTrack());
            EXPECT_EQ(group.marker->geometry().y(), opened ? 0.0 : -7.5);
            double const centre = group.marker->mapToGlobal(Point(7.5, 0)).x();
            double const expected =
                opened ? clipRail->mapToGlobal(Point(x(time - clip->trackRange().start()), 0)).x()
                       : toc->markerRail()->mapToGlobal(Point(x(time), 0)).x();
            EXPECT_DOUBLE_EQ(centre, expected);
        }
        // Takes back the second clip's marker, so the next round again starts with the first
        // clip's marker alone.
        t.p.kinds.undo();
    }
}

// ----- editing on the rail --------------------------------------------------------------------------------

TEST_F(TOCControllerTest, ADragStopsAtZeroAndATickBeforeTheClipsEnd) {
    // The clip covers 100 to 190, so its marker at tick 60 is the entry at 160.
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 90);
    t.p.addMarker(30, "a");
    addClipMarker(clip, 60);
    press(entryAt(30));
    auto const before = t.p.snapshot();
    // Asks for a place 200 pixels left of where the entry began. The marker stops at time 0.
    dragTo(x(30) - 200);
    release();
    EXPECT_EQ(t.p.markerTicks(), (std::vector<long long>{0}));
    t.p.expectOneUndoStep(before);

    press(entryAt(160));
    // Tick 89 is the last one inside a clip of 90 ticks, so the entry stops at 189 however far the
    // pointer goes.
    dragTo(x(160) + 500);
    release();
    EXPECT_EQ(clipMarkerTicks(clip), (std::vector<long long>{89}));
    // With both selected, the clip entry's limit holds them both back.
    press(entryAt(0));
    press(entryAt(189), kShift);
    // The clip's entry is at its limit already and cannot move right. The selected entries move by
    // one common distance, so the timeline entry, which has room, stays at 0 too.
    dragTo(x(189) + 100);
    release();
    EXPECT_EQ(t.p.markerTicks(), (std::vector<long long>{0}));
    EXPECT_EQ(clipMarkerTicks(clip), (std::vector<long long>{89}));
}

TEST_F(TOCControllerTest, ADragStopsATickShortOfAnUnselectedEntryAndIsOneUndoStep) {
    t.p.addMarker(30, "a");
    t.p.addMarker(60, "b");
    t.p.addMarker(90, "c");
    press(entryAt(30));
    auto const before = t.p.snapshot();
    // Five steps ask for ticks 36, 42, 48, 54 and 60 in turn. The last would land on the neighbour
    // at 60, so the marker stops at 59. All five together must leave one undo step.
    for (double step = 1; step <= 5; ++step)
        dragTo(x(30) + (x(60) - x(30)) * step / 5);
    release();
    EXPECT_EQ(t.p.markerTicks(), (std::vector<long long>{59, 60, 90}));
    t.p.expectOneUndoStep(before);
    // Two selected neighbours move together to the right.
    t.p.kinds.undo();
    // With both selected, the entry at 90 is no obstacle to the one at 60. The drag is 10 ticks
    // long, so they reach 70 and 100, and the unselected entry stays at 30.
    press(entryAt(60));
    press(entryAt(90), kShift);
    dragTo(x(90) + x(10));
    release();
    EXPECT_EQ(t.p.markerTicks(), (std::vector<long long>{30, 70, 100}));
}

// Shift adds an entry to the selection, Command takes a selected one out, and a plain click on an
// unselected entry selects it alone.
TEST_F(TOCControllerTest, ClicksSelectAsTheModifiersSay) {
    t.p.addMarker(10, "a");
    t.p.addMarker(40, "b");
    t.p.addMarker(70, "c");
    press(entryAt(10));
    release();
    press(entryAt(40), kShift);
    release();
    EXPECT_TRUE(entryAt(10)->isSelected());
    EXPECT_TRUE(entryAt(40)->isSelected());
    // A drag of several entries starts with a plain press on one of them, so this press must not
    // reduce the selection.
    press(entryAt(10));
    release();
    EXPECT_TRUE(entryAt(40)->isSelected()) << "a plain click on a selected entry keeps the others";
    press(entryAt(10), kCommand);
    release();
    EXPECT_FALSE(entryAt(10)->isSelected());
    press(entryAt(70));
    release();
    EXPECT_FALSE(entryAt(40)->isSelected());
    EXPECT_TRUE(entryAt(70)->isSelected());
    EXPECT_TRUE(entryAt(70)->thumbnailUpdatesEnabled()) << "a click without a drag gives the thumbnails back";
}

TEST_F(TOCControllerTest, ADoubleClickMovesThePlayheadAndOnTheTitleOpensTheEditor) {
    t.p.addMarker(45, "Title");
    t.p.addMarker(80, "Other");
    // Selects another entry first, so the test can show that the double clicks on the entry at 45
    // do not change the selection.
    press(entryAt(80));
    release();
    playState->setIsPlaying(true);
    // Two clicks on the thumbnail: playback stops and the playhead goes to the marker, but no
    // title prompt appears. The same double click on the title adds the prompt.
    press(entryAt(45), 0, 2, false);
    release();
    EXPECT_FALSE(playState->isPlaying());
    EXPECT_EQ(t.playhead->playheadTime(), 45);
    EXPECT_TRUE(entries.prompts.empty());
    press(entryAt(45), 0, 2, true);
    release();
    EXPECT_EQ(entries.prompts, (std::vector<std::string>{"Title@45"}));
    EXPECT_TRUE(entryAt(80)->isSelected()) << "the selection stays";
    MouseEvent outside(Point(200, 70), 0, 0, 1, 0);
    EXPECT_FALSE(toc->mousePressEvent(entryAt(45), &outside));
}

TEST_F(TOCControllerTest, AClickOnTheRailAddsAMarkerAtThePointer) {
    setOpen(true);
    t.playhead->setPlayheadTime(100);
    // Within 4 pixels of the playhead the tentative marker sits on it; the click keeps its own time.
    double const nearPlayhead = x(100) + 2;
    MouseEvent move(Point(nearPlayhead, 5), 0, 0, 0, 0);
    toc->mouseMoveEvent(toc->markerRail(), &move);
    ASSERT_NE(toc->tentativeMarker(), nullptr);
    EXPECT_EQ(toc->tentativeMarker()->opacity(), 0.5);
    EXPECT_EQ(toc->tentativeMarker()->geometry().x(), x(100) - 7.5);
    auto const before = t.p.snapshot();
    EXPECT_TRUE(clickRail(toc->markerRail(), nearPlayhead));
    // The stored time comes from the pointer, not from the tentative marker, which stands 2 pixels
    // to the left on the playhead.
    long long const pointer = t.hub->durationForLength(nearPlayhead);
    EXPECT_EQ(t.p.markerTicks(), (std::vector<long long>{pointer}));
    // Makes sure that 2 pixels are at least a tick here; otherwise the playhead's time and the
    // pointer's would be equal and the check above could not tell them apart.
    EXPECT_NE(pointer, 100);
    EXPECT_EQ(entries.prompts, (std::vector<std::string>{"Marker@" + std::to_string(pointer)}));
    EXPECT_EQ(toc->tentativeMarker(), nullptr);
    t.p.expectOneUndoStep(before);
    // A click where a marker already is adds nothing.
    int const undos = t.p.undoEntries();
    clickRail(toc->markerRail(), x(pointer));
    EXPECT_EQ(t.p.undoEntries(), undos);
    MouseEvent exit(Point(0, 0), 0, 0, 0, 0);
    // Brings the tentative marker and line back before the pointer leaves, so the exit has
    // something to remove.
    toc->mouseMoveEvent(toc->markerRail(), &move);
    toc->mouseExitEvent(toc->markerRail(), &exit);
    EXPECT_EQ(toc->tentativeMarker(), nullptr);
    EXPECT_EQ(toc->tentativeLine(), nullptr);
}

// The timeline marker at 130 stands over tick 30 of the clip. A click near it on the clip's rail
// moves that marker and creates no second one.
TEST_F(TOCControllerTest, AClickOnAClipsRailNextToATimelineMarkerMovesItIntoTheClip) {
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 90);
    setOpen(true);
    t.p.addMarker(130, "Moved");
    press(entryAt(130));
    release();
    auto* const rail = t.widget(clip)->tocMarkerRailWidget();
    // Taken after the marker was selected, so that this selection is part of what undo has to
    // restore.
    auto const before = t.p.snapshot();
    // The click is 2 pixels right of tick 30, yet the clip's marker lands on 30: it takes the time
    // of the moved marker, not that of the pointer.
    EXPECT_TRUE(clickRail(rail, x(30) + 2));
    EXPECT_TRUE(t.p.markerTicks().empty());
    EXPECT_EQ(clipMarkerTicks(clip), (std::vector<long long>{30}));
    ASSERT_NE(entryAt(130), nullptr);
    EXPECT_EQ(entryAt(130)->title(), "Moved");
    EXPECT_TRUE(entryAt(130)->isSelected());
    // One undo step; undo gives the timeline marker and its selection back.
    std::string const after = t.p.document();
    // Removing the marker from the timeline and adding it to the clip count as one step, so an
    // undo cannot leave the marker in both places or in neither.
    EXPECT_EQ(t.p.undoEntries(), before.undoEntries + 1);
    t.p.kinds.undo();
    EXPECT_EQ(t.p.document(), before.document);
    EXPECT_TRUE(VtEditor::sameSelection(t.p.selection->selectedSet(), before.selection));
    t.p.kinds.redo();
    EXPECT_EQ(t.p.document(), after);
}

// A timeline marker just past the clip's end goes to the clip's last tick, where its rail shows it; a
// time the clip's markers already hold leaves everything as it was, with no undo step.
TEST_F(TOCControllerTest, AMarkerMovedIntoAClipStaysInsideIt) {
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 100, 90);
    setOpen(true);
    // The clip ends at 190, so this marker is one tick past it. As a clip tick it would be 91,
    // which is brought back to 89.
    t.p.addMarker(191, "past the end");
    auto* const rail = t.widget(clip)->tocMarkerRailWidget();
    EXPECT_TRUE(clickRail(rail, x(90)));
    EXPECT_EQ(clipMarkerTicks(clip), (std::vector<long long>{89}));
    // Global time 189 is clip tick 89, which the marker moved before already holds.
    t.p.addMarker(189, "taken");
    auto const before = t.p.snapshot();
    clickRail(rail, x(89));
    t.p.expectUnchanged(before);
}

TEST_F(TOCControllerTest, ADoubleClickOnAMarkerOfTheClosedRailOpensIt) {
    t.p.addMarker(30, "a");
    auto* const marker = toc->allEntryGroups().begin()->second->marker;
    MouseEvent single(Point(2, 2), 0, 0, 1, 0);
    // A single press is not taken by the marker, and the return value says so. The double click is
    // taken and reaches the opener once.
    EXPECT_FALSE(toc->mousePressEvent(marker, &single));
    MouseEvent twice(Point(2, 2), 0, 0, 2, 0);
    EXPECT_TRUE(toc->mousePressEvent(marker, &twice));
    EXPECT_EQ(opener.opens, 1);
}

// ----- the widgets on their own ---------------------------------------------------------------------------

TEST(TOCWidgetsTest, WithoutHandlerOrTesterTheWidgetsDoNothing) {
    auto& factory = VtEditorTest::HeadlessWidgetFactory::instance();
    auto* entry = dynamic_cast<HeadlessTOCEntryWidget*>(
        factory.createTOCEntryWidget(Rect(0, 0, 240, 76), nullptr, nullptr, nullptr, nullptr));
    auto* marker = factory.createTOCMarkerWidget(Rect(0, 0, 15, 15), nullptr, nullptr);
    auto* rail = factory.createTOCMarkerRailWidget(Rect(0, 0, 100, 15), nullptr, nullptr);
    MouseEvent press(Point(1, 1), 0, 0, 1, 0);
    EXPECT_FALSE(entry->mouseDown(&press));
    EXPECT_FALSE(marker->mouseDown(&press));
    EXPECT_FALSE(rail->mouseDown(&press));
    entry->mouseDragged(&press);
    rail->mouseMoved(&press);
    rail->mouseExited(&press);
    EXPECT_FALSE(entry->isSelected());
    entry->updateMenuBeforeOpening(&press);
    EXPECT_EQ(TOCEntryWidget::defaultWidth(), 240);
    EXPECT_EQ(marker->opacity(), 1.0);
    EXPECT_TRUE(rail->receivesMouseMoveEvents());
    // Turning thumbnails off must not repaint, while turning them on again repaints once, which is
    // when a picture that waited can be drawn.
    int const repaints = entry->repaintCount();
    entry->setThumbnailUpdatesEnabled(false);
    EXPECT_EQ(entry->repaintCount(), repaints);
    entry->setThumbnailUpdatesEnabled(true);
    EXPECT_EQ(entry->repaintCount(), repaints + 1);
    // The test made these widgets itself, so it deletes them. The casts give the list one element
    // type, which the loop needs to deduce it.
    for (Widget* widget :
         {static_cast<Widget*>(entry), static_cast<Widget*>(marker), static_cast<Widget*>(rail)})
        Widget::deleteWidget(widget);
}

} // namespace

// The mixer controller on a real project's mixer of joined clips: how it stacks the rows, follows
// the model, answers the timeline's questions about tracks and clips, keeps the rows' heights and
// resizes them with the splitter, and moves a header along the rows.
#include "editor/core/timeline/MixerController.h"

#include "editor/core/datatypes/Rect.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/timeline/MixerObserver.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/commands/SwapTrackOrderCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/MixerScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using VtEditor::MixerController;
using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditor::TrackWidgetGroup;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessWidgetFactory;
using VtEditorTest::MixerScene;
using VtTest::ClipKind;

namespace {

using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;

// Sets the height text as a project might already hold it. The write lock covers both the lookup
// and the change, and an attribute that is already there gets the new value instead of a second
// entry.
void storeHeight(TrackPtr const& track, std::string const& text) {
    VtMediaLib::ReadWriteMutex::ScopedWriteLock lock(track->mutex());
    if (auto const attribute = track->metaDataAttribute("trackHeight"))
        attribute->setValue(text);
    else
        track->addMetaData("trackHeight", text);
}

// Tops in the order of the groups, not from top to bottom of the screen: with rows stacked from
// the bottom the numbers fall.
std::vector<double> rowTops(MixerScene const& scene) {
    std::vector<double> tops;
    for (int i = 0; i < scene.mixer().numberOfTrackGroups(); ++i)
        tops.push_back(scene.group(i).trackWidget()->geometry().top());
    return tops;
}

// Heights in the same group order, so entry i belongs to the mixer's track i.
std::vector<int> rowHeights(MixerScene const& scene) {
    std::vector<int> heights;
    for (int i = 0; i < scene.mixer().numberOfTrackGroups(); ++i)
        heights.push_back(scene.group(i).height());
    return heights;
}

// A project with the mixer of joined clips of `tracks` tracks, shown by the real mixer controller in
// a 400-pixel view: rows of 54 stacked from the bottom (track i at 346 - 54 i).
class MixerControllerTest : public ::testing::Test {
protected:
    // The default argument lets the test framework construct the fixture without arguments; tests
    // then get three tracks.
    explicit MixerControllerTest(int tracks = 3) { project.addUnifiedMixer(tracks); }

    // Builds a new scene on the shared project at each call. A test may place clips or add tracks
    // first, and may show the same mixer twice in different orientations.
    std::unique_ptr<MixerScene> show(MixerController::Orientation orientation = MixerController::BottomUp) {
        return std::make_unique<MixerScene>(project, project.unifiedMixer(), orientation);
    }
    // Asks the project afresh at each call, so after a command it gives the track now at that
    // index. A test that follows one particular track must keep the pointer.
    TrackPtr track(int index) const { return project.unifiedTrack(index); }

    // A member of the fixture, so it outlives the scenes that tests hold as locals.
    EditorProject project;
};

// A splitter drag of a row, its pointer positions in the splitter's own coordinates.
void dragSplitter(TrackWidgetGroup& group, double pressY, double dragY) {
    VtEditor::TrackSplitterWidget* splitter = group.trackSplitterWidget();
    MouseEvent press(Point(5, pressY), 0, 1.0, 1, 1);
    // A splitter that refuses the press ends the helper here, before any drag is sent; the calling
    // test still goes on to its own checks.
    ASSERT_TRUE(splitter->mouseDown(&press));
    MouseEvent drag(Point(5, dragY), 0, 1.1, 1, 1);
    splitter->mouseDragged(&drag);
    // The release reuses the drag's event, so the pointer lets go exactly where it was last
    // dragged.
    splitter->mouseUp(&drag);
}

} // namespace

TEST_F(MixerControllerTest, BottomUpRowsSitAtTheBottomOfTheViewAndTopDownOnesHangFromItsTop) {
    auto const bottomUp = show();
    // The view is 400 high: 400 - 54 = 346 for track 0, then 292 and 238 for the tracks above it.
    EXPECT_EQ(rowTops(*bottomUp), (std::vector<double>{346, 292, 238}));
    EXPECT_EQ(bottomUp->group(0).trackHeaderWidget()->geometry(), Rect(0, 346, 24, 54));
    EXPECT_EQ(bottomUp->mixer().contentWidget()->height(), 400);
    EXPECT_EQ(bottomUp->mixer().sideBarWidget()->geometry(), Rect(0, 0, 24, 400));
    // The region starts at 24, right of the side bar with the headers, and keeps 800 of the area's
    // 824 pixels.
    EXPECT_EQ(bottomUp->mixer().trackRegionWidget()->geometry(), Rect(24, 0, 800, 400));
    EXPECT_EQ(bottomUp->mixer().headerWidth(), 24);
    EXPECT_EQ(bottomUp->mixer().mixerWidth(), 800 - 15) << "less the scroll bar";
    // Global places are 30 lower than those in the content: 346 + 30 = 376 for the first row and
    // 238 + 30 = 268 for the last.
    EXPECT_EQ(bottomUp->mixer().trackGlobalGeometry(0), Rect(24, 376, 800, 54));
    EXPECT_EQ(bottomUp->mixer().lastTrackGlobalGeometry(), Rect(24, 268, 800, 54));
    EXPECT_EQ(bottomUp->mixer().globalRect(), Rect(0, 30, 824, 400));

    auto const topDown = show(MixerController::TopDown);
    // From the top the order turns round: track 0 is the highest row and the others follow 54
    // pixels apart.
    EXPECT_EQ(rowTops(*topDown), (std::vector<double>{0, 54, 108}));
}

TEST_F(MixerControllerTest, RowsFollowTheMixerThroughItsCommands) {
    auto const scene = show();
    auto const mixer = project.unifiedMixer();
    // Index -1 appends the track, so it becomes group 3 and its row lies at 238 - 54 = 184.
    auto const added = VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1);
    project.zu->execute(added);
    ASSERT_EQ(scene->mixer().numberOfTrackGroups(), 4);
    EXPECT_EQ(scene->group(3).track(), added->createdTrack());
    EXPECT_EQ(rowTops(*scene), (std::vector<double>{346, 292, 238, 184})) << "a new track goes on top";

    // Kept as a pointer because after the removal index 1 means another track.
    TrackPtr const middle = track(1);
    project.zu->execute(std::make_shared<VtMediaLib::RemoveTrackCmd<VtMediaLib::Track>>(middle));
    ASSERT_EQ(scene->mixer().numberOfTrackGroups(), 3);
    EXPECT_EQ(scene->mixer().trackWidget(middle), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scene->group(i).track(), track(i)) << i;
    // The rows close the gap and settle at the bottom again, as they did with the first three
    // tracks.
    EXPECT_EQ(rowTops(*scene), (std::vector<double>{346, 292, 238}));

    // Both arguments are looked up before the swap and track(i) in the loop after it, so the
    // groups are compared with the new order.
    project.zu->execute(VtMediaLib::SwapTrackOrderCmd::create(mixer, track(0), track(2)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scene->group(i).track(), track(i)) << "the groups follow the mixer's new order, " << i;

    // Two undos take back the swap and then the removal but not the added track, which leaves four
    // rows with the removed track at index 1 again.
    project.zu->undo();
    project.zu->undo();
    ASSERT_EQ(scene->mixer().numberOfTrackGroups(), 4);
    EXPECT_EQ(scene->group(1).track(), middle);
}

TEST_F(MixerControllerTest, IgnoredUpdatesAreCaughtUpInOneRebuildWhenTheyResume) {
    auto const scene = show();
    auto const mixer = project.unifiedMixer();
    // Both new tracks enter the mixer while the controller ignores it, so model and rows differ
    // until updates resume.
    scene->mixer().setIgnoreUpdates(true);
    for (int i = 0; i < 2; ++i)
        project.zu->execute(VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1));
    EXPECT_EQ(scene->mixer().numberOfTrackGroups(), 3) << "nothing follows while updates are ignored";
    scene->mixer().setIgnoreUpdates(false);
    // Resuming has to fetch both missed tracks by itself: 3 + 2 = 5 rows, the highest at 400 - 5 *
    // 54 = 130.
    EXPECT_EQ(scene->mixer().numberOfTrackGroups(), 5);
    EXPECT_EQ(rowTops(*scene), (std::vector<double>{346, 292, 238, 184, 130}));
}

TEST_F(MixerControllerTest, TheFirstResizeScrollsToTheFirstTrackOnceAndAResizeStacksTheRows) {
    // Added before the scene exists: with the fixture's three tracks this makes ten rows, too many
    // for the 400-pixel view.
    for (int i = 0; i < 7; ++i)
        project.zu->execute(VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(
            project.unifiedMixer(), -1));
    auto const scene = show();
    auto* scrollArea = dynamic_cast<VtEditorTest::HeadlessScrollAreaWidget*>(scene->mixer().scrollArea());
    ASSERT_NE(scrollArea, nullptr);
    EXPECT_EQ(scene->mixer().contentWidget()->height(), 540) << "ten rows of 54";
    // 540 of content less 400 of view leaves 140, the position at which the bottom row is fully
    // shown.
    EXPECT_EQ(scrollArea->verticalValue(), 140) << "the content grew under the first track: the view follows";

    // Moves the view away first, so that the 140 expected next must come from the resize.
    scrollArea->setVerticalSliderPosition(0);
    scene->mixer().resizeEvent(scene->area, Size(824, 400));
    EXPECT_EQ(scrollArea->verticalValue(), 140) << "the first track, at the bottom, in view";
    // The lowest row starts at 540 - 54 = 486 and the tenth ends up at the very top.
    EXPECT_EQ(scene->group(0).trackWidget()->geometry().top(), 486);
    EXPECT_EQ(scene->group(9).trackWidget()->geometry().top(), 0);

    // A position that is neither end, so any scrolling by the second resize would show.
    scrollArea->setVerticalSliderPosition(20);
    scene->area->resize(900, 400);
    EXPECT_EQ(scrollArea->verticalValue(), 20) << "only the first resize scrolls";
    // 900 less the side bar's 24; the rows take the same width as the region.
    EXPECT_EQ(scene->mixer().trackRegionWidget()->width(), 876);
    EXPECT_EQ(scene->group(3).trackWidget()->width(), 876);
    EXPECT_EQ(scrollArea->sideBarWidth(), 24);
}

TEST_F(MixerControllerTest, AResizeHandlerAddedBeforeTheWidgetsExistEndsUpOnTheContent) {
    struct Count : VtEditor::ResizeEventHandler {
        void resizeEvent(VtEditor::Widget*, Size const&) override { ++count; }
        int count = 0;
    } handler;
    // Created without a parent, so the test deletes it itself at the end.
    auto* area = HeadlessWidgetFactory::instance().createDecoratedWidget(Rect(0, 0, 300, 200), nullptr);
    {
        // The inner scope destroys the controller while the area and the handler are still alive.
        MixerController controller(area, project.selection, nullptr, nullptr, nullptr, nullptr);
        // No content widget exists yet. The controller has to remember the handler until
        // configure() makes the widgets.
        controller.addResizeEventHandler(&handler);
        controller.configure(&HeadlessWidgetFactory::instance());
        controller.contentWidget()->resize(300, 250);
        // The count covers configure() as well: exactly one call means that setting up reported
        // nothing and the handler was attached once.
        EXPECT_EQ(handler.count, 1);
    }
    // The controller is gone by now, and resizing the area must not call into it.
    area->resize(320, 200);
    VtEditor::Widget::deleteWidget(area);
}

TEST_F(MixerControllerTest, TrackLookupsAnswerNothingOutsideTheMixer) {
    auto const scene = show();
    MixerController& mixer = scene->mixer();
    // With three tracks, -1 and 3 are the indices just outside the valid range of 0 to 2.
    EXPECT_EQ(mixer.trackAtIndex(-1), nullptr);
    EXPECT_EQ(mixer.trackAtIndex(3), nullptr);
    EXPECT_EQ(mixer.trackAtIndex(2), track(2));
    EXPECT_EQ(mixer.trackWidget(-1), nullptr);
    EXPECT_EQ(mixer.trackWidget(3), nullptr);
    EXPECT_EQ(mixer.trackWidget(track(1)), scene->group(1).trackWidget());
    EXPECT_EQ(mixer.indexForTrack(track(2)), 2);
    // A track of another mixer in the same project has no index here and gives -1.
    EXPECT_EQ(mixer.indexForTrack(project.kinds.track(VtTest::TrackFamily::Visual, 0)), -1);
    // For a row that does not exist the answer is an empty rectangle, and below likewise a height
    // of 0, so callers get no error to handle.
    EXPECT_EQ(mixer.trackGlobalGeometry(7), Rect(0, 0, 0, 0));
    EXPECT_EQ(mixer.trackHeight(track(1)), 54);
    EXPECT_EQ(mixer.trackHeight(5), 0);
    // The clip area is 4 pixels lower than its row: 54 - 4 = 50.
    EXPECT_EQ(mixer.trackMediaHeight(0), 50);
}

TEST_F(MixerControllerTest, RowsThatDoNotExistYetLieAboveTheLastAndBelowTheFirst) {
    auto const scene = show();
    MixerController& mixer = scene->mixer();
    // The row's top is 292 in the content, so 292 + 30 = 322 globally.
    EXPECT_EQ(mixer.trackMediaGlobalGeometry(1), Rect(24, 322, 800, 50)) << "an existing row's clip area";
    // One row above the last: 238 - 54 + 30 = 214. A row that does not exist yet is given the full
    // 54, not the 50 of a clip area.
    EXPECT_EQ(mixer.trackMediaGlobalGeometry(3), Rect(24, 214, 800, 54)) << "directly above the last";
    EXPECT_EQ(mixer.trackMediaGlobalGeometry(4), Rect(24, 160, 800, 54));
    // Directly under the first row: 346 + 54 + 30 = 430.
    EXPECT_EQ(mixer.trackMediaGlobalGeometry(-1), Rect(24, 430, 800, 54)) << "below the first";
    // The value is set without a notification, so the existing rows are not told; the call below
    // reads it for itself and answers 54 + 15 = 69.
    scene->railShown->value = true;
    EXPECT_EQ(mixer.trackMediaGlobalGeometry(3).height(), 69) << "with the marker rail's share";
}

TEST_F(MixerControllerTest, ClipQueriesFindTheClipsUnderATime) {
    // The first clip covers 100 to 150 on track 0 and the second 120 to 220 on track 2, so they
    // overlap from 120 to 150.
    auto const low = project.placeOnUnified(ClipKind::Video, 0, 100, 50);
    auto const high = project.placeOnUnified(ClipKind::Audio, 2, 120, 100);
    auto const scene = show();
    MixerController& mixer = scene->mixer();

    // An empty filter lets every clip through. The list is compared in order, the lower track's
    // clip first.
    EXPECT_EQ(*mixer.mediasAtTime(130, {}), (MixerController::MediaList{low, high}));
    EXPECT_EQ(*mixer.mediasAtTime(100, {}), (MixerController::MediaList{low})) << "a clip at its start";
    EXPECT_EQ(*mixer.mediasAtTime(150, {}), (MixerController::MediaList{high}))
        << "the first clip ends there";
    // 220 is the end of the second clip, and an end does not belong to its clip.
    EXPECT_TRUE(mixer.mediasAtTime(220, {})->empty());
    EXPECT_EQ(*mixer.mediasAtTime(130, [&](MixerController::MediaPtr const& clip) { return clip == high; }),
              (MixerController::MediaList{high}));

    // A cut at a clip's start would leave nothing in front of it, so the start itself is excluded
    // although mediasAtTime(100) finds the clip.
    EXPECT_TRUE(mixer.splittableMediaAtTime(100, {})->empty()) << "not at a clip's exact start";
    EXPECT_EQ(*mixer.splittableMediaAtTime(101, {}), (MixerController::MediaList{low}));
    // Both clips cover 120, but the second one starts there, which leaves the first.
    EXPECT_EQ(*mixer.splittableMediaAtTime(120, {}), (MixerController::MediaList{low}));
    EXPECT_TRUE(
        mixer.splittableMediaAtTime(130, [](MixerController::MediaPtr const&) { return false; })->empty());
}

TEST_F(MixerControllerTest, TheLastTrackIsOccupiedByAnyClipNotLeftOut) {
    auto const scene = show();
    EXPECT_FALSE(scene->mixer().isLastTrackOccupied());
    // Track 2 is the last of the three; the clip covers 5000 to 5030 there.
    auto const clip = project.placeOnUnified(ClipKind::Video, 2, 5000, 30);
    EXPECT_TRUE(scene->mixer().isLastTrackOccupied());
    EXPECT_FALSE(scene->mixer().isLastTrackOccupied(VtMediaLib::Range<long long>(0, 5000), {}))
        << "a clip that only touches the range";
    // The range covers the clip, but the clip is named in the list to leave out, so the track
    // counts as free.
    EXPECT_FALSE(scene->mixer().isLastTrackOccupied(VtMediaLib::Range<long long>(0, 10000), {clip}));
}

TEST_F(MixerControllerTest, TheViewDataListsEveryRowsHeight) {
    auto const scene = show();
    // One height that differs from the default shows that the heights are written row by row.
    scene->mixer().setTrackHeight(1, 80);
    std::ostringstream out;
    // The second argument is the indentation: two spaces before the mixer element and one more
    // before its tracks.
    scene->mixer().writeViewDataXML(out, 2);
    EXPECT_EQ(out.str(), "  <mixer name=\"\">\n"
                         "   <track ident=\"0\" height=\"54\"/>\n"
                         "   <track ident=\"1\" height=\"80\"/>\n"
                         "   <track ident=\"2\" height=\"54\"/>\n"
                         "  </mixer>\n");
}

// What a track's stored "trackHeight" gives as its row's first height, without and with the marker
// rail: a number is held to the row limits, a text that is no number gives the default height.
TEST_F(MixerControllerTest, AStoredHeightStartsTheRowWithinTheLimits) {
    // A null stored text means that the track gets no such attribute at all, unlike a text that
    // holds no number.
    struct Case {
        char const* stored;
        int height;
    };
    // A number at the start of the text is enough, so "69 pixels" gives 69. The limits are 40 and
    // 150: -5 is raised to 40 and 99999 lowered to 150, while 40 and 150 themselves pass
    // unchanged.
    for (Case const& c : std::vector<Case>{{nullptr, 54},
                                           {"80", 80},
                                           {"69 pixels", 69},
                                           {"abc", 54},
                                           {"", 54},
                                           {"-5", 40},
                                           {"99999", 150},
                                           {"40", 40},
                                           {"150", 150}}) {
        // A new project for each case, so no height stored by an earlier one remains.
        EditorProject fresh;
        fresh.addUnifiedMixer(1);
        TrackPtr const only = fresh.unifiedTrack(0);
        if (c.stored)
            storeHeight(only, c.stored);
        std::string const what = c.stored ? c.stored : "no height";
        EXPECT_EQ(MixerController::initialTrackHeight(false, only), c.height) << what;
        // The rail's 15 pixels are added after the limits are applied: a stored 99999 gives 150 +
        // 15 = 165.
        EXPECT_EQ(MixerController::initialTrackHeight(true, only), c.height + 15) << what;
        MixerScene scene(fresh, fresh.unifiedMixer());
        // The row that is really shown must agree with the static calculation above.
        EXPECT_EQ(scene.group(0).height(), c.height) << what;
    }
    // No track at all is treated like a track without a stored height.
    EXPECT_EQ(MixerController::initialTrackHeight(false, nullptr), 54);
}

TEST_F(MixerControllerTest, TheMarkerRailAddsItsHeightToEveryRowAndIsNotStored) {
    auto const scene = show();
    scene->mixer().setTrackHeight(2, 80);
    scene->railShown->value = true;
    // Changing the value does not move the rows by itself; the notification makes the controller
    // lay them out again.
    scene->railShown->notify();
    // 54 + 15 = 69 and 80 + 15 = 95.
    EXPECT_EQ(rowHeights(*scene), (std::vector<int>{69, 69, 95}));
    EXPECT_EQ(track(0)->metaDataValue("trackHeight"), "54") << "a row 69 high with the rail stores 54";
    EXPECT_EQ(track(2)->metaDataValue("trackHeight"), "80");
    // Stacked from 400 upwards: 400 - 69 = 331, 331 - 69 = 262 and 262 - 95 = 167.
    EXPECT_EQ(rowTops(*scene), (std::vector<double>{331, 262, 167}));

    scene->railShown->value = false;
    scene->railShown->notify();
    // The rows return to their exact former heights, so switching the rail on and off does not let
    // them grow.
    EXPECT_EQ(rowHeights(*scene), (std::vector<int>{54, 54, 80}));
    EXPECT_EQ(track(0)->metaDataValue("trackHeight"), "54");
}

TEST_F(MixerControllerTest, AllRowsGrowAndShrinkByAFifthWithinTheLimits) {
    auto const scene = show();
    MixerController& mixer = scene->mixer();
    // The three heights are chosen to meet the upper limit, the lower limit and neither.
    mixer.setTrackHeight(0, 130);
    mixer.setTrackHeight(1, 45);
    mixer.setTrackHeight(2, 100);
    EXPECT_TRUE(mixer.canIncreaseTrackHeights());
    mixer.increaseTrackHeights();
    // One step multiplies by 1.2: 130 would give 156 and is held to 150, 45 gives 54 and 100 gives
    // 120.
    EXPECT_EQ(rowHeights(*scene), (std::vector<int>{150, 54, 120})) << "130 gives 150, not 156";
    EXPECT_EQ(track(0)->metaDataValue("trackHeight"), "150");
    mixer.decreaseTrackHeights();
    mixer.decreaseTrackHeights();
    // A step down divides by 1.2. From 150 the two steps give 125 and 104; from 120 they give 100
    // and 83. From 54 they give 45 and then 37.5, which is held to 40. The first row does not
    // return to 130, because the limit had cut its growth.
    EXPECT_EQ(rowHeights(*scene), (std::vector<int>{104, 40, 83})) << "45 gives 40";

    for (int i = 0; i < 3; ++i)
        mixer.setTrackHeight(i, 150);
    EXPECT_FALSE(mixer.canIncreaseTrackHeights());
    EXPECT_TRUE(mixer.canDecreaseTrackHeights());
    // Uses the overload that takes the track itself; the loop above goes by index.
    for (int i = 0; i < 3; ++i)
        mixer.setTrackHeight(track(i), 40);
    EXPECT_FALSE(mixer.canDecreaseTrackHeights());
}

// A layout pass runs at every rebuild: a height that did not change is not written on the track
// again, as every write tells the attribute's observers.
TEST_F(MixerControllerTest, ALayoutPassWritesOnlyHeightsThatChanged) {
    auto const scene = show();
    // Nothing stored a height in this test, so the attribute exists because showing the mixer
    // wrote the default there.
    auto const stored = track(1)->metaDataAttribute("trackHeight");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->value(), "54");
    // Counting starts after that first write, so just the changes made below are seen.
    VtEditorTest::NotificationCount writes(*stored);
    scene->mixer().repositionTrackWidgets();
    scene->mixer().setIgnoreUpdates(false);
    // Neither the direct layout pass nor switching updates on again may write a height that is
    // already stored.
    EXPECT_EQ(writes.count, 0);

    scene->mixer().setTrackHeight(1, 70);
    EXPECT_EQ(writes.count, 1);
    EXPECT_EQ(stored->value(), "70");
}

class SplitterTest : public MixerControllerTest {
protected:
    // Counts the height notifications the mixer controller sends to its observers.
    struct Heights : VtEditor::MixerObserver {
        void trackHeightsChanged() override { ++changes; }
        int changes = 0;
    };
};

// Row 1 lies at 292..346, its splitter 2 pixels above its top: a press 1 pixel into the splitter puts
// the pointer at 291, and the row's top goes where the pointer is dragged, 1 pixel below it.
TEST_F(SplitterTest, TheDraggedEdgeMovesTheRowTopWithinFortyAndOneHundredFiftyPixels) {
    struct Case {
        double dragY;
        int height;
        double top;
    };
    // The splitter's origin is at 290, so the top asked for is 290 + dragY: -19 gives 271 and a
    // height of 346 - 271 = 75. With -300 the height would be 356 and is held to 150, top 196;
    // with 40 it would be 16 and is held to 40, top 306. Dragging to 2 gives 292, where the row
    // already was.
    for (Case const& c : std::vector<Case>{{-19, 75, 271}, {-300, 150, 196}, {40, 40, 306}, {2, 54, 292}}) {
        EditorProject fresh;
        fresh.addUnifiedMixer(3);
        MixerScene scene(fresh, fresh.unifiedMixer());
        Heights heights;
        scene.mixer().addMixerObserver(&heights);
        TrackWidgetGroup& row = scene.group(1);
        dragSplitter(row, 1, c.dragY);
        EXPECT_EQ(row.height(), c.height) << c.dragY;
        EXPECT_EQ(row.trackWidget()->geometry().top(), c.top) << c.dragY;
        EXPECT_EQ(row.trackWidget()->geometry().bottom(), 346) << "the bottom stays, " << c.dragY;
        EXPECT_EQ(fresh.unifiedTrack(1)->metaDataValue("trackHeight"), std::to_string(c.height)) << c.dragY;
        // The row above keeps its height and moves as a whole: its bottom meets the new top of the
        // dragged row.
        EXPECT_EQ(scene.group(2).trackWidget()->geometry().bottom(), c.top) << "the row above follows";
        EXPECT_EQ(scene.group(0).trackWidget()->geometry().top(), 346);
        // One notification for the whole gesture, including the case where the height ends up as
        // it began.
        EXPECT_EQ(heights.changes, 1) << c.dragY;
    }
}

TEST_F(SplitterTest, WithTheMarkerRailTheStoredHeightLeavesItsShareOut) {
    auto const scene = show();
    scene->railShown->value = true;
    scene->railShown->notify();
    // With the rail, row 1 reaches from 262 to 331 and its splitter starts at 260; the drags below
    // count from there.
    ASSERT_EQ(scene->group(1).height(), 69);
    ASSERT_EQ(scene->group(1).trackWidget()->geometry().top(), 262);
    // 69 high already: a drag that leaves it so stores 54; one 10 pixels up stores 64.
    dragSplitter(scene->group(1), 1, 2);
    EXPECT_EQ(scene->group(1).height(), 69);
    EXPECT_EQ(track(1)->metaDataValue("trackHeight"), "54");
    // 260 - 8 = 252 is the new top, so the height is 331 - 252 = 79, and without the rail's 15
    // pixels 64 is stored.
    dragSplitter(scene->group(1), 1, -8);
    EXPECT_EQ(scene->group(1).height(), 79);
    EXPECT_EQ(track(1)->metaDataValue("trackHeight"), "64");
}

TEST_F(SplitterTest, ADragWithoutAPressMovesNothing) {
    auto const scene = show();
    MouseEvent drag(Point(5, -30), 0, 1.0, 1, 1);
    // No mouseDown came first, so there is no starting point to measure from and the drag must be
    // ignored.
    scene->group(1).trackSplitterWidget()->mouseDragged(&drag);
    EXPECT_EQ(rowHeights(*scene), (std::vector<int>{54, 54, 54}));
}

TEST_F(SplitterTest, ThePointerNearARowEdgeIsOverASplitter) {
    auto const scene = show();
    // 294 is 2 pixels below the top of row 1 at 292. The second point, 310, is 18 pixels from that
    // edge and 36 from the next one at 346.
    MouseEvent nearTop(Point(5, 294), 0, 1.0, 1, 1);
    EXPECT_TRUE(scene->mixer().mouseOverSplitter(&nearTop));
    MouseEvent between(Point(5, 310), 0, 1.0, 1, 1);
    EXPECT_FALSE(scene->mixer().mouseOverSplitter(&between));
}

class HeaderDragTest : public MixerControllerTest {
protected:
    // Presses group i's header at (5, 5), drags it by dy, and answers the header's top.
    static double dragHeader(TrackWidgetGroup& group, double dx, double dy) {
        VtEditor::TrackHeaderWidget* header = group.trackHeaderWidget();
        // As the name label passes them on, at points in the header's coordinates; the pointer's
        // travel is the header's own.
        MouseEvent press(Point(5, 5), 0, 1.0, 1, 1);
        // The header must accept the press; the drag that follows is measured from this point.
        EXPECT_TRUE(header->mousePressEvent(nullptr, &press));
        MouseEvent drag(Point(5 + dx, 5 + dy), 0, 1.1, 1, 1);
        header->mouseDragEvent(nullptr, &drag);
        // No release is sent, so the answer is the header's place in the middle of the drag.
        return header->geometry().top();
    }
};

TEST_F(HeaderDragTest, AHeaderMovesWithThePointerWithinTheRows) {
    struct Case {
        double dx;
        double dy;
        double top;
    };
    // Row 0 starts at 346, and 60 up gives 286. A drag of 400 up stops at 238, the top of the
    // highest row, and one of 30 down stops at 347, one pixel below the start. A sideways drag
    // leaves the top alone.
    for (Case const& c : std::vector<Case>{{0, -60, 286}, {0, -400, 238}, {0, 30, 347}, {40, 0, 346}}) {
        EditorProject fresh;
        fresh.addUnifiedMixer(3);
        MixerScene scene(fresh, fresh.unifiedMixer());
        EXPECT_EQ(dragHeader(scene.group(0), c.dx, c.dy), c.top) << c.dy;
        // While the drag lasts the header moves alone, and the track's own widget waits where it
        // is.
        EXPECT_EQ(scene.group(0).trackWidget()->geometry().top(), 346) << "the row stays";
    }
}

TEST_F(HeaderDragTest, AHeaderReleasedOverItsOwnRowGoesBack) {
    auto const scene = show();
    int const undoEntries = project.undoEntries();
    // A drag of 20 pixels leaves the header mostly over its own row, so there is no other place
    // for the track to go.
    EXPECT_EQ(dragHeader(scene->group(0), 0, -20), 326);
    // The point is that of the last drag, 5 - 20 = -15, so the release adds no movement.
    MouseEvent release(Point(5, -15), 0, 1.2, 1, 1);
    scene->group(0).trackHeaderWidget()->mouseReleaseEvent(nullptr, &release);
    EXPECT_EQ(scene->group(0).trackHeaderWidget()->geometry().top(), 346);
    EXPECT_EQ(scene->group(0).track(), track(0));
    // Putting the header back is no edit: no command may reach the project's undo list.
    EXPECT_EQ(project.undoEntries(), undoEntries);
}

TEST_F(HeaderDragTest, ADoubleClickSelectsTheTracksClipsAndASingleClickNothing) {
    auto const a = project.placeOnUnified(ClipKind::Video, 1, 0, 30);
    auto const b = project.placeOnUnified(ClipKind::Image, 1, 100, 30);
    auto const elsewhere = project.placeOnUnified(ClipKind::Video, 0, 0, 30);
    auto const scene = show();
    VtEditor::TrackHeaderWidget* header = scene->group(1).trackHeaderWidget();
    // The fourth argument is the click count, 1 here and 2 in the later event.
    MouseEvent single(Point(5, 5), 0, 1.0, 1, 1);
    header->mousePressEvent(nullptr, &single);
    header->mouseReleaseEvent(nullptr, &single);
    EXPECT_TRUE(project.selection->selectedSet().empty());
    MouseEvent twice(Point(5, 5), 0, 1.1, 2, 1);
    // The clips are selected at the press itself; the test sends no release after it.
    EXPECT_TRUE(header->mousePressEvent(nullptr, &twice));
    EXPECT_TRUE(project.selection->isMediaSelected(a));
    // The second clip starts at 100, apart from the first, so the selection takes the track's
    // clips wherever they lie.
    EXPECT_TRUE(project.selection->isMediaSelected(b));
    EXPECT_FALSE(project.selection->isMediaSelected(elsewhere));
}

TEST_F(MixerControllerTest, ScrollingShowsAClipsRowTheLastRowAndMovesEveryRowSideways) {
    auto const clip = project.placeOnUnified(ClipKind::Video, 1, 0, 30);
    auto const scene = show();
    auto* scrollArea = dynamic_cast<VtEditorTest::HeadlessScrollAreaWidget*>(scene->mixer().scrollArea());
    scene->mixer().scrollVerticallyToShowMedia(clip);
    // Asking for both edges of row 1 brings the whole row into view, not just a part of it.
    EXPECT_EQ(scrollArea->madeVisible, (std::vector<std::pair<int, int>>{{292, 0}, {346, 0}}))
        << "the row's top, then its bottom";
    scrollArea->madeVisible.clear();
    scene->mixer().scrollVerticallyToShowMedia(project.kinds.detached(ClipKind::Video, 30));
    EXPECT_TRUE(scrollArea->madeVisible.empty()) << "a clip on no track";
    scene->mixer().scrollToMakeLastTrackVisible();
    // For the last row one request for its top, 238, is enough.
    EXPECT_EQ(scrollArea->madeVisible, (std::vector<std::pair<int, int>>{{238, 0}}));

    scene->mixer().scroll(30);
    // Scrolling 30 to the right shifts the rows 30 to the left, hence -30.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scene->group(i).trackWidget()->geometry().left(), -30) << i;
    project.zu->execute(
        VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(project.unifiedMixer(), -1));
    EXPECT_EQ(scene->group(3).trackWidget()->geometry().left(), -30) << "a new row is scrolled as the others";
}

TEST_F(MixerControllerTest, PaddingStaysEmptyAboveTheRows) {
    auto const scene = show();
    scene->mixer().addToPadding(30);
    EXPECT_EQ(scene->mixer().padding(), 30);
    // The content grows by the padding, 400 + 30, and rows stacked from its bottom move down with
    // it: 346 + 30 = 376.
    EXPECT_EQ(scene->mixer().contentWidget()->height(), 430);
    EXPECT_EQ(rowTops(*scene), (std::vector<double>{376, 322, 268}));
    auto const topDown = show(MixerController::TopDown);
    topDown->mixer().addToPadding(30);
    // Hung from the top, the first row starts under the padding at 30. This second scene on the
    // same project starts with no padding of its own, or the rows would begin at 60.
    EXPECT_EQ(rowTops(*topDown), (std::vector<double>{30, 84, 138}));
}

TEST_F(MixerControllerTest, TentativeRowsAndTrackParametersReachTheGroups) {
    auto const scene = show();
    scene->mixer().setTrackIsTentative(1, true);
    EXPECT_TRUE(scene->mixer().trackIsTentative(1));
    EXPECT_FALSE(scene->mixer().trackIsTentative(0));
    // Takes the mark back through the overload for a track, to show that both overloads reach the
    // same group.
    scene->mixer().setTrackIsTentative(track(1), false);
    EXPECT_FALSE(scene->group(1).isTentative());

    // Applies to tracks that are added from now on; row 2, which already exists, stays as it is.
    scene->mixer().setAreNewTracksTentative(true);
    project.zu->execute(
        VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(project.unifiedMixer(), -1));
    EXPECT_TRUE(scene->mixer().trackIsTentative(3)) << "a track a drag proposes";
    EXPECT_FALSE(scene->mixer().trackIsTentative(2));

    scene->mixer().setShowTrackParameters(true);
    EXPECT_TRUE(scene->mixer().isShowingTrackParameters());
}

TEST_F(MixerControllerTest, ATrackResizeHandlerHearsEveryRow) {
    struct Count : VtEditor::ResizeEventHandler {
        void resizeEvent(VtEditor::Widget*, Size const&) override { ++count; }
        int count = 0;
    } handler;
    // Created after the handler, so the scene is destroyed first and cannot call a handler that is
    // gone.
    auto const scene = show();
    scene->mixer().setTrackResizeEventHandler(&handler);
    scene->mixer().setTrackHeight(0, 80);
    // The rows above row 0 move when it grows, but a move without a change of size is not
    // reported.
    EXPECT_EQ(handler.count, 1) << "the one row whose size changed";
    project.zu->execute(
        VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(project.unifiedMixer(), -1));
    // Read after the new row exists, so any calls made while adding it are left out of the
    // comparison.
    int const before = handler.count;
    scene->mixer().setTrackHeight(3, 90);
    EXPECT_EQ(handler.count, before + 1) << "a new row has the handler too";
}

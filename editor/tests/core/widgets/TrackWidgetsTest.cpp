// A track's widgets on a real project's tracks: how a group is built and laid out, its context menus
// and what they do through the real mixer controller acting on the real project and selection, and
// where a clip may be dropped on a track.
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/ClipWidgetScene.h"
#include "support/EditorProject.h"
#include "support/HeadlessTrackWidgets.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/MixerScene.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VtEditor::MixerController;
using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::SelectedObject;
using VtEditor::TrackHeaderWidget;
using VtEditor::TrackSplitterWidget;
using VtEditor::TrackWidget;
using VtEditor::TrackWidgetGroup;
using VtEditor::WeakWidgetPtr;
using VtEditor::Widget;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessTrackHeaderWidget;
using VtEditorTest::HeadlessTrackSplitterWidget;
using VtEditorTest::HeadlessTrackWidget;
using VtEditorTest::HeadlessWidget;
using VtEditorTest::HeadlessWidgetFactory;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

// Stands in for the help system: a request to show help is recorded as its tag, so a test can read
// which tag a menu item asked for.
class RecordingHelp : public VtEditor::UserAssistanceManager {
public:
    void impShowHelpForTag(std::string const& tag) const override { shown.push_back(tag); }
    // Mutable because impShowHelpForTag is const in the interface yet has to record what it was
    // given. The newest tag is at the back.
    mutable std::vector<std::string> shown;
};

// The core's test services, with a user-assistance manager (kept by the process once made).
class HelpingFactory : public VtEditorTest::TestEditorObjectFactory {
public:
    // Makes the manager with a bare new and keeps no pointer to it, so a test that wants to read
    // the recorded tags has to ask the installed factory for its manager and cast it back to
    // RecordingHelp.
    VtEditor::UserAssistanceManager* createUserAssistanceManager() const override {
        return new RecordingHelp();
    }
};

// A platform that makes tracks without headers.
class HeaderlessFactory : public HeadlessWidgetFactory {
public:
    // Returning null here is what makes the controller build its groups without headers. The other
    // widgets still come from the headless factory, so only the missing header differs from a
    // normal scene.
    TrackHeaderWidget* createTrackHeaderWidget(Rect const&, Widget*, std::string,
                                               VtEditor::MediaControllerInterface*, TrackWidget*,
                                               std::shared_ptr<VtEditor::ZuSelectedObjects>, bool) override {
        return nullptr;
    }
};

// The real mixer controller over the project's three visual tracks, rows stacked from the bottom
// of the 400-pixel view (BottomUp: track 0 at 346, track 1 at 292, track 2 at 238) or hanging from
// its top (TopDown).
class TrackScene : public VtEditorTest::MixerScene {
public:
    // The factory is taken by reference, so a test that passes its own must declare it before the
    // scene; locals are destroyed in reverse order, and the factory then outlives the scene built
    // with it.
    explicit TrackScene(EditorProject& project,
                        MixerController::Orientation orientation = MixerController::BottomUp,
                        VtEditor::AbstractWidgetFactory& factory = HeadlessWidgetFactory::instance())
        : MixerScene(project, project.kinds.mixer(TrackFamily::Visual), orientation, nullptr, factory) {}

    // The widget whose children are the track rows. The row coordinates in these tests are
    // relative to it, while headers lie in the side bar.
    HeadlessWidget* region() const { return dynamic_cast<HeadlessWidget*>(controller->trackRegionWidget()); }
    HeadlessWidget* sideBar() const { return dynamic_cast<HeadlessWidget*>(controller->sideBarWidget()); }
};

// The groups hand out widgets by their core types; the cast reaches the headless half, where
// menuTitles, chooseMenuItem and repaintCount can be called. It gives null for a widget of another
// kind.
HeadlessWidget* headless(Widget* widget) {
    return dynamic_cast<HeadlessWidget*>(widget);
}

// GoogleTest constructs the fixture, and so the project, before SetUp installs the services, and
// destroys it after TearDown. A scene local to a test body is therefore built with the services
// installed and is gone before they are taken out.
class TrackWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { VtEditor::EditorObjectFactory::setInstance(&m_services); }
    // Takes the services out while m_services still exists, so the global factory pointer does not
    // outlast the object it points to. Later tests without this fixture then start with no factory
    // set.
    void TearDown() override { VtEditor::EditorObjectFactory::setInstance(nullptr); }

    EditorProject project;

private:
    HelpingFactory m_services;
};

} // namespace

TEST_F(TrackWidgetsTest, AGroupStartsFiftyFourHighWithItsSplitterAtTheHeadersEdge) {
    // Both stacking directions run against the same project; each pass builds its own scene, which
    // is gone before the next one starts.
    for (auto orientation : {MixerController::BottomUp, MixerController::TopDown}) {
        TrackScene scene(project, orientation);
        TrackWidgetGroup& group = scene.group(0);
        // Bottom up, the first row ends at the lower edge of the view: 400 - 54 = 346. Top down it
        // starts at 0.
        double const top = orientation == MixerController::BottomUp ? 346 : 0;
        EXPECT_EQ(group.trackWidget()->geometry(), Rect(0, top, 800, 54)) << "orientation " << orientation;
        EXPECT_EQ(group.trackHeaderWidget()->geometry(), Rect(0, top, 24, 54));
        EXPECT_EQ(group.height(), 54);
        // The clips get the row's height less a margin of 2 pixels above and below: 54 - 4 = 50.
        EXPECT_EQ(group.mediaHeight(), 50);
        EXPECT_EQ(group.trackWidget()->parent(), scene.region());
        EXPECT_EQ(group.trackHeaderWidget()->parent(), scene.sideBar());
        EXPECT_EQ(group.track(), project.kinds.track(TrackFamily::Visual, 0));

        group.moveTop(100);
        // The splitter lies on the edge that faces the next row. Bottom up that is the top edge,
        // 100 - 2 = 98; top down it is the bottom edge, where the splitter starts one pixel above
        // 154, at 153.
        int const splitterTop = orientation == MixerController::BottomUp ? 98 : 153;
        EXPECT_EQ(group.trackSplitterWidget()->geometry(), Rect(0, splitterTop, 24, 4))
            << "orientation " << orientation;
        EXPECT_EQ(group.geometry(), Rect(0, 100, 800, 54));
        EXPECT_EQ(group.bottom(), 154);
        // Global geometry adds the region's own position, 24 across (the side bar's width) and 30
        // down, so the row at (0, 100) is found at (24, 130). The media variant differs in height
        // alone: 50 in place of 54.
        EXPECT_EQ(group.trackGlobalGeometry(), Rect(24, 130, 800, 54));
        EXPECT_EQ(group.trackMediaGlobalGeometry(), Rect(24, 130, 800, 50));
    }
}

TEST(TrackWidgetClipsTest, ClipWidgetsTakeTheTrackHeightLessTheMargins) {
    VtEditorTest::ClipWidgetScene scene;
    // A clip from tick 10 that lasts 30 ticks is, at 2 pixels a tick, 60 pixels wide and starts at
    // x 20.
    VtEditor::MediaWidget* clip = scene.show(scene.p.movie(0, 10, 30));
    TrackWidget* track = clip->parentTrackWidget();
    ASSERT_NE(track, nullptr);
    // A child of the track that is not a clip widget, there to show that a change of the track's
    // height is not handed to every child.
    auto* plainChild = HeadlessWidget::create(Rect(200, 2, 10, 10), track);
    EXPECT_EQ(track->mediaHeight(), 50);
    EXPECT_EQ(clip->geometry(), Rect(20, 2, 60, 50));

    // The new height reaches the clips through the track's resize: 80 - 4 = 76. Their x, top and
    // width stay as they were.
    track->setGeometry(Rect(0, 0, track->width(), 80));
    EXPECT_EQ(clip->geometry(), Rect(20, 2, 60, 76));
    EXPECT_EQ(plainChild->height(), 10) << "only clip widgets follow";

    // A height that the layout would not give, used as a marker: if either call below laid the
    // clips out again, it would be overwritten with 76.
    clip->setGeometry(Rect(20, 2, 60, 33));
    track->setGeometry(Rect(0, 0, track->width(), 80));
    EXPECT_EQ(clip->height(), 33) << "the same height again leaves the clips alone";
    track->resize(900, 80);
    EXPECT_EQ(clip->height(), 33) << "so does a change of width";
}

TEST(TrackWidgetClipsTest, TheClipsUnderAScreenRectangleAreThoseOfItsClipWidgets) {
    VtEditorTest::ClipWidgetScene scene;
    auto const first = scene.p.movie(0, 0, 30);
    auto const second = scene.p.movie(0, 100, 30);
    VtEditor::MediaWidget* firstWidget = scene.show(first);
    scene.show(second);
    // At 2 pixels a tick the second clip covers x 200 to 260 of the track.
    TrackWidget* track = firstWidget->parentTrackWidget();
    // One list serves three queries and is cleared between them, so each expectation covers the
    // clips of its own rectangle and nothing left from the one before.
    TrackWidget::MediaList clips;
    track->mediaIntersectingGlobalRect(Rect(210, 10, 5, 5), clips);
    EXPECT_EQ(clips, TrackWidget::MediaList{second});
    clips.clear();
    // 400 pixels from x 50 reach both clips, the first at 0 to 60 and the second at 200 to 260.
    // The expected list also fixes the order in which they come back.
    track->mediaIntersectingGlobalRect(Rect(50, 20, 400, 1), clips);
    EXPECT_EQ(clips, (TrackWidget::MediaList{first, second}));
    clips.clear();
    // x 100 to 150 falls in the gap between 60 and 200, so nothing is added to the list.
    track->mediaIntersectingGlobalRect(Rect(100, 20, 50, 1), clips);
    EXPECT_TRUE(clips.empty()) << "between the clips";
}

TEST_F(TrackWidgetsTest, TheHeaderShowsTheTrackAndTheSplitterResizesIt) {
    TrackScene scene(project);
    TrackWidgetGroup& group = scene.group(1);
    auto* header = dynamic_cast<HeadlessTrackHeaderWidget*>(group.trackHeaderWidget());
    ASSERT_NE(header, nullptr);
    // The name and the parameter flag are compared with the model and the mixer rather than with
    // literals, so the test holds whatever the project calls its tracks.
    EXPECT_EQ(header->name, project.kinds.track(TrackFamily::Visual, 1)->identAttribute()->value());
    EXPECT_EQ(header->showsTrackParameters, scene.mixer().isShowingTrackParameters());
    EXPECT_EQ(header->trackWidget(), group.trackWidget());

    // The splitter lies 2 pixels above the row (top 292): pressed 1 pixel into it and dragged 20 up,
    // the row's top follows the pointer to 271 and its bottom stays.
    auto* splitter = dynamic_cast<HeadlessTrackSplitterWidget*>(group.trackSplitterWidget());
    EXPECT_EQ(splitter->header(), group.trackHeaderWidget());
    EXPECT_EQ(splitter->cursorNameAt(Point(5, 1)), "ResizeUpDown");
    ASSERT_EQ(splitter->geometry().top(), 290);
    // Mouse positions are relative to the splitter. The last two arguments are the click count and
    // the button; other tests here pass 2 clicks for a double click and button 2 for a right
    // press.
    MouseEvent press(Point(5, 1), 0, 1.0, 1, 1);
    EXPECT_TRUE(splitter->mouseDown(&press));
    // The point is still measured from where the splitter was pressed, so 290 - 19 gives 271. The
    // row's bottom is at 292 + 54 = 346, which makes the new height 346 - 271 = 75.
    MouseEvent drag(Point(5, -19), 0, 1.1, 1, 1);
    splitter->mouseDragged(&drag);
    splitter->mouseUp(&drag);
    EXPECT_EQ(group.trackWidget()->geometry(), Rect(0, 271, 800, 75));
    // The drag also writes the height to the track's metadata, as text, so the model holds the new
    // height and not just the widget.
    EXPECT_EQ(project.kinds.track(TrackFamily::Visual, 1)->metaDataValue("trackHeight"), "75");

    // A double click on the label selects the track's clips through the controller.
    auto const clip = project.movie(1, 0, 30);
    MouseEvent doubleClick(Point(5, 5), 0, 2.0, 2, 1);
    EXPECT_TRUE(header->mousePressEvent(nullptr, &doubleClick));
    EXPECT_TRUE(project.selection->isMediaSelected(clip));
}

// A header is given the start of its track's name, whole up to the most it keeps and cut before a
// character that would run past it: a name of megabytes is not copied into the side bar.
TEST_F(TrackWidgetsTest, AHeaderIsGivenTheStartOfAVeryLongNameCutAtACharacter) {
    // The bound counts bytes, not characters, which is why the cases below need a name whose
    // letters take more than one byte.
    std::size_t const most = TrackHeaderWidget::kMostNameBytes;
    // One track name and the number of its leading bytes that the header should hold.
    struct Case {
        char const* label;
        std::string name;
        std::size_t shown;
    };
    // Two-byte letters that start one byte before the bound: the last would end past it.
    std::string straddling(most - 1, 'a');
    // The first two-byte letter takes the bytes at offsets most - 1 and most, so a plain cut at
    // the bound would leave half of it. Dropping the whole letter gives a shown length of most -
    // 1. The name is made well longer than the bound so that it must be cut.
    while (straddling.size() < 4 * most)
        straddling += "\u00e9";
    Case const cases[] = {
        {"a short name", "Voice over", 10},
        {"as long as the bound", std::string(most, 'x'), most},
        {"sixteen megabytes", std::string(std::size_t(16) << 20, 'y'), most},
        {"a character across the bound", straddling, most - 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // The name is set through a command, like an edit. The track gives out its attribute as
        // const, so the cast is needed before the command can write to it.
        ASSERT_TRUE(project.kinds.execute(VtMediaLib::SetAttributeValueCmd<std::string>::create(
            std::const_pointer_cast<VtMediaLib::Attribute<std::string>>(
                project.kinds.track(TrackFamily::Visual, 1)->identAttribute()),
            c.name)));
        // Built after the name is set, and afresh for each case, because the header is given its
        // name when the scene makes it.
        TrackScene scene(project);
        auto* header = dynamic_cast<HeadlessTrackHeaderWidget*>(scene.group(1).trackHeaderWidget());
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->name.size(), c.shown);
        // Compared whole but not printed: a failure would print megabytes.
        EXPECT_TRUE(header->name == c.name.substr(0, c.shown)) << "the header holds the start of the name";
    }
}

TEST_F(TrackWidgetsTest, WithoutAHandlerALabelPressIsTakenAndAHeaderPressIsNot) {
    auto const clip = project.movie(0, 0, 30);
    TrackScene scene(project);
    TrackWidgetGroup& group = scene.group(0);
    TrackHeaderWidget* header = group.trackHeaderWidget();
    // With no handler the header has nobody to pass a press to. The clip on this track would be
    // selected by a double click on the label if the controller were still reached.
    header->setMouseHandler(nullptr);
    MouseEvent press(Point(5, 5), 0, 1.0, 2, 1);
    // The label reports the press as handled even though nothing acts on it, while mouseDown on
    // the header itself reports false. Callers can tell the two apart by the return value.
    EXPECT_TRUE(header->mousePressEvent(nullptr, &press));
    EXPECT_FALSE(header->mouseDown(&press));
    EXPECT_FALSE(project.selection->isMediaSelected(clip)) << "nothing reached the controller";
}

TEST_F(TrackWidgetsTest, TheMenusComeInOrderWithTheTimelineTutorialsOnTheTrack) {
    TrackScene scene(project);
    TrackWidgetGroup& first = scene.group(0);
    TrackWidgetGroup& second = scene.group(1);
    EXPECT_EQ(headless(first.trackHeaderWidget())->menuTitles(),
              (std::vector<std::string>{"Select All On Track", "Delete Track", "Minimize", "Maximize"}));
    EXPECT_EQ(headless(first.trackWidget())->menuTitles(),
              (std::vector<std::string>{"Select All On Track", "Delete Track", "Timeline Tutorials"}));
    // The second track repeats the first one's menu, tutorials included, whereas the shared region
    // must not gain an entry with each group.
    EXPECT_EQ(headless(second.trackWidget())->menuTitles(), headless(first.trackWidget())->menuTitles());
    // The region that holds the tracks gets the tutorials once, from the first group.
    EXPECT_EQ(scene.region()->menuTitles(), std::vector<std::string>{"Timeline Tutorials"});

    ASSERT_TRUE(scene.region()->chooseMenuItem("Timeline Tutorials"));
    // The manager is fetched through the installed factory. It can outlive a single test, so the
    // check reads the last recorded tag and does not assume that the list began empty.
    auto* help =
        dynamic_cast<RecordingHelp*>(VtEditor::EditorObjectFactory::instance()->userAssistanceManager());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shown.back(), "urlForTutorialViewerTimeline");
}

TEST_F(TrackWidgetsTest, WithoutAHeaderNoMenuIsMadeAndTheSplitterStays) {
    // Declared before the scene so that it is destroyed after it.
    HeaderlessFactory headerless;
    TrackScene scene(project, MixerController::BottomUp, headerless);
    TrackWidgetGroup& group = scene.group(0);
    EXPECT_EQ(group.trackHeaderWidget(), nullptr);
    // Both the track's and the region's menus stay empty, although this fixture has a
    // user-assistance manager, so it is the missing header that keeps even the tutorials out.
    EXPECT_TRUE(headless(group.trackWidget())->menuTitles().empty());
    EXPECT_TRUE(scene.region()->menuTitles().empty());
    Rect const splitter = group.trackSplitterWidget()->geometry();
    group.moveTop(100);
    // Neither moving the row nor asking for the splitter directly shifts it, since its position is
    // taken from the header's edge. The track itself does move to 100.
    group.moveSplitter();
    EXPECT_EQ(group.trackSplitterWidget()->geometry(), splitter);
    EXPECT_EQ(group.trackWidget()->geometry().top(), 100);
}

TEST_F(TrackWidgetsTest, SelectAllOnTrackSelectsItsClipsAndThenHasNothingLeftToSelect) {
    auto const a = project.movie(0, 0, 30);
    auto const b = project.movie(0, 60, 30);
    auto const elsewhere = project.movie(1, 0, 30);
    TrackScene scene(project);
    TrackWidgetGroup& full = scene.group(0);
    TrackWidgetGroup& empty = scene.group(2);
    // A clip on another track is selected first, to show that the menu item replaces the selection
    // and does not add to it.
    project.selection->selectMedia(elsewhere);

    EXPECT_FALSE(empty.trackMediaSelectable()) << "an empty track";
    ASSERT_TRUE(full.trackMediaSelectable());
    ASSERT_TRUE(headless(full.trackHeaderWidget())->chooseMenuItem("Select All On Track"));
    EXPECT_TRUE(project.selection->isMediaSelected(a));
    EXPECT_TRUE(project.selection->isMediaSelected(b));
    EXPECT_FALSE(project.selection->isMediaSelected(elsewhere)) << "the rest of the selection goes";
    // Selectable means that at least one clip on the track is not yet selected. An empty track
    // fails this, and so does one whose clips are all selected; deselecting b below makes it true
    // again.
    EXPECT_FALSE(full.trackMediaSelectable());
    // The same test enables the menu item, on the track as well as on the header, so choosing it
    // is refused and reports false.
    EXPECT_FALSE(headless(full.trackWidget())->chooseMenuItem("Select All On Track")) << "disabled now";

    project.selection->deselectMedia(b);
    EXPECT_TRUE(full.trackMediaSelectable());
}

TEST_F(TrackWidgetsTest, TheHeaderLooksSelectedWhileItsTrackIs) {
    TrackScene scene(project);
    TrackWidgetGroup& group = scene.group(0);
    auto* header = dynamic_cast<HeadlessTrackHeaderWidget*>(group.trackHeaderWidget());
    // The count is taken before the selection changes and compared with greater-than, so the test
    // does not depend on how many repaints one change causes.
    int const repaints = header->repaintCount();
    EXPECT_FALSE(header->isSelected());
    project.selection->selectObject(SelectedObject(project.kinds.track(TrackFamily::Visual, 0)));
    EXPECT_TRUE(header->isSelected());
    EXPECT_GT(header->repaintCount(), repaints) << "the header repaints as the selection changes";
}

TEST_F(TrackWidgetsTest, DeletingATrackNeedsAnotherTrack) {
    // The project's visual mixer has three tracks, so a second mixer with a single track is needed
    // to reach the refusal.
    project.addUnifiedMixer(1);
    VtEditorTest::MixerScene lone(project, project.unifiedMixer());
    TrackWidgetGroup& only = lone.group(0);
    EXPECT_FALSE(only.trackDeletable()) << "the only track of the mixer";
    EXPECT_FALSE(headless(only.trackHeaderWidget())->chooseMenuItem("Delete Track"));

    TrackScene scene(project);
    TrackWidgetGroup& third = scene.group(2);
    // Only the condition is asked here; the track is not deleted, and its index is still 2.
    EXPECT_TRUE(third.trackDeletable());
    EXPECT_EQ(third.trackWidget()->index(), 2);
}

TEST_F(TrackWidgetsTest, MinimizeAndMaximizeResizeTheRowAndStoreItsHeight) {
    TrackScene scene(project);
    TrackWidgetGroup& group = scene.group(0);
    TrackWidgetGroup& above = scene.group(1);
    auto const track = project.kinds.track(TrackFamily::Visual, 0);
    auto* header = headless(group.trackHeaderWidget());

    // The row shrinks from 54 to 40 and keeps its lower edge at 400, so its top becomes 360. The
    // row above keeps its height and moves down to 360 - 54 = 306.
    ASSERT_TRUE(header->chooseMenuItem("Minimize"));
    EXPECT_EQ(group.trackWidget()->height(), 40);
    EXPECT_EQ(group.trackHeaderWidget()->height(), 40);
    EXPECT_EQ(group.trackWidget()->geometry().top(), 360) << "still at the bottom of the view";
    EXPECT_EQ(above.trackWidget()->geometry().top(), 306) << "the rows above follow";
    EXPECT_EQ(track->metaDataValue("trackHeight"), "40");
    EXPECT_FALSE(group.trackIsMinimizable());
    EXPECT_FALSE(header->chooseMenuItem("Minimize"));

    // With the marker rail shown, the row on screen is 15 pixels higher than the height stored for
    // it: 150 shown, 135 stored. Without the subtraction the stored height would depend on whether
    // the rail was visible.
    scene.railShown->value = true;
    ASSERT_TRUE(header->chooseMenuItem("Maximize"));
    EXPECT_EQ(group.trackWidget()->height(), 150);
    EXPECT_EQ(track->metaDataValue("trackHeight"), "135") << "stored without the marker rail";
    // At the upper limit maximizing is off and minimizing is on again, the reverse of the state
    // after Minimize.
    EXPECT_FALSE(group.trackIsMaximizable());
    EXPECT_TRUE(group.trackIsMinimizable());
}

TEST_F(TrackWidgetsTest, LayoutKeepsTheHeaderBesideTheTrack) {
    TrackScene scene(project);
    TrackWidgetGroup& group = scene.group(0);
    // Setting the track's rectangle carries the header and splitter along: the header copies the
    // top and height but keeps its own x and width, and the splitter goes 2 pixels above the top.
    group.setTrackGeometry(Rect(0, 60, 800, 70));
    EXPECT_EQ(group.trackHeaderWidget()->geometry(), Rect(0, 60, 24, 70));
    EXPECT_EQ(group.trackSplitterWidget()->geometry().top(), 58);

    // Only the top and height of this rectangle are used. The x of 5 and the width of 999 are
    // ignored, so the track stays at x 0 and 800 wide.
    group.setGeometry(Rect(5, 10, 999, 80));
    EXPECT_EQ(group.trackWidget()->geometry(), Rect(0, 10, 800, 80));
    EXPECT_EQ(group.trackHeaderWidget()->geometry(), Rect(0, 10, 24, 80));

    group.offset(5);
    EXPECT_EQ(group.trackWidget()->geometry().top(), 15);
    EXPECT_EQ(group.trackSplitterWidget()->geometry().top(), 13);

    // The first number is the width of header and track together, the second the header's share,
    // so the track gets 1000 - 150 = 850.
    group.resizeWidth(1000, 150);
    EXPECT_EQ(group.trackHeaderWidget()->width(), 150);
    EXPECT_EQ(group.trackWidget()->width(), 850);

    group.setHeightForMediaHeight(60);
    EXPECT_EQ(group.trackWidget()->height(), 60);

    // Scrolling on keeps the track's right edge where it was; scrolling back keeps its width.
    group.scroll(30);
    EXPECT_EQ(group.trackWidget()->geometry(), Rect(-30, 15, 880, 60));
    // At scroll 30 the track runs from -30 to 850. Back at 10 it starts at -10 and, still 880
    // wide, ends at 870.
    group.scroll(10);
    EXPECT_EQ(group.trackWidget()->geometry(), Rect(-10, 15, 880, 60));
}

TEST_F(TrackWidgetsTest, ATentativeTrackLooksTentative) {
    TrackScene scene(project);
    TrackWidgetGroup& group = scene.group(0);
    // The group keeps the flag and also tells its track widget, which is where a platform would
    // change the drawing.
    group.setIsTentative(true);
    EXPECT_TRUE(group.isTentative());
    EXPECT_TRUE(dynamic_cast<HeadlessTrackWidget*>(group.trackWidget())->looksTentative);
}

TEST_F(TrackWidgetsTest, TheGroupsGiveUpTheirWidgetsWithTheController) {
    TrackScene scene(project);
    // Weak pointers are used because the widgets are destroyed below; they turn null at that
    // point, where raw pointers would dangle.
    WeakWidgetPtr<TrackWidget> track(scene.group(0).trackWidget());
    WeakWidgetPtr<TrackHeaderWidget> header(scene.group(0).trackHeaderWidget());
    WeakWidgetPtr<TrackSplitterWidget> splitter(scene.group(0).trackSplitterWidget());
    WeakWidgetPtr<Widget> region(scene.controller->trackRegionWidget());
    EXPECT_EQ(track->widgetType(), "TrackWidget");
    MouseEvent rightPress(Point(5, 5), 0, 1.0, 1, 2);
    EXPECT_TRUE(track->rightMouseDown(&rightPress));

    // Destroying the controller must take the groups' widgets and the region with it. The area
    // they lay in belongs to the scene and remains, with no children left.
    scene.controller.reset();
    EXPECT_FALSE(track);
    EXPECT_FALSE(header);
    EXPECT_FALSE(splitter);
    EXPECT_FALSE(region);
    EXPECT_TRUE(scene.area->findChildren().empty());
}

// Where a clip of 50 ticks asked for at tick 100 may go on a track, a push of at most 10 ticks
// allowed.
TEST(TrackWidgetDropTest, ADropIsPushedAsideByAtMostTheShiftAndOnlyOneWay) {
    // A clip already on the track, by its start tick and end tick.
    struct Span {
        long long start;
        long long end;
    };
    // The clips in the way and the expected answer. For a refused drop the start is not compared,
    // so the 100 in those rows is just a filler.
    struct Case {
        char const* what;
        std::vector<Span> clips;
        bool valid;
        long long start;
    };
    for (Case const& c : std::vector<Case>{
             {"an empty track", {}, true, 100},
             {"a clip covering the start pushes right", {{90, 105}}, true, 105},
             {"a clip covering the end pushes left, by exactly the shift", {{140, 200}}, true, 90},
             {"an overlap beyond the shift", {{80, 130}}, false, 100},
             {"pushed both ways", {{90, 105}, {140, 200}}, false, 100},
             {"a clip inside the range", {{110, 130}}, false, 100},
         }) {
        // A new project for each case, so that clips placed for one cannot block the next. The
        // drop asks for ticks 100 to 150: a clip at 90 to 105 pushes it right by 5, and one at 140
        // to 200 pushes it left by 10. With both present no single push clears them.
        EditorProject project;
        for (Span const& span : c.clips)
            project.kinds.place(ClipKind::Video, 0, span.start, span.end - span.start, 0);
        TrackScene scene(project);
        TrackWidgetGroup& group = scene.group(0);
        // This suite does not use the fixture that installs the services, so no manager is
        // available here.
        EXPECT_TRUE(scene.region()->menuTitles().empty()) << "no tutorials without a user-assistance manager";
        // A start that no case expects, so a valid answer that left it unwritten would show.
        long long start = -1;
        EXPECT_EQ(group.trackWidget()->validDropLocation(100, 50, 10, start), c.valid) << c.what;
        if (c.valid)
            EXPECT_EQ(start, c.start) << c.what;
        // The overload without an out parameter must give the same verdict.
        EXPECT_EQ(group.trackWidget()->validDropLocation(100, 50, 10), c.valid) << c.what;
    }
}

TEST(TrackWidgetDropTest, IgnoredClipsLeaveRoom) {
    EditorProject project;
    // Covers ticks 80 to 130, so a drop at 100 would have to move by 30, beyond the shift of 10.
    auto const dragged = project.kinds.place(ClipKind::Video, 0, 80, 50, 0);
    TrackScene scene(project);
    TrackWidgetGroup& group = scene.group(0);
    long long start = -1;
    EXPECT_FALSE(group.trackWidget()->validDropLocation(100, 50, 10, start));
    // With the clip in the ignore list the track counts as empty and the drop stays at 100. This
    // lets a dragged clip be dropped over the place it still occupies.
    EXPECT_TRUE(group.trackWidget()->validLocation(100, 50, 10, start, {dragged}));
    EXPECT_EQ(start, 100);
}

// A track's widgets on a real project's tracks: how a group is built and laid out, its context menus
// and what they do through a small mixer controller of the test's own acting on the real project
// and selection, and where a clip may be dropped on a track.
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/MixerController.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/ClipWidgetScene.h"
#include "support/EditorProject.h"
#include "support/HeadlessTrackWidgets.h"
#include "support/HeadlessWidgetFactory.h"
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

class RecordingHelp : public VtEditor::UserAssistanceManager {
public:
    void impShowHelpForTag(std::string const& tag) const override { shown.push_back(tag); }
    mutable std::vector<std::string> shown;
};

// The core's test services, with a user-assistance manager (kept by the process once made).
class HelpingFactory : public VtEditorTest::TestEditorObjectFactory {
public:
    VtEditor::UserAssistanceManager* createUserAssistanceManager() const override {
        return new RecordingHelp();
    }
};

// A platform that makes tracks without headers.
class HeaderlessFactory : public HeadlessWidgetFactory {
public:
    TrackHeaderWidget* createTrackHeaderWidget(Rect const&, Widget*, std::string const&,
                                               VtEditor::MediaControllerInterface*, TrackWidget*,
                                               std::shared_ptr<VtEditor::ZuSelectedObjects>, bool) override {
        return nullptr;
    }
};

// The mixer controller of the test: the groups of the project's visual tracks, laid out one below
// the other; a track's deletion and the mouse on headers and splitters are recorded.
class TestMixerController : public MixerController {
public:
    TestMixerController(EditorProject& project, Orientation orientation = BottomUp)
        : m_project(project), m_orientation(orientation) {
        background = HeadlessWidget::create(Rect(0, 0, 800, 400));
        region = HeadlessWidget::create(Rect(120, 30, 800, 400));
        sideBar = HeadlessWidget::create(Rect(0, 30, 120, 400));
    }
    ~TestMixerController() override {
        groups.clear();
        for (Widget* widget : {background, region, sideBar})
            Widget::deleteWidget(widget);
    }

    TrackWidgetGroup& addGroup(int visualTrack,
                               VtEditor::AbstractWidgetFactory& factory = HeadlessWidgetFactory::instance()) {
        groups.push_back(
            std::make_unique<TrackWidgetGroup>(m_project.kinds.track(TrackFamily::Visual, visualTrack), this,
                                               nullptr, m_project.selection, factory));
        return *groups.back();
    }

    std::shared_ptr<VtMediaLib::Mixer const> mixer() const override {
        return m_project.kinds.mixer(TrackFamily::Visual);
    }
    void setTrack(TrackWidget* widget, std::shared_ptr<VtMediaLib::Track const> track) override {
        widget->setTrack(track);
    }
    Widget* trackRegionWidget() const override { return region; }
    Widget* sideBarWidget() const override { return sideBar; }
    Widget* backgroundWidget() const override { return background; }
    bool isShowingTrackParameters() const override { return true; }
    int numberOfTrackGroups() const override { return static_cast<int>(groups.size()); }
    void deleteTrackAtIndex(int index) override { deleted.push_back(index); }
    bool isTOCVisible() const override { return tocVisible; }
    int minimumHeightForTrack(std::shared_ptr<VtMediaLib::Track const>) const override { return 40; }
    int maximumHeightForTrack(std::shared_ptr<VtMediaLib::Track const>) const override { return 150; }
    void repositionTrackWidgets(TrackResizer const& resizer) override {
        double y = 0;
        for (auto const& group : groups) {
            double const height = resizer.heightOfTrack(group.get());
            resizer.resizeTrack(group.get(), Rect(0, y, group->trackWidget()->width(), height));
            y += height;
        }
    }
    void updateParameterMenu(TrackWidget*) override {}
    Orientation orientation() const override { return m_orientation; }

    bool mousePressEvent(TrackSplitterWidget*, MouseEvent*) override { return record("splitter press"); }
    void mouseDragEvent(TrackSplitterWidget*, MouseEvent*) override { record("splitter drag"); }
    void mouseReleaseEvent(TrackSplitterWidget*, MouseEvent*) override { record("splitter release"); }
    bool mousePressEvent(TrackHeaderWidget*, MouseEvent*) override { return record("header press"); }
    void mouseDragEvent(TrackHeaderWidget*, MouseEvent*) override { record("header drag"); }
    void mouseReleaseEvent(TrackHeaderWidget*, MouseEvent*) override { record("header release"); }

    HeadlessWidget* background;
    HeadlessWidget* region;
    HeadlessWidget* sideBar;
    std::vector<std::unique_ptr<TrackWidgetGroup>> groups;
    std::vector<int> deleted;
    std::vector<std::string> mouse;
    bool tocVisible = false;

private:
    bool record(std::string what) {
        mouse.push_back(std::move(what));
        return true;
    }

    EditorProject& m_project;
    Orientation m_orientation;
};

HeadlessWidget* headless(Widget* widget) {
    return dynamic_cast<HeadlessWidget*>(widget);
}

class TrackWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { VtEditor::EditorObjectFactory::setInstance(&m_services); }
    void TearDown() override { VtEditor::EditorObjectFactory::setInstance(nullptr); }

    EditorProject project;

private:
    HelpingFactory m_services;
};

} // namespace

TEST_F(TrackWidgetsTest, AGroupStartsFiftyFourHighWithItsSplitterAtTheHeadersEdge) {
    for (auto orientation : {MixerController::BottomUp, MixerController::TopDown}) {
        TestMixerController mixer(project, orientation);
        TrackWidgetGroup& group = mixer.addGroup(0);
        EXPECT_EQ(group.trackWidget()->geometry(), Rect(0, 0, 800, 54));
        EXPECT_EQ(group.trackHeaderWidget()->geometry(), Rect(0, 0, 120, 54));
        EXPECT_EQ(group.height(), 54);
        EXPECT_EQ(group.mediaHeight(), 50);
        EXPECT_EQ(group.trackWidget()->parent(), mixer.region);
        EXPECT_EQ(group.trackHeaderWidget()->parent(), mixer.sideBar);
        EXPECT_EQ(group.track(), project.kinds.track(TrackFamily::Visual, 0));

        group.moveTop(100);
        int const splitterTop = orientation == MixerController::BottomUp ? 98 : 153;
        EXPECT_EQ(group.trackSplitterWidget()->geometry(), Rect(0, splitterTop, 120, 4))
            << "orientation " << orientation;
        EXPECT_EQ(group.geometry(), Rect(0, 100, 800, 54));
        EXPECT_EQ(group.bottom(), 154);
        EXPECT_EQ(group.trackGlobalGeometry(), Rect(120, 130, 800, 54));
        EXPECT_EQ(group.trackMediaGlobalGeometry(), Rect(120, 130, 800, 50));
    }
}

TEST(TrackWidgetClipsTest, ClipWidgetsTakeTheTrackHeightLessTheMargins) {
    VtEditorTest::ClipWidgetScene scene;
    VtEditor::MediaWidget* clip = scene.show(scene.p.movie(0, 10, 30));
    TrackWidget* track = clip->parentTrackWidget();
    ASSERT_NE(track, nullptr);
    auto* plainChild = HeadlessWidget::create(Rect(200, 2, 10, 10), track);
    EXPECT_EQ(track->mediaHeight(), 50);
    EXPECT_EQ(clip->geometry(), Rect(20, 2, 60, 50));

    track->setGeometry(Rect(0, 0, track->width(), 80));
    EXPECT_EQ(clip->geometry(), Rect(20, 2, 60, 76));
    EXPECT_EQ(plainChild->height(), 10) << "only clip widgets follow";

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
    TrackWidget::MediaList clips;
    track->mediaIntersectingGlobalRect(Rect(210, 10, 5, 5), clips);
    EXPECT_EQ(clips, TrackWidget::MediaList{second});
    clips.clear();
    track->mediaIntersectingGlobalRect(Rect(50, 20, 400, 1), clips);
    EXPECT_EQ(clips, (TrackWidget::MediaList{first, second}));
    clips.clear();
    track->mediaIntersectingGlobalRect(Rect(100, 20, 50, 1), clips);
    EXPECT_TRUE(clips.empty()) << "between the clips";
}

TEST_F(TrackWidgetsTest, TheHeaderShowsTheTrackAndTheSplitterResizesIt) {
    TestMixerController mixer(project);
    TrackWidgetGroup& group = mixer.addGroup(1);
    auto* header = dynamic_cast<HeadlessTrackHeaderWidget*>(group.trackHeaderWidget());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->name, project.kinds.track(TrackFamily::Visual, 1)->identAttribute()->value());
    EXPECT_TRUE(header->showsTrackParameters);
    EXPECT_EQ(header->trackWidget(), group.trackWidget());

    auto* splitter = dynamic_cast<HeadlessTrackSplitterWidget*>(group.trackSplitterWidget());
    EXPECT_EQ(splitter->header(), group.trackHeaderWidget());
    EXPECT_EQ(splitter->cursorNameAt(Point(5, 1)), "ResizeUpDown");
    MouseEvent press(Point(5, 1), 0, 1.0, 1, 1);
    EXPECT_TRUE(splitter->mouseDown(&press));
    splitter->mouseDragged(&press);
    splitter->mouseUp(&press);
    EXPECT_TRUE(header->mouseDown(&press));
    EXPECT_TRUE(header->mousePressEvent(nullptr, &press));
    header->mouseDragEvent(nullptr, &press);
    header->mouseReleaseEvent(nullptr, &press);
    EXPECT_EQ(mixer.mouse,
              (std::vector<std::string>{"splitter press", "splitter drag", "splitter release", "header press",
                                        "header press", "header drag", "header release"}));
}

TEST_F(TrackWidgetsTest, WithoutAHandlerALabelPressIsTakenAndAHeaderPressIsNot) {
    TestMixerController mixer(project);
    TrackWidgetGroup& group = mixer.addGroup(0);
    TrackHeaderWidget* header = group.trackHeaderWidget();
    header->setMouseHandler(nullptr);
    MouseEvent press(Point(5, 5), 0, 1.0, 1, 1);
    EXPECT_TRUE(header->mousePressEvent(nullptr, &press));
    EXPECT_FALSE(header->mouseDown(&press));
    EXPECT_TRUE(mixer.mouse.empty());
}

TEST_F(TrackWidgetsTest, TheMenusComeInOrderWithTheTimelineTutorialsOnTheTrack) {
    TestMixerController mixer(project);
    TrackWidgetGroup& first = mixer.addGroup(0);
    TrackWidgetGroup& second = mixer.addGroup(1);
    EXPECT_EQ(headless(first.trackHeaderWidget())->menuTitles(),
              (std::vector<std::string>{"Select All On Track", "Delete Track", "Minimize", "Maximize"}));
    EXPECT_EQ(headless(first.trackWidget())->menuTitles(),
              (std::vector<std::string>{"Select All On Track", "Delete Track", "Timeline Tutorials"}));
    EXPECT_EQ(headless(second.trackWidget())->menuTitles(), headless(first.trackWidget())->menuTitles());
    // The region that holds the tracks gets the tutorials once, from the first group.
    EXPECT_EQ(mixer.region->menuTitles(), std::vector<std::string>{"Timeline Tutorials"});

    ASSERT_TRUE(mixer.region->chooseMenuItem("Timeline Tutorials"));
    auto* help =
        dynamic_cast<RecordingHelp*>(VtEditor::EditorObjectFactory::instance()->userAssistanceManager());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shown.back(), "urlForTutorialViewerTimeline");
}

TEST_F(TrackWidgetsTest, WithoutAHeaderNoMenuIsMadeAndTheSplitterStays) {
    TestMixerController mixer(project);
    HeaderlessFactory headerless;
    TrackWidgetGroup& group = mixer.addGroup(0, headerless);
    EXPECT_EQ(group.trackHeaderWidget(), nullptr);
    EXPECT_TRUE(headless(group.trackWidget())->menuTitles().empty());
    EXPECT_TRUE(mixer.region->menuTitles().empty());
    Rect const splitter = group.trackSplitterWidget()->geometry();
    group.moveTop(100);
    group.moveSplitter();
    EXPECT_EQ(group.trackSplitterWidget()->geometry(), splitter);
    EXPECT_EQ(group.trackWidget()->geometry().top(), 100);
}

TEST_F(TrackWidgetsTest, SelectAllOnTrackSelectsItsClipsAndThenHasNothingLeftToSelect) {
    auto const a = project.movie(0, 0, 30);
    auto const b = project.movie(0, 60, 30);
    auto const elsewhere = project.movie(1, 0, 30);
    TestMixerController mixer(project);
    TrackWidgetGroup& full = mixer.addGroup(0);
    TrackWidgetGroup& empty = mixer.addGroup(2);
    project.selection->selectMedia(elsewhere);

    EXPECT_FALSE(empty.trackMediaSelectable()) << "an empty track";
    ASSERT_TRUE(full.trackMediaSelectable());
    ASSERT_TRUE(headless(full.trackHeaderWidget())->chooseMenuItem("Select All On Track"));
    EXPECT_TRUE(project.selection->isMediaSelected(a));
    EXPECT_TRUE(project.selection->isMediaSelected(b));
    EXPECT_FALSE(project.selection->isMediaSelected(elsewhere)) << "the rest of the selection goes";
    EXPECT_FALSE(full.trackMediaSelectable());
    EXPECT_FALSE(headless(full.trackWidget())->chooseMenuItem("Select All On Track")) << "disabled now";

    project.selection->deselectMedia(b);
    EXPECT_TRUE(full.trackMediaSelectable());
}

TEST_F(TrackWidgetsTest, TheHeaderLooksSelectedWhileItsTrackIs) {
    TestMixerController mixer(project);
    TrackWidgetGroup& group = mixer.addGroup(0);
    auto* header = dynamic_cast<HeadlessTrackHeaderWidget*>(group.trackHeaderWidget());
    int const repaints = header->repaintCount();
    EXPECT_FALSE(header->isSelected());
    project.selection->selectObject(SelectedObject(project.kinds.track(TrackFamily::Visual, 0)));
    EXPECT_TRUE(header->isSelected());
    EXPECT_GT(header->repaintCount(), repaints) << "the header repaints as the selection changes";
}

TEST_F(TrackWidgetsTest, DeletingATrackAsksTheMixerControllerAndNeedsAnotherTrack) {
    TestMixerController mixer(project);
    TrackWidgetGroup& only = mixer.addGroup(0);
    EXPECT_FALSE(only.trackDeletable()) << "the only track of the mixer";
    EXPECT_FALSE(headless(only.trackHeaderWidget())->chooseMenuItem("Delete Track"));

    TrackWidgetGroup& second = mixer.addGroup(2);
    EXPECT_TRUE(second.trackDeletable());
    EXPECT_EQ(second.trackWidget()->index(), 2);
    ASSERT_TRUE(headless(second.trackWidget())->chooseMenuItem("Delete Track"));
    EXPECT_EQ(mixer.deleted, std::vector<int>{2});
}

TEST_F(TrackWidgetsTest, MinimizeAndMaximizeResizeTheRowAndStoreItsHeight) {
    TestMixerController mixer(project);
    TrackWidgetGroup& group = mixer.addGroup(0);
    TrackWidgetGroup& below = mixer.addGroup(1);
    auto const track = project.kinds.track(TrackFamily::Visual, 0);
    auto* header = headless(group.trackHeaderWidget());

    ASSERT_TRUE(header->chooseMenuItem("Minimize"));
    EXPECT_EQ(group.trackWidget()->height(), 40);
    EXPECT_EQ(group.trackHeaderWidget()->height(), 40);
    EXPECT_EQ(below.trackWidget()->geometry().top(), 40) << "the rows below follow";
    EXPECT_EQ(track->metaDataValue("trackHeight"), "40");
    EXPECT_FALSE(group.trackIsMinimizable());
    EXPECT_FALSE(header->chooseMenuItem("Minimize"));

    mixer.tocVisible = true;
    ASSERT_TRUE(header->chooseMenuItem("Maximize"));
    EXPECT_EQ(group.trackWidget()->height(), 150);
    EXPECT_EQ(track->metaDataValue("trackHeight"), "135") << "stored without the marker rail";
    EXPECT_FALSE(group.trackIsMaximizable());
    EXPECT_TRUE(group.trackIsMinimizable());
}

TEST_F(TrackWidgetsTest, LayoutKeepsTheHeaderBesideTheTrack) {
    TestMixerController mixer(project);
    TrackWidgetGroup& group = mixer.addGroup(0);
    group.setTrackGeometry(Rect(0, 60, 800, 70));
    EXPECT_EQ(group.trackHeaderWidget()->geometry(), Rect(0, 60, 120, 70));
    EXPECT_EQ(group.trackSplitterWidget()->geometry().top(), 58);

    group.setGeometry(Rect(5, 10, 999, 80));
    EXPECT_EQ(group.trackWidget()->geometry(), Rect(0, 10, 800, 80));
    EXPECT_EQ(group.trackHeaderWidget()->geometry(), Rect(0, 10, 120, 80));

    group.offset(5);
    EXPECT_EQ(group.trackWidget()->geometry().top(), 15);
    EXPECT_EQ(group.trackSplitterWidget()->geometry().top(), 13);

    group.resizeWidth(1000, 150);
    EXPECT_EQ(group.trackHeaderWidget()->width(), 150);
    EXPECT_EQ(group.trackWidget()->width(), 850);

    group.setHeightForMediaHeight(60);
    EXPECT_EQ(group.trackWidget()->height(), 60);

    // Scrolling on keeps the track's right edge where it was; scrolling back keeps its width.
    group.scroll(30);
    EXPECT_EQ(group.trackWidget()->geometry(), Rect(-30, 15, 880, 60));
    group.scroll(10);
    EXPECT_EQ(group.trackWidget()->geometry(), Rect(-10, 15, 880, 60));
}

TEST_F(TrackWidgetsTest, ATentativeTrackLooksTentative) {
    TestMixerController mixer(project);
    TrackWidgetGroup& group = mixer.addGroup(0);
    group.setIsTentative(true);
    EXPECT_TRUE(group.isTentative());
    EXPECT_TRUE(dynamic_cast<HeadlessTrackWidget*>(group.trackWidget())->looksTentative);
}

TEST_F(TrackWidgetsTest, TheGroupGivesUpItsWidgets) {
    TestMixerController mixer(project);
    mixer.addGroup(0);
    WeakWidgetPtr<TrackWidget> track(mixer.groups[0]->trackWidget());
    WeakWidgetPtr<TrackHeaderWidget> header(mixer.groups[0]->trackHeaderWidget());
    WeakWidgetPtr<TrackSplitterWidget> splitter(mixer.groups[0]->trackSplitterWidget());
    EXPECT_EQ(track->widgetType(), "TrackWidget");
    MouseEvent rightPress(Point(5, 5), 0, 1.0, 1, 2);
    EXPECT_TRUE(track->rightMouseDown(&rightPress));

    mixer.groups.clear();
    EXPECT_FALSE(track);
    EXPECT_FALSE(header);
    EXPECT_FALSE(splitter);
    EXPECT_TRUE(mixer.region->findChildren().empty());
    EXPECT_TRUE(mixer.sideBar->findChildren().empty());
}

// Where a clip of 50 ticks asked for at tick 100 may go on a track, a push of at most 10 ticks
// allowed.
TEST(TrackWidgetDropTest, ADropIsPushedAsideByAtMostTheShiftAndOnlyOneWay) {
    struct Span {
        long long start;
        long long end;
    };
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
        EditorProject project;
        for (Span const& span : c.clips)
            project.kinds.place(ClipKind::Video, 0, span.start, span.end - span.start, 0);
        TestMixerController mixer(project);
        TrackWidgetGroup& group = mixer.addGroup(0);
        EXPECT_TRUE(mixer.region->menuTitles().empty()) << "no tutorials without a user-assistance manager";
        long long start = -1;
        EXPECT_EQ(group.trackWidget()->validDropLocation(100, 50, 10, start), c.valid) << c.what;
        if (c.valid)
            EXPECT_EQ(start, c.start) << c.what;
        EXPECT_EQ(group.trackWidget()->validDropLocation(100, 50, 10), c.valid) << c.what;
    }
}

TEST(TrackWidgetDropTest, IgnoredClipsLeaveRoom) {
    EditorProject project;
    auto const dragged = project.kinds.place(ClipKind::Video, 0, 80, 50, 0);
    TestMixerController mixer(project);
    TrackWidgetGroup& group = mixer.addGroup(0);
    long long start = -1;
    EXPECT_FALSE(group.trackWidget()->validDropLocation(100, 50, 10, start));
    EXPECT_TRUE(group.trackWidget()->validLocation(100, 50, 10, start, {dragged}));
    EXPECT_EQ(start, 100);
}

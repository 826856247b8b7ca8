// Markers, the panels around the preview and the timeline, captions and the view data, on a headless
// window over a real project: markers through real commands, the rail's animation stepped by hand.
#include "actionlib/ZuProject.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/PropertiesWidget.h"
#include "editor/core/widgets/SplitterWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"
#include "support/HeadlessWidget.h"
#include "support/HeadlessWindowControls.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using VtEditor::MainEditorWindow;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessMainEditorWindow;
using VtTest::ClipKind;

namespace {

// Timers the window makes, which the test steps by hand; each leaves the list when destroyed.
class SteppedTimer : public VtEditorTest::HeadlessTimer {
public:
    // The list belongs to the factory and is held by reference, so the factory must outlive its
    // timers.
    SteppedTimer(double interval, Callback callback, std::shared_ptr<TimerData> data,
                 std::vector<SteppedTimer*>& live)
        : HeadlessTimer(interval, std::move(callback), std::move(data)), m_live(live) {
        m_live.push_back(this);
    }
    // The constructor entered this pointer, so the search finds it. Without the removal
    // finishAnimations would call a destroyed timer.
    ~SteppedTimer() override { m_live.erase(std::find(m_live.begin(), m_live.end(), this)); }

private:
    std::vector<SteppedTimer*>& m_live;
};

class SteppedTimerFactory : public VtEditorTest::HeadlessWindowObjectFactory {
public:
    // The overridden method is const, hence the mutable lists it writes to. The factory keeps a
    // plain pointer to the timer and does not own it.
    VtEditor::Timer* createTimer(double interval, VtEditor::Timer::Callback callback,
                                 std::shared_ptr<VtEditor::Timer::TimerData> data) const override {
        intervals.push_back(interval);
        return new SteppedTimer(interval, std::move(callback), std::move(data), live);
    }
    // This list shrinks as timers die, while intervals only grows. A test therefore counts the
    // timers made through intervals and steps those that still exist through live.
    mutable std::vector<SteppedTimer*> live;
    mutable std::vector<double> intervals;
};

// Installs its factory as the global one for as long as it lives. Windows and timers made
// meanwhile come from it.
class InstalledSteppedFactory {
public:
    InstalledSteppedFactory() { VtEditor::EditorObjectFactory::setInstance(&factory); }
    ~InstalledSteppedFactory() { VtEditor::EditorObjectFactory::setInstance(nullptr); }
    // The global pointer refers to this object's own member. A copy would not be the installed
    // one, yet its destructor would uninstall the original's factory.
    InstalledSteppedFactory(InstalledSteppedFactory const&) = delete;
    InstalledSteppedFactory& operator=(InstalledSteppedFactory const&) = delete;
    SteppedTimerFactory factory;
};

// The size of a window unless a test asks for another; the geometry expected below is worked out
// from it.
constexpr double W = 1280;
constexpr double H = 800;

// Holds the project and the stepped factory, while each test makes its own windows. No time passes
// by itself here: a panel that slides on a timer stands still until finishAnimations is called.
class PanelsTest : public ::testing::Test {
protected:
    PanelsTest() { p.addUnifiedMixer(2); }

    // Each call builds a new window over the same project, so a test can open several, of
    // different widths.
    HeadlessMainEditorWindow::Owned window(double width = W, double height = H) {
        HeadlessMainEditorWindow::Owned made(
            HeadlessMainEditorWindow::create(&services.factory, Rect(0, 0, width, height)));
        made->configure(p.zu);
        return made;
    }

    // Steps the running panel animations until none runs; how many steps it took.
    int finishAnimations() {
        // The limit of 100 ends the loop even if an animation never stops, and the test then fails
        // on its own expectations instead of hanging.
        int steps = 0;
        while (!services.factory.live.empty() && steps < 100) {
            // The running timer is looked up anew for each step, because firing one may end it,
            // destroy it or start another. If several run, the last in the list is fired.
            SteppedTimer* running = nullptr;
            for (SteppedTimer* timer : services.factory.live) {
                if (timer->isRunning())
                    running = timer;
            }
            // Timers may exist without running; they do not keep the loop going.
            if (!running)
                break;
            running->fire();
            ++steps;
        }
        return steps;
    }

    // Sets the shared playhead data directly, in ticks, without going through a window operation.
    static void setPlayhead(MainEditorWindow& w, long long ticks) {
        w.playheadData()->setPlayheadTime(ticks);
    }

    // Gives access to the state a headless button records. A button of another class makes the
    // cast throw std::bad_cast.
    static VtEditorTest::HeadlessImageButtonWidget& headless(VtEditor::ImageButtonWidget* button) {
        return dynamic_cast<VtEditorTest::HeadlessImageButtonWidget&>(*button);
    }

    // The markers a clip carries itself, apart from the timeline's, one key frame each. The clip
    // must be a MediaFaces, since the result of the cast is used at once.
    std::shared_ptr<VtMediaLib::Parameter<std::string> const>
    clipMarkers(std::shared_ptr<VtMediaLib::Media> const& clip) {
        return std::dynamic_pointer_cast<VtMediaLib::MediaFaces const>(
                   std::shared_ptr<VtMediaLib::Media const>(clip))
            ->toc();
    }

    // Declared before the project so that the factory is installed first and removed last. Windows
    // local to a test are gone before either.
    InstalledSteppedFactory services;
    EditorProject p;
};

} // namespace

// The marker and its title prompt come at once, while the rail slides open: the keys typed right after
// the command are the title's.
TEST_F(PanelsTest, AMarkerAddedWithTheRailClosedOpensItAndIsOneUndoStep) {
    auto w = window();
    p.placeOnUnified(ClipKind::Video, 0, 0, 90);
    setPlayhead(*w, 45);
    // Taken after the clip is placed, so that only the marker counts as the undo step checked
    // below.
    auto const before = p.snapshot();
    ASSERT_FALSE(w->isTOCOpen());
    // The window may have made timers of its own while it was built, so the test compares with
    // this count and not with zero.
    std::size_t const timersBefore = services.factory.intervals.size();

    w->addTOCEntry();
    EXPECT_TRUE(w->isTOCOpen()) << "the rail slides open";
    // Checked before any animation step: the marker does not wait for the rail.
    EXPECT_EQ(p.markerTicks(), std::vector<long long>{45});
    EXPECT_EQ(w->titlePrompts.size(), 1u);
    ASSERT_EQ(services.factory.intervals.size(), timersBefore + 1) << "one animation timer";
    // The interval is in seconds, sixty steps to the second.
    EXPECT_DOUBLE_EQ(services.factory.intervals.back(), 1.0 / 60.0);

    // The rail moves in one step; the second finds it in place.
    EXPECT_EQ(finishAnimations(), 2);
    // The end of the slide adds neither a second marker nor a second prompt.
    EXPECT_EQ(p.markerTicks(), std::vector<long long>{45});
    ASSERT_EQ(w->titlePrompts.size(), 1u);
    EXPECT_EQ(w->titlePrompts[0].title, "Marker");
    EXPECT_EQ(w->titlePrompts[0].owner, p.zu->timeline());
    EXPECT_EQ(w->titlePrompts[0].marker, p.zu->timeline()->toc());
    // Sliding the rail open leaves nothing in the undo history; the marker is the single entry.
    p.expectOneUndoStep(before);

    // With the rail open the next marker goes in at once.
    setPlayhead(*w, 90);
    w->addTOCEntry();
    EXPECT_EQ(p.markerTicks(), (std::vector<long long>{45, 90}));
    EXPECT_EQ(w->titlePrompts.size(), 2u);
}

TEST_F(PanelsTest, NoSecondMarkerWhereTheTimelineOrAClipUnderThePlayheadHasOne) {
    auto w = window();
    // The clip covers 100 to 160, well away from the timeline marker at 20, so the two rules are
    // tested apart.
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 100, 60);
    w->openTOC();
    finishAnimations();
    p.addMarker(20, "Intro");
    setPlayhead(*w, 20);
    EXPECT_FALSE(w->canAddTOCEntry()) << "the timeline has a marker here";
    // Only the exact tick is taken; the one beside it is free.
    setPlayhead(*w, 21);
    EXPECT_TRUE(w->canAddTOCEntry());

    // A clip's marker, made at the playhead through the window, counts at the clip's own time.
    setPlayhead(*w, 130);
    ASSERT_TRUE(w->canAddTOCEntryToMedia(clip));
    // The playhead at 130 is 30 ticks into this clip, which starts at 100.
    w->addTOCEntryToMedia(clip);
    ASSERT_EQ(clipMarkers(clip)->numKeyFrames(), 1);
    // The prompt names the clip as the owner, where a timeline marker names the timeline.
    EXPECT_EQ(w->titlePrompts.back().owner, std::shared_ptr<VtMediaLib::Parametric const>(clip));
    // The clip's marker blocks the timeline as well as the clip at this place, and one tick
    // further on the timeline is free again.
    EXPECT_FALSE(w->canAddTOCEntry());
    EXPECT_FALSE(w->canAddTOCEntryToMedia(clip));
    setPlayhead(*w, 131);
    EXPECT_TRUE(w->canAddTOCEntry());
}

TEST_F(PanelsTest, AMarkerOnTheSelectedClipNeedsExactlyOneUnderThePlayhead) {
    auto w = window();
    w->openTOC();
    finishAnimations();
    // Both clips cover 100 to 160 on different rows, so the playhead at 120 lies in both and only
    // the selection tells them apart.
    auto const first = p.placeOnUnified(ClipKind::Video, 0, 100, 60);
    auto const second = p.placeOnUnified(ClipKind::Video, 1, 100, 60);
    setPlayhead(*w, 120);
    EXPECT_FALSE(w->canAddTOCEntryToMedia()) << "nothing selected";

    w->selection()->selectMedia(first);
    w->selection()->selectMedia(second);
    EXPECT_FALSE(w->canAddTOCEntryToMedia()) << "two selected clips under the playhead";
    // The command checks the same condition itself: called while it is not allowed, it adds
    // nothing to either clip.
    w->addTOCEntryToMedia();
    EXPECT_EQ(clipMarkers(first)->numKeyFrames() + clipMarkers(second)->numKeyFrames(), 0);

    w->selection()->deselectMedia(second);
    EXPECT_TRUE(w->canAddTOCEntryToMedia());
    w->addTOCEntryToMedia();
    EXPECT_EQ(clipMarkers(first)->numKeyFrames(), 1);
    EXPECT_EQ(clipMarkers(second)->numKeyFrames(), 0);

    // With a clip given, the playhead must lie in it: its end is already outside.
    setPlayhead(*w, 160);
    EXPECT_FALSE(w->canAddTOCEntryToMedia(second));
    setPlayhead(*w, 159);
    EXPECT_TRUE(w->canAddTOCEntryToMedia(second));
    EXPECT_FALSE(w->canAddTOCEntryToMedia(nullptr));
    // Must return quietly; there is no clip on which a result could be checked.
    w->addTOCEntryToMedia(nullptr);
}

// The two panels are never reported open together. A request for one first closes the other, and
// the second opens only when the first slide has been stepped to its end.
TEST_F(PanelsTest, TheRailAndTheCaptionEditorTakeTurns) {
    auto w = window();
    w->openTOC();
    finishAnimations();
    ASSERT_TRUE(w->isTOCOpen());

    w->openCaptionEditor();
    EXPECT_FALSE(w->isTOCOpen()) << "the rail closes first";
    EXPECT_FALSE(w->isCaptionEditorOpen());
    // Steps through the closing of the rail, at the end of which the editor is opened.
    finishAnimations();
    EXPECT_TRUE(w->isCaptionEditorOpen()) << "then the editor opens";
    EXPECT_FALSE(w->isTOCOpen());
    finishAnimations();

    // The same exchange the other way round, to show that neither direction is special.
    w->openTOC();
    EXPECT_FALSE(w->isCaptionEditorOpen());
    finishAnimations();
    EXPECT_TRUE(w->isTOCOpen());
    EXPECT_FALSE(w->isCaptionEditorOpen());
    finishAnimations();
    // An idle timer may stay in the list; what matters is that none is left running after the last
    // exchange.
    EXPECT_TRUE(services.factory.live.empty() ||
                std::none_of(services.factory.live.begin(), services.factory.live.end(),
                             [](SteppedTimer* timer) { return timer->isRunning(); }));

    w->closeCaptionEditor();
    EXPECT_TRUE(w->isTOCOpen()) << "closing a closed editor changes nothing";
}

TEST_F(PanelsTest, OpeningTheCaptionEditorWithoutCaptionsShowsTheAudioEffects) {
    auto w = window();
    // The asset bin is hidden first, so that its return below can only come from opening the
    // editor.
    w->showHideAssetBin();
    ASSERT_FALSE(w->isAssetBinVisible());
    // The rail is closed, so there is nothing to wait for and the editor counts as open before any
    // animation step.
    w->openCaptionEditor();
    EXPECT_TRUE(w->isCaptionEditorOpen());
    EXPECT_TRUE(w->isAssetBinVisible());
    // State 1 is the pressed button; it has to agree with the bin that has just been shown.
    EXPECT_EQ(headless(w->mediaButton()).state(), 1);
    EXPECT_EQ(w->assetCategory(), "audioFX");
    finishAnimations();
    w->closeCaptionEditor();
    EXPECT_FALSE(w->isCaptionEditorOpen());
}

TEST_F(PanelsTest, ThePanelAnimationMovesTheSplitterFromWhereItStarted) {
    auto w = window();
    w->widgetResizeEvent(Size(W, H));
    // The starting positions are read after the window has been laid out at its full size; all
    // expectations below are relative to them.
    int const start = w->splitter()->dividerPosition(0);
    double const minimum = w->bottomContainer()->minimumSize().height();
    double const upperMinimum = w->topContainer()->minimumSize().height();
    // The rail's room: its own height and the rows' marker strips that would push a row out of sight,
    // taken from the upper pane.
    int const room = w->timelineController()->roomForMarkerRail();
    EXPECT_GE(room, w->timelineController()->tocHeight());
    w->openTOC();
    finishAnimations();
    // The divider moves up by the room. The lower pane's minimum height grows by that amount and
    // the upper one's shrinks by it, so their sum, and with it what the window needs, stays the
    // same.
    EXPECT_EQ(w->splitter()->dividerPosition(0), start - room);
    EXPECT_DOUBLE_EQ(w->bottomContainer()->minimumSize().height(), minimum + room);
    EXPECT_DOUBLE_EQ(w->topContainer()->minimumSize().height(), upperMinimum - room);
    // Closed, the panes are as they were.
    w->toggleTOC();
    finishAnimations();
    // Closing has to give back exactly what opening took, or the divider would creep with each use
    // of the rail.
    EXPECT_EQ(w->splitter()->dividerPosition(0), start);
    EXPECT_DOUBLE_EQ(w->bottomContainer()->minimumSize().height(), minimum);
    EXPECT_DOUBLE_EQ(w->topContainer()->minimumSize().height(), upperMinimum);
}

TEST_F(PanelsTest, PanelsAreHiddenForCanvasResizingWhenAtMost395PointsRemain) {
    // The width left is the window's minus that of each panel shown. 1102 - 307 - 400 is 395,
    // which still hides them; 1103 leaves 396 and does not. With the properties alone, 700 leaves
    // 393 and 703 leaves 396. With neither panel, 395 is itself the limit.
    struct Case {
        double windowWidth;
        bool propertiesShown;
        bool assetBinShown;
        bool hide;
    };
    // 1100 - 307 - 400 = 393.
    for (Case const c :
         {Case{1100, true, true, true}, Case{1102, true, true, true}, Case{1103, true, true, false},
          Case{1100, false, true, false}, Case{700, true, false, true}, Case{703, true, false, false},
          Case{395, false, false, true}}) {
        auto w = window(c.windowWidth);
        // The bin is set to 400 wide so that the sums hold whatever width it starts with.
        Rect bin = w->assetBin()->geometry();
        bin.setWidth(400);
        w->assetBin()->setGeometry(bin);
        // The button's state alone tells the window whether the properties count as shown; the
        // panel is not moved here.
        headless(w->propertiesButton()).setState(c.propertiesShown ? 1 : 0);
        // A new window shows the asset bin, so one toggle hides it.
        if (!c.assetBinShown)
            w->showHideAssetBin();
        EXPECT_EQ(w->shouldHidePanelsForCanvasResizing(), c.hide)
            << c.windowWidth << ' ' << c.propertiesShown;
    }
}

TEST_F(PanelsTest, ShieldsCoverEverythingButThePreviewUntilResizingEnds) {
    auto w = window();
    // Measured from the top of the window: what remains above the timeline, the status bar and the
    // toolbar.
    double const toolBarTop = H - MainEditorWindow::timelineHeight() - MainEditorWindow::StatusBarHeight -
                              MainEditorWindow::ToolBarHeight;
    // With true there is one shield, from the toolbar down to the window's bottom edge over the
    // full width. With false the asset bin and the properties panel get one each, after it in the
    // list.
    w->disableAllButPreview(true);
    ASSERT_EQ(w->disabledShields().size(), 1u);
    EXPECT_EQ(w->disabledShields()[0]->geometry(), Rect(0, toolBarTop, W, H - toolBarTop));
    w->enableAllButPreview();
    EXPECT_TRUE(w->disabledShields().empty());

    w->disableAllButPreview(false);
    // A copy of the list, because the window empties its own when the shields go and the three
    // pointers are still needed below.
    auto const shields = w->disabledShields();
    ASSERT_EQ(shields.size(), 3u);
    EXPECT_EQ(shields[1]->geometry(), Rect(0, 0, MainEditorWindow::AssetBinWidth, toolBarTop));
    EXPECT_EQ(shields[2]->geometry(), w->propertiesWidget()->geometry());
    for (auto* shield : shields)
        EXPECT_EQ(shield->parent(), w.get());
    // The shields are destroyed, not merely hidden, and the loop below asks that of each one.
    w->enableAllButPreview();
    for (auto* shield : shields)
        EXPECT_FALSE(VtEditor::Widget::isLiveWidget(shield));
}

TEST_F(PanelsTest, ThePropertiesPanelSlidesInAndThePreviewMakesRoom) {
    auto w = window();
    // The preview's left edge stays where it is; only its width gives way to the panel.
    double const previewX = w->previewWidget()->geometry().x();
    w->showHidePropertiesPanel();
    EXPECT_TRUE(w->isPropertiesPanelVisible());
    EXPECT_EQ(w->propertiesWidget()->geometry().x(), W - MainEditorWindow::PropertiesPanelWidth);
    EXPECT_EQ(w->previewWidget()->geometry().width(), W - MainEditorWindow::PropertiesPanelWidth - previewX);

    w->showHidePropertiesPanel();
    EXPECT_FALSE(w->isPropertiesPanelVisible());
    // Hidden, the panel stands just beyond the window's right edge, at x = 1280, and the preview
    // gets the full width back.
    EXPECT_EQ(w->propertiesWidget()->geometry().x(), W);
    EXPECT_EQ(w->previewWidget()->geometry().width(), W - previewX);

    // A null action still opens the panel.
    w->showPropertiesForAction(nullptr);
    EXPECT_TRUE(w->isPropertiesPanelVisible());
}

TEST_F(PanelsTest, AResizePlacesThePropertiesPanelBesideTheWindowsEdge) {
    auto w = window();
    auto* top = w->topContainer();
    // The size is unchanged; the event is sent only to run the layout.
    w->resizeEvent(top, top->size());
    // The button is off, so the panel is placed outside the window, yet with its full width and
    // the height above the toolbar. With the button on, the same event places it inside, its right
    // edge on the window's.
    EXPECT_EQ(w->propertiesWidget()->geometry(),
              Rect(W, 0, MainEditorWindow::PropertiesPanelWidth,
                   top->geometry().height() - MainEditorWindow::ToolBarHeight));
    headless(w->propertiesButton()).setState(1);
    w->resizeEvent(top, top->size());
    EXPECT_EQ(w->propertiesWidget()->geometry().x(), W - MainEditorWindow::PropertiesPanelWidth);
}

TEST_F(PanelsTest, CaptionsSwitchAsOneUndoStepAndPlaybackStops) {
    auto w = window();
    // Read first, so the test holds whether captions start on or off.
    bool const enabled = w->captionsEnabled();
    auto const before = p.snapshot();
    w->toggleCaptions();
    EXPECT_EQ(w->captionsEnabled(), !enabled);
    // The window's answer and the timeline's own attribute have to change together.
    EXPECT_EQ(p.zu->timeline()->captionAttributes()->enabledAttr()->value(), !enabled);
    p.expectOneUndoStep(before);

    w->playState()->setIsPlaying(true);
    w->stopPlayback();
    EXPECT_FALSE(w->playState()->isPlaying());
}

TEST_F(PanelsTest, ThePlayButtonsTopCentreIsWhereTheCaptionEditorStands) {
    auto w = window();
    auto* play = w->playButton();
    // Half the button's width and its top edge, in global coordinates: for a button 40 wide that
    // is the point (20, 0) of the button, mapped.
    EXPECT_EQ(w->locationOfPlayButton(), play->mapToGlobal(Point(play->width() * 0.5, 0)));
}

TEST_F(PanelsTest, ViewDataSavesAndRestoresTheView) {
    auto w = window();
    setPlayhead(*w, 75);
    w->setPreviewScale(0.5);
    // The rail has to be at rest before the view is read, for its slide moves the divider that is
    // saved.
    w->openTOC();
    finishAnimations();
    auto const saved = w->editorViewData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playheadTime(), 75);
    EXPECT_DOUBLE_EQ(saved->previewScaleValue(), 0.5);
    EXPECT_TRUE(saved->isTOCOpen());
    EXPECT_FALSE(saved->isCaptionEditorOpen());
    EXPECT_EQ(saved->splitterValue(), w->splitter()->dividerPosition(0));
    EXPECT_DOUBLE_EQ(saved->zoomValue(), w->calculatedZoomValue());
    // Later calls return the same object, not a new one.
    EXPECT_EQ(w->editorViewData(), saved) << "made once";

    // Another window opens with the caption editor open and the divider at 300.
    p.placeOnUnified(ClipKind::Video, 0, 0, 90);
    auto other = window();
    // Filled in by hand rather than saved from the first window, so that each value differs from
    // what that window had.
    auto data = std::make_shared<VtEditor::EditorViewData>();
    data->setSplitterValue(300);
    data->setIsCaptionEditorOpen(true);
    data->setIsPropertiesOpen(true);
    data->setPlayheadTime(40);
    data->setPreviewScaleValue(2.0);
    // No animation is stepped after this: the restored panels and the divider must be in place at
    // once.
    other->setEditorViewData(data);
    // The stored 300 is not used as it stands: with the caption editor open, its height is added
    // to it.
    EXPECT_EQ(other->splitter()->dividerPosition(0),
              300 + other->timelineController()->captionEditorHeight());
    EXPECT_TRUE(other->isCaptionEditorOpen());
    EXPECT_FALSE(other->isTOCOpen());
    EXPECT_TRUE(other->isPropertiesPanelVisible());
    EXPECT_EQ(other->playheadTime(), 40);
    EXPECT_DOUBLE_EQ(other->previewScale()->value, 2.0);
    // The window keeps the object it was given and hands that same one out, so its holder and the
    // window share it.
    EXPECT_EQ(other->editorViewData(), data);
}

TEST_F(PanelsTest, CanvasResizingModeShieldsTheWindowWhileItLasts) {
    auto w = window();
    // The same command enters and leaves the mode, so the tests call it in pairs.
    w->toggleCanvasMode();
    ASSERT_TRUE(w->canvasMode());
    // Room enough beside the panels: they stay, and the toolbar, the timeline and both panels are shielded.
    EXPECT_EQ(w->disabledShields().size(), 3u);
    EXPECT_TRUE(w->isAssetBinVisible());
    w->toggleCanvasMode();
    EXPECT_TRUE(w->disabledShields().empty());

    // A narrow window hides the panels and shields only the toolbar and the timeline.
    auto narrow = window(600);
    narrow->toggleCanvasMode();
    EXPECT_FALSE(narrow->isAssetBinVisible());
    EXPECT_EQ(narrow->disabledShields().size(), 1u);
    // Leaving the mode undoes its own changes: the shield goes and the bin it hid is shown again.
    narrow->toggleCanvasMode();
    EXPECT_TRUE(narrow->disabledShields().empty());
    EXPECT_TRUE(narrow->isAssetBinVisible()) << "the asset bin comes back";
}

namespace {

// The menus that add markers and switch captions: the playhead handle's and a clip's, as the
// window's timeline builds them.
class MarkerAndCaptionMenusTest : public PanelsTest {
protected:
    // The rail is open and at rest from the start, so adding a marker sets off no slide in these
    // tests.
    MarkerAndCaptionMenusTest() : w(window()) {
        w->openTOC();
        finishAnimations();
    }

    // Found through the window's controllers on each call, so no test holds on to a widget while
    // the timeline changes.
    VtEditorTest::HeadlessWidget& handle() const {
        return dynamic_cast<VtEditorTest::HeadlessWidget&>(
            *w->timelineController()->playheadController()->playheadWidget());
    }
    // The clip must already be on the timeline, since its widget is used without a check.
    VtEditorTest::HeadlessWidget& clipWidget(std::shared_ptr<VtMediaLib::Media> const& clip) const {
        return dynamic_cast<VtEditorTest::HeadlessWidget&>(
            *w->timelineController()->mediaController()->mediaWidgetForMedia(clip));
    }
    // A missing item throws instead of counting as disabled; otherwise a wrong title would pass
    // wherever false is expected.
    static bool enabled(VtEditorTest::HeadlessWidget& widget, std::string const& title) {
        VtEditorTest::HeadlessMenuItem* item = widget.menuItemWithTitle(title);
        if (!item)
            throw std::logic_error("no menu item " + title);
        return item->isEnabled();
    }
    // Each caption is a key frame, so 0 means the clip has none. The clip has to be a
    // CaptionableMedia.
    static int captionCount(std::shared_ptr<VtMediaLib::Media> const& clip) {
        return std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(
                   std::shared_ptr<VtMediaLib::Media const>(clip))
            ->captions()
            ->numKeyFrames();
    }

    // As a member of the derived class it is destroyed before the project and the factory in the
    // base, both of which it uses.
    HeadlessMainEditorWindow::Owned w;
};

} // namespace

TEST_F(MarkerAndCaptionMenusTest, ThePlayheadsMarkerItemsAreEnabledAsTheTimelineAndSelectionAllow) {
    auto const first = p.placeOnUnified(ClipKind::Video, 0, 100, 60);
    auto const second = p.placeOnUnified(ClipKind::Video, 1, 100, 60);
    p.addMarker(40, "Intro");
    struct Case {
        char const* name;
        long long playhead;
        std::vector<std::shared_ptr<VtMediaLib::Media>> selected;
        bool toTimeline;
        bool toMedia;
    };
    // Both clips cover 100 to 160. The timeline item is off only at 40, where the marker stands.
    // The media item is on only where exactly one selected clip lies under the playhead: at 120
    // with the first selected, but not with both, and not at 160, already past the end.
    std::vector<Case> const cases = {
        {"over no clip", 20, {}, true, false},
        {"on the timeline's marker", 40, {}, false, false},
        {"over a clip not selected", 120, {}, true, false},
        {"over the one selected clip", 120, {first}, true, true},
        {"over two selected clips", 120, {first, second}, true, false},
        {"at the selected clip's end", 160, {first}, true, false},
    };
    for (Case const& c : cases) {
        // All cases share one window, so the selection of the case before must go first.
        w->selection()->deselectAll();
        for (auto const& clip : c.selected)
            w->selection()->selectMedia(clip);
        setPlayhead(*w, c.playhead);
        EXPECT_EQ(enabled(handle(), "Add Marker To Timeline"), c.toTimeline) << c.name;
        EXPECT_EQ(enabled(handle(), "Add Marker To Media"), c.toMedia) << c.name;
    }
}

TEST_F(MarkerAndCaptionMenusTest, ThePlayheadsItemsAddAMarkerToTheTimelineOrTheSelectedClipInOneStep) {
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 100, 60);
    setPlayhead(*w, 30);
    auto before = p.snapshot();
    ASSERT_TRUE(handle().chooseMenuItem("Add Marker To Timeline"));
    EXPECT_EQ(p.markerTicks(), std::vector<long long>{30});
    EXPECT_EQ(w->titlePrompts.back().owner, p.zu->timeline());
    p.expectReplays(before);
    // The playhead has not moved, and its place is now taken.
    EXPECT_FALSE(enabled(handle(), "Add Marker To Timeline")) << "one marker a place";

    w->selection()->selectMedia(clip);
    // Inside the clip and away from the timeline's marker at 30, so the media item is enabled.
    setPlayhead(*w, 130);
    // A new starting point, so that the second marker is checked by itself.
    before = p.snapshot();
    ASSERT_TRUE(handle().chooseMenuItem("Add Marker To Media"));
    ASSERT_EQ(clipMarkers(clip)->numKeyFrames(), 1);
    EXPECT_EQ(w->titlePrompts.back().owner, std::shared_ptr<VtMediaLib::Parametric const>(clip));
    EXPECT_EQ(p.markerTicks(), std::vector<long long>{30}) << "the timeline keeps its own";
    p.expectReplays(before);
}

TEST_F(MarkerAndCaptionMenusTest, AClipsMarkerItemIsEnabledWhileThePlayheadLiesInTheClipAndAddsOneStep) {
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 100, 60);
    // Its range, 300 to 360, is never under the playhead here; it shows that the marker goes to
    // the clip whose menu was used.
    auto const other = p.placeOnUnified(ClipKind::Video, 1, 300, 60);
    w->selection()->selectMedia(clip);
    std::string const item = "Add Marker at Playhead";
    struct Case {
        long long playhead;
        bool enabled;
    };
    // The ticks on either side of both ends: the start, 100, belongs to the clip and the end, 160,
    // does not.
    for (Case const c : {Case{99, false}, Case{100, true}, Case{159, true}, Case{160, false}}) {
        setPlayhead(*w, c.playhead);
        EXPECT_EQ(enabled(clipWidget(clip), item), c.enabled) << "playhead at " << c.playhead;
    }
    // The loop left the playhead at 160, where the item is disabled.
    setPlayhead(*w, 120);
    auto const before = p.snapshot();
    ASSERT_TRUE(clipWidget(clip).chooseMenuItem(item));
    EXPECT_EQ(clipMarkers(clip)->numKeyFrames(), 1);
    EXPECT_EQ(clipMarkers(other)->numKeyFrames(), 0);
    // The clip's marker is not also entered on the timeline.
    EXPECT_TRUE(p.markerTicks().empty());
    p.expectReplays(before);
    EXPECT_FALSE(enabled(clipWidget(clip), item)) << "the clip has a marker here now";
}

TEST_F(MarkerAndCaptionMenusTest, AClipsCaptionsItemAddsThemToTheSelectionOpensTheEditorAndRemovesThem) {
    auto const clip = p.placeOnUnified(ClipKind::Audio, 0, 100, 60);
    auto const other = p.placeOnUnified(ClipKind::Audio, 1, 100, 60);
    w->selection()->selectMedia(clip);
    // Both clips are selected, though the menu is opened on the first alone.
    w->selection()->selectMedia(other);
    ASSERT_EQ(captionCount(clip), 0);

    auto before = p.snapshot();
    ASSERT_TRUE(clipWidget(clip).chooseMenuItem("Add Captions"));
    EXPECT_GT(captionCount(clip), 0);
    EXPECT_GT(captionCount(other), 0) << "the whole selection gets captions";
    // The fixture left the rail open, so it slides shut before the editor can open; both slides
    // are stepped here.
    finishAnimations();
    EXPECT_TRUE(w->isCaptionEditorOpen()) << "the editor opens on the blank captions";
    p.expectReplays(before);
    // The clip's menu now offers the opposite command, and after the removal it goes back.
    EXPECT_NE(clipWidget(clip).menuItemWithTitle("Remove Captions"), nullptr);

    // Taken anew, so that removing the captions from both clips is checked apart from adding them.
    before = p.snapshot();
    ASSERT_TRUE(clipWidget(clip).chooseMenuItem("Remove Captions"));
    EXPECT_EQ(captionCount(clip), 0);
    EXPECT_EQ(captionCount(other), 0);
    p.expectReplays(before);
    EXPECT_NE(clipWidget(clip).menuItemWithTitle("Add Captions"), nullptr);
}

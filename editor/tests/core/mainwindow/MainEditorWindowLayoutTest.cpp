// The window's layout and toolbar, on a 1280 by 800 headless window over a real project.
#include "actionlib/ZuProject.h"
#include "editor/core/project/SharedProjectViewState.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/PropertiesWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessMainEditorWindow.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/HeadlessWindowControls.h"

#include <gtest/gtest.h>

using VtEditor::MainEditorWindow;
using VtEditor::Rect;
using VtEditor::SharedProjectViewState;
using VtEditor::Size;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessImageButtonWidget;
using VtEditorTest::HeadlessMainEditorWindow;

namespace {

// Builds a real project and a headless main window over it, then compares widget geometry, control
// settings and shared values with fixed numbers. The fixture configures the window before the test
// body runs, so the tests start from the same 1280 by 800 layout with the asset bin open. Tests
// act through the window's methods, its observable values or the headless controls, and read the
// result from the widgets. Many numbers hang together: the heights of the timeline area, status
// bar and toolbar give the container heights, and the preview's x and width give the transport
// positions.
constexpr double W = 1280;
constexpr double H = 800;

class MainEditorWindowLayoutTest : public ::testing::Test {
protected:
    // The window can be created in the initializer list because the factory and the project are
    // declared before it and so already exist. The mixer is added ahead of configure, so the
    // window is built over a project that has a mixer but no clips.
    MainEditorWindowLayoutTest()
        : window(HeadlessMainEditorWindow::create(&services.factory(), Rect(0, 0, W, H))) {
        p.addUnifiedMixer(2);
        window->configure(p.zu);
    }

    // The cast is to a reference, so a button of another type throws std::bad_cast and fails the
    // test at once instead of giving a null pointer to check.
    static HeadlessImageButtonWidget& headless(VtEditor::ImageButtonWidget* button) {
        return dynamic_cast<HeadlessImageButtonWidget&>(*button);
    }
    VtEditorTest::HeadlessPopUpButtonWidget& popUp() {
        return dynamic_cast<VtEditorTest::HeadlessPopUpButtonWidget&>(*window->previewScalePopUp());
    }
    // The positions come in the order of transportButtons and are not sorted, so comparing them
    // with a list checks the left-to-right order as well as the places.
    std::vector<double> transportXs() const {
        std::vector<double> xs;
        for (auto* button : window->transportButtons())
            xs.push_back(button->geometry().x());
        return xs;
    }
    // Width and height go in as two commands through the project, width first. A side that keeps
    // its value still gets a command: going from 1280 x 720 to 1920 x 720 also sets the height
    // from 720 to 720.
    static void setCanvas(EditorProject& project, float width, float height) {
        auto const timeline = project.zu->timeline();
        project.zu->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), width));
        project.zu->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), height));
    }

    // Declaration order matters here. Members are destroyed in reverse, so the window goes first,
    // while the project it watches and the factory it was created with still exist.
    VtEditorTest::InstalledWindowFactory services;
    EditorProject p;
    HeadlessMainEditorWindow::Owned window;
};

// Names are gathered from index 0 upwards, so a comparison with a list checks the number of
// decorations and their order too. A decoration that is not a headless one throws from the cast.
std::vector<std::string> decorationsOf(VtEditor::DecoratedWidget* widget) {
    auto& decorated = dynamic_cast<VtEditorTest::HeadlessDecoratedWidget&>(*widget);
    std::vector<std::string> names;
    for (int i = 0; i < decorated.numberOfDecorations(); ++i)
        names.push_back(
            dynamic_cast<VtEditorTest::HeadlessDecoration&>(*decorated.decoration(i)).description);
    return names;
}

} // namespace

TEST_F(MainEditorWindowLayoutTest, TheTimelineAreaIsFourAndAHalfDefaultTracks) {
    // Other expectations in these tests are built on this height, so a change here moves them too:
    // 800 - 243 - 32 leaves 525 for the top container, and the first resize puts the divider at
    // 900 - 243 - 32 = 625.
    EXPECT_EQ(243, MainEditorWindow::timelineHeight());
}

TEST_F(MainEditorWindowLayoutTest, ConfigureBuildsTheWidgetTreeAtItsPlaces) {
    // Geometry is relative to the parent, not to the window. The status bar's y of 243 lies in a
    // bottom container that starts at 525, which puts it at 768 in the window, and 768 + 32 = 800.
    // The properties panel starts at x = W, just past the right edge, so it is out of view until
    // it is opened.
    struct Expected {
        char const* name;
        VtEditor::Widget* widget;
        VtEditor::Widget* parent;
        Rect geometry;
        Size minimum;
    };
    // The window's height less the timeline area (243) and the status bar under it (32) is the top
    // container's; less the toolbar (48) the preview's and the asset bin's.
    Expected const table[] = {
        {"splitter", window->splitter(), window.get(), Rect(0, 0, W, H), Size(0, 0)},
        {"top container", window->topContainer(), window->splitter(), Rect(0, 0, W, 525), Size(0, 360)},
        {"asset bin", window->assetBin(), window->topContainer(), Rect(0, 0, 328, 477), Size(0, 0)},
        {"preview", window->previewWidget(), window->topContainer(), Rect(328, 0, 952, 477), Size(0, 0)},
        {"toolbar", window->toolBar(), window->topContainer(), Rect(0, 477, W, 48), Size(200, 48)},
        {"properties", window->propertiesWidget(), window.get(), Rect(W, 0, 307, 477), Size(0, 0)},
        {"bottom container", window->bottomContainer(), window->splitter(), Rect(0, 525, W, 275),
         Size(0, 160)},
        {"timeline", window->timelineWidget(), window->bottomContainer(), Rect(0, 0, W, 243), Size(0, 0)},
        {"status bar", window->statusBar(), window->bottomContainer(), Rect(0, 243, W, 32), Size(80, 32)},
        {"zoom slider", window->zoomSlider(), window->statusBar(), Rect(62, 6, 200, 19), Size(0, 0)},
        {"zoom button", window->zoomButton(), window->statusBar(), Rect(12, 5, 30, 30), Size(0, 0)},
    };
    for (Expected const& e : table) {
        SCOPED_TRACE(e.name);
        // This must be an ASSERT: the lines below dereference the widget, so a null one has to end
        // the test here. The trace above names the row that failed.
        ASSERT_NE(nullptr, e.widget);
        EXPECT_EQ(e.parent, e.widget->parent());
        EXPECT_EQ(e.geometry, e.widget->geometry());
        EXPECT_EQ(e.minimum, e.widget->minimumSize());
    }
}

TEST_F(MainEditorWindowLayoutTest, TheBarsAreDecoratedAndTheStatusBarHoldsTheZoomControls) {
    // The status bar's two decorations are compared in order, so swapping the gradient and the
    // frame would fail as well.
    EXPECT_EQ(std::vector<std::string>({"image MiddleBar"}), decorationsOf(window->toolBar()));
    EXPECT_EQ(std::vector<std::string>({"gradient", "frame"}), decorationsOf(window->statusBar()));
    // The starting value is the middle of the slider's range of 0 to 50, the same range to which
    // the zoom value itself is held.
    EXPECT_EQ(25, window->zoomSlider()->value());
    EXPECT_EQ(0, window->zoomSlider()->minimumValue());
    EXPECT_EQ(50, window->zoomSlider()->maximumValue());
    EXPECT_EQ("Drag to adjust timeline zoom level",
              dynamic_cast<VtEditorTest::HeadlessSliderWidget&>(*window->zoomSlider()).toolTip());
    auto& zoom = headless(window->zoomButton());
    EXPECT_EQ("ZoomBigNormal", zoom.imageName());
    EXPECT_EQ("ZoomBigDown", zoom.alternateImageName());
    EXPECT_EQ("Scale timeline to maximum zoom level.", zoom.toolTip());
    // The cast turns the concrete controller pointer into the interface type the timeline widget
    // returns, so that both sides of the comparison have one type and refer to the same base
    // object.
    EXPECT_EQ(static_cast<VtEditor::TimelineControllerInterface*>(window->timelineController()),
              window->timelineWidget()->timelineController());
}

TEST_F(MainEditorWindowLayoutTest, TheTimelineZoomStartsAt25AndIsHeldTo50) {
    auto const zoom = window->timelineZoom();
    EXPECT_EQ(25, zoom->value);
    // setValue both limits the number and passes it on: 80 is stored as 50, and the slider then
    // shows 50 without being touched by the test.
    zoom->setValue(80);
    EXPECT_EQ(50, zoom->value);
    EXPECT_EQ(50, window->zoomSlider()->value()) << "the slider follows the zoom value";
}

TEST_F(MainEditorWindowLayoutTest, TheToolbarButtonsCarryTheirImagesTipsAndTitles) {
    // The texts are plain character pointers but are compared with std::string results, so the
    // comparison is by content. An empty string in a row means the button must report an empty
    // text there, as the recording button does for its alternate image and title.
    struct Expected {
        char const* name;
        VtEditor::ImageButtonWidget* button;
        char const* image;
        char const* alternate;
        bool toggle;
        int state;
        char const* toolTip;
        char const* title;
    };
    // The media toggle is the one button that starts in state 1, since the asset bin is open after
    // configure. The crop and properties toggles start at 0.
    Expected const table[] = {
        {"media", window->mediaButton(), "MediaButtonOff", "MediaButtonOn", true, 1, "Hide/Show assets",
         "Hide/Show assets"},
        // At rest the recording button opens the recorder window, and says so.
        {"recording", window->recordingButton(), "RecordingButton", "", false, 0, "Open recorder window", ""},
        // The play button's tip follows the play state from the first zoom change on.
        {"play", window->playButton(), "Play", "Play_Down", false, 0, "Play", "Play"},
        {"beginning", window->rewindButton(), "RW", "RW_Down", false, 0, "Jump to beginning of timeline",
         "Beginning"},
        {"end", window->fastForwardButton(), "FF", "FF_Down", false, 0, "Jump to end of timeline", "End"},
        {"previous frame", window->prevFrameButton(), "FrameBackward", "FrameBackward_Down", false, 0,
         "Previous frame", "Back"},
        {"next frame", window->nextFrameButton(), "FrameForward", "FrameForward_Down", false, 0, "Next frame",
         "Forward"},
        {"crop", window->cropButton(), "CropOff", "CropOn", true, 0, "Enable cropping on the canvas",
         "Cropping"},
        {"properties", window->propertiesButton(), "PropertiesOff", "PropertiesOn", true, 0,
         "Hide/Show properties", "Hide/Show properties"},
    };
    for (Expected const& e : table) {
        SCOPED_TRACE(e.name);
        auto& button = headless(e.button);
        EXPECT_EQ(window->toolBar(), button.parent());
        EXPECT_EQ(e.image, button.imageName());
        EXPECT_EQ(e.alternate, button.alternateImageName());
        EXPECT_EQ(e.toggle, button.isToggle());
        EXPECT_EQ(e.state, button.state());
        EXPECT_EQ(e.toolTip, button.toolTip());
        EXPECT_EQ(e.title, button.accessibilityTitle());
    }
    // The order of this list is part of the contract, because the window lays the buttons out from
    // left to right in it: previous frame at 679, next frame at 709, play at 739, then beginning
    // and end.
    std::vector<VtEditor::ButtonWidget*> const transport = {
        window->prevFrameButton(), window->nextFrameButton(), window->playButton(), window->rewindButton(),
        window->fastForwardButton()};
    EXPECT_EQ(transport, window->transportButtons());
}

TEST_F(MainEditorWindowLayoutTest, TheTransportIsCentredUnderThePreviewFiftyPointsLeft) {
    // Five 30-point buttons (150) under the preview at 328, 952 wide:
    // 328 - 50 + (952 - 150) / 2 = 679, then one after the other.
    EXPECT_EQ(std::vector<double>({679, 709, 739, 769, 799}), transportXs());
    // A 30-point button in the 48-point toolbar leaves (48 - 30) / 2 = 9 points above it.
    for (auto* button : window->transportButtons())
        EXPECT_EQ(9, button->geometry().y());

    // An odd width leaves half a point, which is dropped: 0 - 50 + (951 - 150) / 2 = 350.5.
    window->resizePreviewWidget(Rect(0, 0, 951, 509));
    // The preview takes the rectangle exactly as given. The transport is then placed from its x
    // and width; the height of 509 plays no part in the sum.
    EXPECT_EQ(Rect(0, 0, 951, 509), window->previewWidget()->geometry());
    EXPECT_EQ(std::vector<double>({350, 380, 410, 440, 470}), transportXs());
}

TEST_F(MainEditorWindowLayoutTest, TheModeButtonsStandAtTheRightEdge) {
    // Properties 20 from the edge, crop 20 left of it, the scale pop-up (70 wide) 20 further, a point lower.
    EXPECT_EQ(Rect(1230, 10, 30, 30), window->propertiesButton()->geometry());
    // Counting back from the right edge: 1280 - 20 - 30 = 1230 for properties, 1230 - 20 - 30 =
    // 1180 for crop and 1180 - 20 - 70 = 1090 for the pop-up. Widening one control would shift
    // those to its left.
    EXPECT_EQ(Rect(1180, 10, 30, 30), window->cropButton()->geometry());
    EXPECT_EQ(Rect(1090, 11, 70, 20), window->previewScalePopUp()->geometry());
}

TEST_F(MainEditorWindowLayoutTest, TheScalePopUpOffersTheScalesAndShowsTheChosenOne) {
    // The list is compared whole, so the order of the items counts, and the dash is expected as an
    // entry of its own between the scales and the canvas item.
    std::vector<std::string> const items = {"300%", "200%", "100%", "75%",
                                            "50%",  "25%",  "-",    "Adjust Canvas ..."};
    EXPECT_EQ(items, popUp().itemTitles);
    EXPECT_EQ("100%", popUp().selectedTitle);
    EXPECT_EQ("Set canvas preview scale", popUp().toolTip());

    struct Case {
        char const* item;
        double scale;
    };
    // The pop-up starts at 100%, so 75% comes first; that makes the later choice of 100% a real
    // change and not a repeat of the initial state.
    for (Case const c : {Case{"75%", 0.75}, Case{"100%", 1.0}, Case{"300%", 3.0}, Case{"25%", 0.25}}) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(popUp().chooseItem(c.item));
        // Exact comparison of doubles works because 0.75, 1, 3 and 0.25 can all be represented
        // exactly in binary. A scale such as 0.1 might need a tolerance.
        EXPECT_EQ(c.scale, window->previewScale()->value);
        EXPECT_EQ(c.item, popUp().title);
    }
}

TEST_F(MainEditorWindowLayoutTest, AScaleShowsAsWholePercentRoundedToNearest) {
    struct Case {
        double scale;
        char const* title;
    };
    // Traced: 0.333 gives 33.3 and shows 33%, 0.666 gives 66.6 and shows 67%, and 1.995 gives
    // about 199.5 and shows 200%. Cutting off the fraction would give 66% and 199%.
    for (Case const c : {Case{0.75, "75%"}, Case{1.0, "100%"}, Case{0.333, "33%"}, Case{0.666, "67%"},
                         Case{1.995, "200%"}}) {
        // The scale is set directly here, not chosen from the list, so the title can be one that
        // no item carries, such as 33%.
        window->setPreviewScale(c.scale);
        EXPECT_EQ(c.title, popUp().title) << c.scale;
    }
}

TEST_F(MainEditorWindowLayoutTest, TheAssetBinSlidesOutAndBackWithThePreviewBesideIt) {
    // The rest of the test relies on the bin being open at the start, because showHideAssetBin is
    // a toggle and would otherwise run the steps the other way round.
    ASSERT_TRUE(window->isAssetBinVisible());
    window->showHideAssetBin();
    EXPECT_FALSE(window->isAssetBinVisible());
    EXPECT_EQ(0, headless(window->mediaButton()).state());
    // The bin keeps its size and moves left by its own width, 0 - 328 = -328, which puts it wholly
    // outside its container.
    EXPECT_EQ(Rect(-328, 0, 328, 477), window->assetBin()->geometry());
    // The bin's room goes to the preview, whose right edge stays at the window's.
    EXPECT_EQ(Rect(0, 0, 1280, 477), window->previewWidget()->geometry());
    EXPECT_EQ(515, window->transportButtons().front()->geometry().x()) << "0 - 50 + (1280 - 150) / 2";

    // The second toggle has to undo each effect of the first: the flag, the media button's state,
    // the bin's place, the preview's rectangle and the transport, back at 328 - 50 + (952 - 150) /
    // 2 = 679.
    window->showHideAssetBin();
    EXPECT_TRUE(window->isAssetBinVisible());
    EXPECT_EQ(1, headless(window->mediaButton()).state());
    EXPECT_EQ(Rect(0, 0, 328, 477), window->assetBin()->geometry());
    EXPECT_EQ(Rect(328, 0, 952, 477), window->previewWidget()->geometry());
    EXPECT_EQ(679, window->transportButtons().front()->geometry().x());
}

TEST_F(MainEditorWindowLayoutTest, SlidingOutForAWidthGivesThePreviewThatWidth) {
    // The caller names the width the preview is to have once the bin is gone. With W it fills the
    // container from x = 0 and keeps its height of 477.
    window->animateOutAssetBinWidget(W);
    EXPECT_EQ(Rect(0, 0, W, 477), window->previewWidget()->geometry());
    window->animateInAssetBinWidgetIfNecessary();
    EXPECT_TRUE(window->isAssetBinVisible());
    EXPECT_EQ(1, headless(window->mediaButton()).state());
    // A second call with the bin already in has to change nothing; if it slid the bin again, x
    // would no longer be 0.
    window->animateInAssetBinWidgetIfNecessary();
    EXPECT_EQ(0, window->assetBin()->geometry().x());
}

TEST_F(MainEditorWindowLayoutTest, TheFirstResizePlacesTheDividerAboveTheTimelineOnce) {
    auto& splitter = dynamic_cast<VtEditorTest::HeadlessSplitterWidget&>(*window->splitter());
    // The window was created and configured at a height of 800, so this is the first resize after
    // configure, and the one that places the divider.
    window->setGeometry(Rect(0, 0, W, 900));
    // The timeline's 243 points and the status bar's 32 under it.
    EXPECT_EQ(900 - 243 - 32, splitter.dividerPosition(0));
    // Placing the divider again would put it at 700 - 243 - 32 = 425. It stays at 625, and the
    // count of placements stays at 1.
    window->setGeometry(Rect(0, 0, W, 700));
    EXPECT_EQ(900 - 243 - 32, splitter.dividerPosition(0)) << "later resizes leave it to the user";
    EXPECT_EQ(1, splitter.placements());
}

TEST_F(MainEditorWindowLayoutTest, TheCropButtonFollowsCropModeWithItsTip) {
    auto& crop = headless(window->cropButton());
    // Changing a value this way takes two steps, storing it in the field and then calling notify.
    // The button is read only after the notification, for turning the mode on and for turning it
    // off.
    window->cropMode()->value = true;
    window->cropMode()->notify();
    EXPECT_EQ(1, crop.state());
    EXPECT_EQ("Disable cropping on the canvas", crop.toolTip());
    window->cropMode()->value = false;
    window->cropMode()->notify();
    EXPECT_EQ(0, crop.state());
    EXPECT_EQ("Enable cropping on the canvas", crop.toolTip());
}

TEST_F(MainEditorWindowLayoutTest, ThePropertiesButtonFollowsThePanelsVisibility) {
    // The button's state and isPropertiesPanelVisible must agree with the one shared value; the
    // panel itself is not opened through the button here.
    window->propertiesPanelVisible()->value = true;
    window->propertiesPanelVisible()->notify();
    EXPECT_EQ(1, headless(window->propertiesButton()).state());
    EXPECT_TRUE(window->isPropertiesPanelVisible());
}

TEST_F(MainEditorWindowLayoutTest, TheCanvasSizeCountsAsChosenOnlyWhenBothSidesChange) {
    struct Case {
        float width;
        float height;
        bool chosen;
    };
    // Each case starts from 1280 x 720. The first changes only the width and the second only the
    // height, so neither counts as chosen; the third changes both and does.
    for (Case const c : {Case{1920, 720, false}, Case{1280, 1080, false}, Case{1920, 1080, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Each case has its own project and window, so that a canvas size or a chosen flag from
        // one case cannot affect the next. The project is declared before the window and therefore
        // outlives it.
        EditorProject fresh;
        fresh.addUnifiedMixer(1);
        // The starting size is set before the window is configured and before canvas mode is
        // entered, so it is the size the later one is measured against.
        setCanvas(fresh, 1280, 720);
        HeadlessMainEditorWindow::Owned other(
            HeadlessMainEditorWindow::create(&services.factory(), Rect(0, 0, W, H)));
        other->configure(fresh.zu);
        other->toggleCanvasMode();
        EXPECT_TRUE(other->canvasMode());
        setCanvas(fresh, c.width, c.height);
        // The answer is read after canvas mode has been left, with the size changed between the
        // two toggles.
        other->toggleCanvasMode();
        EXPECT_FALSE(other->canvasMode());
        EXPECT_EQ(c.chosen, other->canvasSizeChosen());
    }
}

// Choosing the same item twice must work as on and off, so the second choice has to reach the
// window even though the item has not changed.
TEST_F(MainEditorWindowLayoutTest, TheAdjustCanvasItemTogglesCanvasResizing) {
    ASSERT_TRUE(popUp().chooseItem("Adjust Canvas ..."));
    EXPECT_TRUE(window->canvasMode());
    ASSERT_TRUE(popUp().chooseItem("Adjust Canvas ..."));
    EXPECT_FALSE(window->canvasMode());
    EXPECT_FALSE(window->canvasSizeChosen()) << "nothing changed";
}

TEST_F(MainEditorWindowLayoutTest, PressingTheOpenViewsSegmentReturnsToTheMediaView) {
    // The test makes the segmented button itself and hands it over with adoptViewButton. Without
    // that step the window would take it for a stranger and ignore the presses.
    auto* button = VtEditorTest::HeadlessWidgetFactory::instance().createSegmentedButtonWidget(
        Rect(0, 0, 100, 20), window->toolBar());
    window->adoptViewButton(button);
    auto const state = window->projectViewState();
    ASSERT_EQ(SharedProjectViewState::ActionViewName, state->selectedViewName()) << "as configured";

    // Segment 0 stands for the action view and segment 1 for the audio view; the media view is
    // reached by pressing the segment that is already open. Traced: action, press 0, media, press
    // 1, audio, press 1, media, press 0, action.
    window->buttonSelected(button, 0);
    EXPECT_EQ(SharedProjectViewState::MediaViewName, state->selectedViewName());
    window->buttonSelected(button, 1);
    EXPECT_EQ(SharedProjectViewState::AudioViewName, state->selectedViewName());
    EXPECT_EQ(1, button->selectedButtonNumber());
    window->buttonSelected(button, 1);
    EXPECT_EQ(SharedProjectViewState::MediaViewName, state->selectedViewName());
    window->buttonSelected(button, 0);
    EXPECT_EQ(SharedProjectViewState::ActionViewName, state->selectedViewName());
}

TEST_F(MainEditorWindowLayoutTest, AnotherSegmentedButtonIsNotTheViewSwitch) {
    auto* stranger = VtEditorTest::HeadlessWidgetFactory::instance().createSegmentedButtonWidget(
        Rect(0, 0, 100, 20), window->toolBar());
    // This button was never adopted. Segment 1 of the adopted one would switch to the audio view,
    // so a state still at the action view shows that the press was ignored.
    window->buttonSelected(stranger, 1);
    EXPECT_EQ(SharedProjectViewState::ActionViewName, window->projectViewState()->selectedViewName());
}

TEST_F(MainEditorWindowLayoutTest, AZoomBelowTheMaximumIsNotAtTheLimitSoTheZoomButtonHeadsForTheMaximum) {
    auto& slider = dynamic_cast<VtEditorTest::HeadlessSliderWidget&>(*window->zoomSlider());
    // The drag starts at 25, and that is what the slider keeps as its previous value. The click at
    // 30, below the maximum of 50, replaces it with 30.
    slider.drag(30);
    ASSERT_EQ(30, window->timelineZoom()->value) << "the slider drives the zoom";
    ASSERT_EQ(25, slider.previousMouseDownValue());
    // Heading for the maximum, the button first keeps the value to come back to.
    headless(window->zoomButton()).click();
    EXPECT_EQ(30, slider.previousMouseDownValue());
}

TEST_F(MainEditorWindowLayoutTest, AZoomAtTheMaximumIsAtTheLimitSoTheZoomButtonHeadsBack) {
    auto& slider = dynamic_cast<VtEditorTest::HeadlessSliderWidget&>(*window->zoomSlider());
    // The drag keeps 25 and ends at the maximum. If the click stored the current value here as
    // well, 25 would be overwritten by 50 and there would be no earlier zoom to return to.
    slider.drag(50);
    ASSERT_EQ(50, window->timelineZoom()->value);
    // Heading back, the button leaves the value it returns to as it was.
    headless(window->zoomButton()).click();
    EXPECT_EQ(25, slider.previousMouseDownValue());
}

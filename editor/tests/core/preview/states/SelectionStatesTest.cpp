// The canvas's resting states on a real project and a real renderer: what a press starts (a move, a
// border handle's stretch, scale or crop by the modifier keys, a rubber band), the selection rules of
// plain, Shift and Command clicks, arrow-key nudges as one undo step, Tab cycling and Space panning.
#include "core/preview/states/CanvasScene.h"
#include "core/preview/states/RecordingHooks.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/states/NoSelectionState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "medialib/timeline/Timeline.h"
#include "support/CalloutShapes.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using VtEditorTest::TestKey;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;

namespace {

// Puts each test on a fresh CanvasScene, since the test library builds a new fixture object per
// test, so selection, settings and clips never carry over. Tests place clips, select them, install
// a state and then send presses, drags and keys. The canvas centre is (320, 240) in the window and
// y grows upward, so a clip placed at x = -100 has its anchor at (220, 240).
class SelectionStates : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, and the test body is not run either, so no test
        // touches a scene that is not ready.
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        // The same time 10 is used by handleOf and by the track lookup below; changing it here
        // alone would make them look at another moment than the canvas shows.
        scene.setTime(10);
    }

    std::shared_ptr<VtMediaLib::Media> clipAt(ClipKind kind, int track, double x, double y) {
        return scene.clipAt(kind, track, x, y);
    }
    std::shared_ptr<VtMediaLib::Media> movieAt(int track, double x, double y) {
        return scene.movieAt(track, x, y);
    }

    // The clip's border handle in the window.
    Point handleOf(std::shared_ptr<VtMediaLib::Media> const& clip, int placement) {
        // The handle is worked out from the clip's geometry at the moment of the call, so ask
        // again after a clip has moved. The placement is one of PreviewUtil's constants such as
        // TopRight.
        return PreviewUtil::getControlPoint(std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip),
                                            10, scene.info->timeline(), scene.info->viewport(), 1, 0, 0,
                                            placement);
    }

    // Select a clip before calling this: SelectedState::create throws when the selection is empty.
    void startSelected(long modifiers = 0) { scene.use(SelectedState::create(scene.info, modifiers)); }

    VtEditorTest::CanvasScene scene;
};

TEST_F(SelectionStates, WithNothingSelectedAPressOnAClipSelectsAndMovesIt) {
    auto const movie = movieAt(0, 0, 0);
    scene.use(NoSelectionState::create(scene.info));
    scene.press(320, 240);
    // The press alone already selects the clip and enters the move; no drag is needed first.
    EXPECT_EQ("TranslateState", scene.stateName());
    EXPECT_TRUE(scene.project.selection->isMediaSelected(movie));
    scene.release(320, 240);
    EXPECT_EQ("SelectedState", scene.stateName());
}

TEST_F(SelectionStates, APressOnEmptyCanvasStartsARubberBand) {
    movieAt(0, 0, 0);
    scene.use(NoSelectionState::create(scene.info));
    // The movie covers (288..352, 216..264), so (20, 20) is well clear of it and of its handles.
    scene.press(20, 20);
    EXPECT_EQ("MultiSelectState", scene.stateName());
    EXPECT_EQ(0, scene.project.selection->numSelectedObjects());
}

TEST_F(SelectionStates, ASelectedStateNeedsASelection) {
    try {
        // Control must leave through the exception here; if create returns, the next line reports
        // the failure.
        SelectedState::create(scene.info, 0);
        ADD_FAILURE() << "no error";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ("creating selection state without selected objects", error.what());
    }
}

// Crop when crop mode and Option differ, else scale with Control, else stretch.
TEST_F(SelectionStates, TheBorderOperationFollowsCropModeAndTheModifiers) {
    scene.project.selection->selectMedia(movieAt(0, 0, 0));
    struct Case {
        bool crop;
        long modifiers;
        char const* name;
    };
    // With crop mode on and Option held the two agree, so there is no crop and Control decides:
    // scale with it, stretch without. With crop mode off and Option held they differ, so it crops
    // and Control is not consulted. The last case shows that Shift and Command play no part.
    for (Case const c : {Case{false, 0, "SelectedState"}, Case{false, ControlModifier, "ScaleSelectedState"},
                         Case{false, OptionModifier, "CropSelectedState"},
                         Case{false, OptionModifier | ControlModifier, "CropSelectedState"},
                         Case{true, 0, "CropSelectedState"}, Case{true, OptionModifier, "SelectedState"},
                         Case{true, OptionModifier | ControlModifier, "ScaleSelectedState"},
                         Case{false, ShiftModifier | CommandModifier, "SelectedState"}}) {
        scene.crop->value = c.crop;
        // The state is owned here and never installed in the scene, so the cases cannot influence
        // each other through a current state.
        std::unique_ptr<SelectedState> const state(SelectedState::create(scene.info, c.modifiers));
        EXPECT_EQ(c.name, state->name()) << c.crop << " " << c.modifiers;
    }
}

TEST_F(SelectionStates, AModifierChangeMakesANewStateOnlyWhenTheOperationChanges) {
    scene.project.selection->selectMedia(movieAt(0, 0, 0));
    scene.crop->value = true;
    startSelected();
    EXPECT_EQ("CropSelectedState", scene.stateName());
    // Kept only to compare identity. Once another state has been installed this pointer must not
    // be followed.
    PreviewControllerState* const first = scene.state.get();
    scene.modifiers(ShiftModifier);
    // A state of the same name would not be enough: it must be the very same object, as Shift
    // leaves the operation at crop.
    EXPECT_EQ(first, scene.state.get());
    scene.modifiers(OptionModifier);
    EXPECT_EQ("SelectedState", scene.stateName());
    scene.modifiers(OptionModifier | ControlModifier);
    EXPECT_EQ("ScaleSelectedState", scene.stateName());
    scene.modifiers(0);
    EXPECT_EQ("CropSelectedState", scene.stateName());
}

// Crop mode on, a movie and a callout selected: the callout's corner stretches (scales with
// Control), the movie's crops.
TEST_F(SelectionStates, ABorderHandleStartsTheOperationOfItsClip) {
    // Records the clip and the handle a press started with, which the state's name alone cannot
    // tell.
    VtEditorTest::RecordingHooks hooks;
    auto const movie = movieAt(0, -150, 0);
    auto const callout = clipAt(ClipKind::Callout, 1, 150, 0);
    scene.project.selection->selectMedia(movie);
    scene.project.selection->selectMedia(callout);
    scene.crop->value = true;
    struct Case {
        std::shared_ptr<VtMediaLib::Media> clip;
        int placement;
        long modifiers;
        char const* started;
    };
    // The last case holds Control over the movie, yet crops: crop mode is on and Option is up, so
    // scaling is not considered. The callout never takes the crop branch, so Control does matter
    // there.
    for (Case const& c : {Case{callout, PreviewUtil::TopRight, 0, "StretchState"},
                          Case{callout, PreviewUtil::BottomLeft, ControlModifier, "ScaleState"},
                          Case{movie, PreviewUtil::TopLeft, 0, "CropState"},
                          Case{movie, PreviewUtil::RightMid, ControlModifier, "CropState"}}) {
        // Made anew for each case with the modifiers of the coming press, so that the resting
        // state and the press agree on the operation.
        startSelected(c.modifiers);
        Point const handle = handleOf(c.clip, c.placement);
        scene.press(handle.x(), handle.y(), c.modifiers);
        EXPECT_EQ(c.started, scene.stateName()) << c.started << " " << c.placement;
        // Asserted rather than expected, because back() on an empty list is undefined.
        ASSERT_FALSE(hooks.calls.empty());
        EXPECT_EQ(c.clip, hooks.calls.back().clip);
        EXPECT_EQ(c.placement, hooks.calls.back().placement);
        scene.release(handle.x(), handle.y());
    }
    // Without crop mode the movie's handle stretches.
    scene.crop->value = false;
    startSelected();
    Point const handle = handleOf(movie, PreviewUtil::BottomMid);
    scene.press(handle.x(), handle.y());
    EXPECT_EQ("StretchState", scene.stateName());
}

// The bottom-left corner of the centred 64 x 48 movie lies at (288, 216); below it is empty canvas.
TEST_F(SelectionStates, AHandleIsHitCloserThanSixPixels) {
    VtEditorTest::RecordingHooks hooks;
    scene.project.selection->selectMedia(movieAt(0, 0, 0));
    struct Case {
        double y;
        char const* state;
    };
    // The limit is exclusive: at y = 210.1 the corner is 5.9 pixels away and is hit, at y = 210 it
    // is exactly 6 away and is missed. Both points lie below the clip, so a miss falls through to
    // empty canvas instead of the clip's body.
    for (Case const c : {Case{216 - 5.9, "StretchState"}, Case{216 - 6.0, "MultiSelectState"}}) {
        // Selecting comes before startSelected in every pass, as the state cannot be made without
        // a selection. In the first pass the clip is already selected.
        scene.project.selection->selectMedia(scene.project.unifiedTrack(0)->mediaAtTime(10).second);
        startSelected();
        scene.press(288, c.y);
        EXPECT_EQ(c.state, scene.stateName()) << c.y;
        scene.release(288, c.y);
    }
}

TEST_F(SelectionStates, TheFirstSelectedClipsHandleWins) {
    VtEditorTest::RecordingHooks hooks;
    scene.project.selection->selectMedia(movieAt(0, 0, 0));
    scene.project.selection->selectMedia(movieAt(1, 3, 0));
    // Which clip comes first is read from the selection's own list, not assumed from the order of
    // the two selectMedia calls.
    auto const first =
        scene.project.selection->selectedPreviewMediaList(&scene.factory, true).front()->media();
    startSelected();
    // The bottom-left corners lie at (288, 216) and (291, 216), so the press is 1.5 pixels from
    // each. With the distances equal, only the order can decide.
    scene.press(289.5, 216);
    ASSERT_EQ(1u, hooks.calls.size());
    EXPECT_EQ(first, hooks.calls.front().clip);
    EXPECT_EQ(PreviewUtil::BottomLeft, hooks.calls.front().placement);
}

TEST_F(SelectionStates, TheAnchorMovesAndTheRotationHandleRotates) {
    VtEditorTest::RecordingHooks hooks;
    auto const movie = movieAt(0, 0, 0);
    scene.project.selection->selectMedia(movie);
    startSelected();
    // This is the centre of the movie, where its anchor lies.
    scene.press(320, 240);
    EXPECT_EQ("TranslateState", scene.stateName());
    scene.release(320, 240);
    // The handle sits 50 pixels right of the anchor, beyond the movie's right edge at 352, so the
    // press cannot be taken for one on the clip's body.
    scene.press(370, 240);
    EXPECT_EQ("RotationState", scene.stateName());
    EXPECT_EQ(movie, hooks.calls.back().clip);
}

// Presses away from the anchors, which start a move whatever the modifiers.
TEST_F(SelectionStates, ClicksOnClipsFollowTheSelectionRules) {
    auto const a = movieAt(0, -100, 0);
    auto const b = movieAt(1, 100, 0);
    auto const selection = scene.project.selection;
    selection->selectMedia(a);
    startSelected();

    // A plain click on the selected clip keeps the state; a drag then moves it by the whole distance
    // from the press, its first step included.
    PreviewControllerState* const resting = scene.state.get();
    // Clip a covers (188..252, 216..264) with its anchor at (220, 240); the press is 10 pixels off
    // it on both axes.
    scene.press(230, 250);
    EXPECT_EQ(resting, scene.state.get());
    EXPECT_TRUE(selection->isMediaSelected(a));
    scene.drag(232, 250);
    EXPECT_EQ("TranslateState", scene.stateName());
    // The pointer has gone from 230 to 232, so x becomes -100 + 2 = -98. At 237 below it is -100 +
    // 7 = -93, counted from the press and not from the last step.
    EXPECT_EQ(MPoint(-98, 0, 0), scene.translationOf(a));
    scene.drag(237, 250);
    scene.release(237, 250);
    EXPECT_EQ(MPoint(-93, 0, 0), scene.translationOf(a));

    // Shift adds the other clip and moves; Command takes one away and stays.
    scene.press(430, 250, ShiftModifier);
    EXPECT_EQ("TranslateState", scene.stateName());
    scene.release(430, 250, ShiftModifier);
    EXPECT_EQ(2, selection->numSelectedObjects());
    // Taken after the release, because the move ended in a new resting state; the Command click
    // must leave this one in place.
    PreviewControllerState* const both = scene.state.get();
    scene.press(430, 250, CommandModifier);
    EXPECT_EQ(both, scene.state.get());
    EXPECT_FALSE(selection->isMediaSelected(b));
    EXPECT_TRUE(selection->isMediaSelected(a));
    scene.release(430, 250, CommandModifier);

    // Shift on the only selected clip empties the selection and starts a rubber band.
    scene.press(235, 250, ShiftModifier);
    EXPECT_EQ("MultiSelectState", scene.stateName());
    EXPECT_EQ(0, selection->numSelectedObjects());
    // The Shift and Command clicks were released where they were pressed, so neither clip has
    // moved since the plain drag.
    EXPECT_EQ(MPoint(-93, 0, 0), scene.translationOf(a));
    EXPECT_EQ(MPoint(100, 0, 0), scene.translationOf(b));
}

TEST_F(SelectionStates, APlainClickOnAnotherClipSelectsOnlyIt) {
    auto const a = movieAt(0, -100, 0);
    auto const b = movieAt(1, 100, 0);
    scene.project.selection->selectMedia(a);
    startSelected();
    scene.press(430, 250);
    EXPECT_EQ("TranslateState", scene.stateName());
    EXPECT_FALSE(scene.project.selection->isMediaSelected(a));
    EXPECT_TRUE(scene.project.selection->isMediaSelected(b));
}

TEST_F(SelectionStates, ArrowKeysNudgeTheSelectionAsOneUndoStep) {
    auto const a = movieAt(0, -100, 0);
    auto const b = movieAt(1, 100, 20);
    scene.project.selection->selectMedia(a);
    scene.project.selection->selectMedia(b);
    startSelected();
    struct Case {
        TestKey::Kind key;
        long modifiers;
        MPoint moveBy;
    };
    // An arrow moves by 1 and with Shift by 10, and Up is positive y. Clip a goes from (-100, 0)
    // to (-100, 10), (-101, 10), (-101, 9) and (-91, 9).
    for (Case const& c :
         {Case{TestKey::Up, ShiftModifier, MPoint(0, 10, 0)}, Case{TestKey::Left, 0, MPoint(-1, 0, 0)},
          Case{TestKey::Down, 0, MPoint(0, -1, 0)}, Case{TestKey::Right, ShiftModifier, MPoint(10, 0, 0)}}) {
        // Read again in each pass, since the nudges add up. The clips start at different heights,
        // so each must move from its own place.
        MPoint const startA = scene.translationOf(a);
        MPoint const startB = scene.translationOf(b);
        // Taken per key press, so every key has to be a step of its own that covers both clips.
        auto const before = scene.project.snapshot();
        EXPECT_TRUE(scene.key(c.key, c.modifiers));
        EXPECT_EQ(startA + c.moveBy, scene.translationOf(a)) << c.key;
        EXPECT_EQ(startB + c.moveBy, scene.translationOf(b)) << c.key;
        scene.project.expectReplays(before);
    }
}

TEST_F(SelectionStates, TabCyclesASingleSelectionDownTheStack) {
    auto const bottom = movieAt(0, 0, 0);
    auto const middle = movieAt(1, 0, 0);
    auto const top = movieAt(2, 0, 0);
    auto const selection = scene.project.selection;
    selection->selectMedia(middle);
    startSelected();
    struct Case {
        long modifiers;
        std::shared_ptr<VtMediaLib::Media> selected;
    };
    // The stack is top, middle, bottom; past either end it wraps.
    for (Case const& c : {Case{0, bottom}, Case{0, top}, Case{0, middle}, Case{ShiftModifier, top},
                          Case{ShiftModifier, bottom}}) {
        EXPECT_TRUE(scene.key(TestKey::Tab, c.modifiers));
        EXPECT_EQ(1, selection->numSelectedObjects());
        EXPECT_TRUE(selection->isMediaSelected(c.selected));
    }
    // With two clips selected Tab changes nothing.
    selection->selectMedia(top);
    // The loop leaves bottom selected and top has just been added. The key still counts as handled
    // although the selection stays as it is.
    EXPECT_TRUE(scene.key(TestKey::Tab));
    EXPECT_TRUE(selection->isMediaSelected(top));
    EXPECT_TRUE(selection->isMediaSelected(bottom));
    EXPECT_EQ(2, selection->numSelectedObjects());
}

TEST_F(SelectionStates, SpacePansOnlyWhenPanningIsOn) {
    scene.project.selection->selectMedia(movieAt(0, 0, 0));
    for (bool const selected : {true, false}) {
        if (selected)
            startSelected();
        else
            scene.use(NoSelectionState::create(scene.info));
        // A copy of the name, compared after the refused key to show that the state did not
        // change.
        std::string const resting = scene.stateName();
        scene.panning->value = false;
        // False means the key was not taken. The check runs before panning is switched on, because
        // a successful Space replaces the resting state.
        EXPECT_FALSE(scene.key(TestKey::Space));
        EXPECT_EQ(resting, scene.stateName());
        EXPECT_FALSE(scene.key(TestKey::Other));
        scene.panning->value = true;
        EXPECT_TRUE(scene.key(TestKey::Space));
        EXPECT_EQ("PanState", scene.stateName());
    }
}

TEST_F(SelectionStates, ADoubleClickEditsATextBoxsText) {
    auto const movie = movieAt(0, 0, 0);
    auto const text = clipAt(ClipKind::TextBox, 1, 150, 0);
    auto const selection = scene.project.selection;
    selection->selectMedia(movie);
    startSelected();
    // The real text edit state begins the canvas view's editing with all of the text selected.
    Point const onText = handleOf(text, PreviewUtil::TopRight);
    // The point is 2 pixels inside the text box's top-right corner. The last argument is the click
    // count. Only the movie is selected, so this also shows that an unselected text box can be
    // edited directly.
    scene.press(onText.x() - 2, onText.y() - 2, 0, 2);
    EXPECT_EQ("TextEditState", scene.stateName());
    ASSERT_EQ(1u, scene.canvas.widget->textEditsBegun.size());
    EXPECT_EQ(text, scene.canvas.widget->textEditsBegun.front().first->media());
    EXPECT_TRUE(scene.canvas.widget->textEditsBegun.front().second);
    EXPECT_FALSE(selection->isMediaSelected(movie));
    selection->selectMedia(movie);
    startSelected();
    // Installing another state is what ends the editing, and it ends exactly once.
    EXPECT_EQ(1u, scene.canvas.widget->textEditsEnded.size());

    // Created only now, so that the editing above was observed on the canvas widget itself; from
    // here the start is read from the recorded call.
    VtEditorTest::RecordingHooks hooks;
    scene.press(onText.x() - 2, onText.y() - 2, 0, 2);
    EXPECT_EQ("TextEditState", scene.stateName());
    ASSERT_EQ(1u, hooks.calls.size());
    EXPECT_EQ(text, hooks.calls.front().clip);
    EXPECT_TRUE(hooks.calls.front().selectAll);
    // The movie was added to the selection before this double click, so it has to be dropped
    // again.
    EXPECT_EQ(1, selection->numSelectedObjects());
    EXPECT_TRUE(selection->isMediaSelected(text));

    // A double click on a movie changes nothing.
    selection->selectMedia(movie);
    startSelected();
    PreviewControllerState* const again = scene.state.get();
    // A single press at this point, the movie's anchor, would start a move; the click count of 2
    // makes the difference.
    scene.press(320, 240, 0, 2);
    EXPECT_EQ(again, scene.state.get());
}

} // namespace

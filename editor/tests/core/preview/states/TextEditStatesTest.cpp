// In-place text editing and callout handles on a real project and renderer: a double click begins the
// canvas view's text editing once, presses in the text area go to its text editor in the area's
// coordinates, Escape and Command-Return end it keeping the text, presses elsewhere end it
// into the state they start; a callout's handles edit its drawing (and its selected clones') as one
// undo step and give the text editing back on release.
#include "core/preview/states/CanvasScene.h"
#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/states/EditParametersState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/preview/states/TextEditState.h"
#include "editor/core/selection/SelectedObject.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/vector/VectorNode.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;
using VtMediaLib::VisualMedia;

namespace {

class TextEditStates : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        scene.setTime(10);
    }

    VtEditorTest::HeadlessPreviewWidget& widget() { return *scene.canvas.widget; }
    bool key(char which, long modifiers = 0) {
        return scene.key(which == 'e' ? VtEditorTest::TestKey::Escape : VtEditorTest::TestKey::Return,
                         modifiers);
    }
    // A double click on the clip, selected first.
    void editText(std::shared_ptr<VtMediaLib::Media> const& clip, Point const& at) {
        scene.project.selection->setSelectedMedia({clip});
        scene.use(SelectedState::create(scene.info, 0));
        scene.press(at.x(), at.y(), 0, 2);
        scene.release(at.x(), at.y());
    }
    // The value of the first parameter the callout's handle of that name moves.
    double handleValue(std::shared_ptr<VtMediaLib::Callout> const& callout, std::string const& name) {
        auto const handles = CalloutControlPointCalculator::create()->calcControlPoints(
            callout, callout->toParameterTime(callout->opacity(), VtMediaLib::SafeRational(10)));
        for (ControlPointInfo const& handle : *handles)
            if (handle.name() == name)
                return callout->parameterValueAtTime(handle.params().front().param,
                                                     VtMediaLib::SafeRational(10));
        ADD_FAILURE() << "no handle " << name;
        return 0;
    }
    // Where the callout's handle of that name lies in the window, the callout unturned at scale 1.
    Point handlePoint(std::shared_ptr<VtMediaLib::Callout> const& callout, std::string const& name) {
        auto const handles = CalloutControlPointCalculator::create()->calcControlPoints(
            callout, callout->toParameterTime(callout->opacity(), VtMediaLib::SafeRational(10)));
        MPoint const at = scene.translationOf(callout);
        for (ControlPointInfo const& handle : *handles)
            if (handle.name() == name)
                return Point(320 + at.x() + handle.point().x(), 240 + at.y() + handle.point().y());
        ADD_FAILURE() << "no handle " << name;
        return Point();
    }

    VtEditorTest::CanvasScene scene;
};

// The 120 x 40 text box at (150, 0) fills (410..530, 220..260) of the window; its text area is the
// box, so the text point is the point in the box's own space.
TEST_F(TextEditStates, PressesDragsAndReleasesInTheTextAreaGoToTheTextEditor) {
    auto const box = scene.clipAt(ClipKind::TextBox, 0, 150, 0);
    editText(box, Point(470, 240));
    ASSERT_EQ("TextEditState", scene.stateName());
    ASSERT_EQ(1u, widget().textEditsBegun.size());
    EXPECT_EQ(box, widget().textEditsBegun.front().first->media());
    EXPECT_TRUE(widget().textEditsBegun.front().second);
    widget().textMouse.clear();
    auto const before = scene.project.snapshot();
    scene.press(480, 245);
    scene.drag(490, 250);
    scene.release(500, 235);
    EXPECT_EQ("TextEditState", scene.stateName());
    ASSERT_EQ(3u, widget().textMouse.size());
    EXPECT_EQ('p', widget().textMouse[0].first);
    EXPECT_TRUE(VtEditorTest::near(MPoint(10, 5, 0), widget().textMouse[0].second));
    EXPECT_EQ('d', widget().textMouse[1].first);
    EXPECT_TRUE(VtEditorTest::near(MPoint(20, 10, 0), widget().textMouse[1].second));
    EXPECT_EQ('u', widget().textMouse[2].first);
    EXPECT_TRUE(VtEditorTest::near(MPoint(30, -5, 0), widget().textMouse[2].second));
    EXPECT_TRUE(widget().textEditsEnded.empty());
    scene.project.expectUnchanged(before);
}

// Escape and Command-Return both end the editing keeping the text; Return alone is the text editor's.
// Either way the edited clip alone is selected, and the editing ends exactly once.
TEST_F(TextEditStates, EscapeAndCommandReturnEndTheEditingKeepingTheText) {
    struct Case {
        char key;
        long modifiers;
        bool revert;
    };
    for (Case const c : {Case{'e', 0, false}, Case{'r', CommandModifier, false}}) {
        auto const box = scene.clipAt(ClipKind::TextBox, 0, 150, 0);
        auto const movie = scene.movieAt(1, -150, 0);
        editText(box, Point(470, 240));
        widget().textEditsEnded.clear();
        EXPECT_FALSE(key('r'));
        EXPECT_EQ("TextEditState", scene.stateName());
        scene.project.selection->selectMedia(movie);
        EXPECT_TRUE(key(c.key, c.modifiers));
        EXPECT_EQ("SelectedState", scene.stateName());
        EXPECT_EQ(std::vector<bool>{c.revert}, widget().textEditsEnded);
        EXPECT_EQ(1, scene.project.selection->numSelectedObjects());
        EXPECT_TRUE(scene.project.selection->isMediaSelected(box));
        scene.project.removeFromItsTrack(box);
        scene.project.removeFromItsTrack(movie);
    }
}

TEST_F(TextEditStates, PressesAwayFromTheTextEndTheEditing) {
    auto const box = scene.clipAt(ClipKind::TextBox, 0, 150, 0);
    auto const movie = scene.movieAt(1, -150, 0);
    auto const selection = scene.project.selection;
    struct Case {
        Point at;
        long modifiers;
        char const* state;
        std::vector<std::shared_ptr<VtMediaLib::Media>> selected;
    };
    for (Case const& c :
         {Case{Point(20, 20), 0, "NoSelectionState", {}}, Case{Point(175, 245), 0, "TranslateState", {movie}},
          Case{Point(175, 245), ShiftModifier, "TranslateState", {movie, box}},
          Case{Point(175, 245), CommandModifier, "TranslateState", {movie, box}}}) {
        editText(box, Point(470, 240));
        widget().textEditsEnded.clear();
        scene.press(c.at.x(), c.at.y(), c.modifiers);
        EXPECT_EQ(c.state, scene.stateName()) << c.at.x() << " " << c.modifiers;
        EXPECT_EQ(std::vector<bool>{false}, widget().textEditsEnded);
        EXPECT_EQ(static_cast<int>(c.selected.size()), selection->numSelectedObjects());
        for (auto const& clip : c.selected)
            EXPECT_TRUE(selection->isMediaSelected(clip));
        scene.release(c.at.x(), c.at.y(), c.modifiers);
    }
}

// A text box's border handles crop with Option when crop mode is off and stretch with it when it is
// on; a callout's never crop.
TEST_F(TextEditStates, BorderHandlesOfTheEditedClipStartTheirResize) {
    auto const box = scene.clipAt(ClipKind::TextBox, 0, 150, 0);
    auto const callout = scene.textCalloutAt(1, -150, 0, 80, 32);
    struct Case {
        std::shared_ptr<VtMediaLib::Media> clip;
        Point on;
        bool crop;
        long modifiers;
        char const* state;
    };
    for (Case const& c : {Case{box, Point(530, 260), false, OptionModifier, "CropState"},
                          Case{box, Point(530, 260), true, OptionModifier, "StretchState"},
                          Case{box, Point(530, 260), true, 0, "CropState"},
                          Case{box, Point(530, 260), false, ControlModifier, "ScaleState"},
                          Case{callout, Point(-150 + 320 + 50, 240), true, 0, "StretchState"}}) {
        scene.crop->value = false;
        editText(c.clip, c.clip == box ? Point(470, 240) : Point(170, 240));
        ASSERT_EQ("TextEditState", scene.stateName());
        scene.crop->value = c.crop;
        Point const handle = PreviewUtil::getControlPoint(
            std::dynamic_pointer_cast<VisualMedia const>(c.clip), 10, scene.info->timeline(),
            scene.info->viewport(), 1, 0, 0, c.clip == box ? PreviewUtil::TopRight : PreviewUtil::RightMid);
        scene.press(handle.x(), handle.y(), c.modifiers);
        EXPECT_EQ(c.state, scene.stateName()) << c.crop << " " << c.modifiers;
        scene.release(handle.x(), handle.y(), c.modifiers);
    }
}

// The callout's text rectangle is 80 x 32 about its centre (170, 240); (130, 248) lies on its left
// edge, clear of the handles.
TEST_F(TextEditStates, ACalloutsTextAreaIncludesItsEdge) {
    auto const callout = scene.textCalloutAt(0, -150, 0, 80, 32);
    editText(callout, Point(170, 240));
    ASSERT_EQ("TextEditState", scene.stateName());
    ASSERT_EQ(1u, widget().textEditsBegun.size());
    // The double click selected the callout's drawing.
    EXPECT_EQ(1u, scene.project.selection->selectedVectorNodeList().size());
    widget().textMouse.clear();
    scene.press(130, 248);
    EXPECT_EQ("TextEditState", scene.stateName());
    ASSERT_EQ(1u, widget().textMouse.size());
    // The point (-40, 8) of the callout's space, moved by the text rectangle (-40, -16, 80, 32) and the
    // callout's 100 x 40 size: (x - (text x + width / 2), y + height / 2 + text y).
    EXPECT_TRUE(VtEditorTest::near(MPoint(-50, 12, 0), widget().textMouse.front().second));
    scene.release(130, 248);
}

// The text handle on the right middle, within 6 pixels, wins over the text area: a drag of 10 widens
// the ellipse by 10 / 0.8 as one undo step, and the release gives the text editing back without
// selecting all of the text.
TEST_F(TextEditStates, ATextHandleEditsTheDrawingAndGivesTheEditingBack) {
    for (bool const changeAll : {false, true}) {
        auto const callout = scene.textCalloutAt(0, -150, 0, 80, 32);
        scene.changeAll->value = changeAll;
        editText(callout, Point(170, 240));
        auto const before = scene.project.snapshot();
        scene.press(208, 241);
        ASSERT_EQ("EditParametersState", scene.stateName());
        EXPECT_EQ(1u, widget().textEditsEnded.size());
        scene.drag(213, 245);
        scene.drag(218, 239);
        EXPECT_NEAR(50 + 10 / 0.8, handleValue(callout, "textRightMid"), 1e-6) << changeAll;
        scene.release(218, 239);
        EXPECT_EQ("TextEditState", scene.stateName());
        ASSERT_EQ(2u, widget().textEditsBegun.size());
        EXPECT_FALSE(widget().textEditsBegun.back().second);
        scene.project.expectReplays(before);
        scene.use(SelectedState::create(scene.info, 0));
        widget().textEditsBegun.clear();
        widget().textEditsEnded.clear();
        scene.project.removeFromItsTrack(callout);
    }
}

// A handle of one callout moves the same parameter of a selected clone; a selected movie, which has
// no such parameter, is left alone. A press and release without a move changes nothing.
TEST_F(TextEditStates, AHandleEditsTheSelectedClonesToo) {
    auto const callout = scene.textCalloutAt(0, -150, 0, 80, 32);
    auto const clone = scene.textCalloutAt(1, 150, 0, 80, 32);
    auto const movie = scene.movieAt(2, 0, 150);
    scene.project.selection->setSelectedMedia({callout, clone, movie});
    auto const pairs = StateCreatorPointPairCalculator::create()->calcCallout(scene.info, callout, nullptr);
    auto const rightMid = std::find_if(pairs.begin(), pairs.end(), [](StateCreatorPointPair const& pair) {
        return PreviewUtil::distanceBetweenPoints(pair.point, Point(210, 240)) < 1e-6;
    });
    ASSERT_NE(pairs.end(), rightMid);
    auto const start = [&](long modifiers) {
        MouseEvent const press(210, 240, modifiers, 0, 1, 1);
        auto const found =
            StateCreatorPointPairCalculator::create()->calcCallout(scene.info, callout, &press);
        for (StateCreatorPointPair const& pair : found)
            if (PreviewUtil::distanceBetweenPoints(pair.point, Point(210, 240)) < 1e-6)
                scene.use(pair.create());
        scene.gesture = std::make_unique<VtEditorTest::GestureStep>(scene.project.zu);
    };

    auto const untouched = scene.project.snapshot();
    start(0);
    ASSERT_EQ("EditParametersState", scene.stateName());
    scene.release(210, 240);
    scene.project.expectUnchanged(untouched);

    auto const before = scene.project.snapshot();
    start(0);
    scene.drag(220, 240);
    scene.release(220, 240);
    EXPECT_EQ("SelectedState", scene.stateName());
    EXPECT_NEAR(62.5, handleValue(callout, "textRightMid"), 1e-6);
    EXPECT_NEAR(62.5, handleValue(clone, "textRightMid"), 1e-6);
    EXPECT_EQ(MPoint(1, 1, 1), scene.vectorOf(movie, &VisualMedia::scale));
    scene.project.expectReplays(before);
}

// Shift or Control changed in mid-drag re-apply the edit at once in the new mode (free proportions,
// about the centre); changed back, the edit is as before.
TEST_F(TextEditStates, ModifierChangesReapplyTheEditAtOnce) {
    auto const callout = scene.textCalloutAt(0, -150, 0, 80, 32);
    scene.project.selection->setSelectedMedia({callout});
    scene.use(SelectedState::create(scene.info, 0));
    Point const corner = handlePoint(callout, "edgeTopRight");
    scene.press(corner.x(), corner.y());
    ASSERT_EQ("EditParametersState", scene.stateName());
    scene.drag(corner.x() + 20, corner.y() + 4);
    std::string const edited = scene.project.document();
    for (long const flags : {long(ControlModifier), long(ShiftModifier)}) {
        scene.modifiers(flags);
        EXPECT_NE(edited, scene.project.document()) << flags;
        scene.modifiers(0);
        EXPECT_EQ(edited, scene.project.document()) << flags;
    }
}

// The clip's own x and y follow the control point: x with the pointer, y against it; back at the
// press they are where they started.
TEST_F(TextEditStates, XAndYEditorsFollowTheTotalMovement) {
    auto const movie = scene.movieAt(0, 0, 0);
    auto const visual = std::dynamic_pointer_cast<VisualMedia const>(movie);
    scene.project.selection->selectMedia(movie);
    scene.gesture = std::make_unique<VtEditorTest::GestureStep>(scene.project.zu);
    MouseEvent const press(330, 250, 0, 0, 1, 1);
    scene.use(EditParametersState::create(scene.info, MPoint(320, 240, 0), &press, visual,
                                          visual->translation()->at(0), visual->translation()->at(1)));
    ASSERT_EQ(2u, static_cast<EditParametersState*>(scene.state.get())->parameters().size());
    scene.drag(340, 255);
    EXPECT_TRUE(VtEditorTest::near(MPoint(10, -5, 0), scene.translationOf(movie)));
    scene.drag(330, 250);
    EXPECT_TRUE(VtEditorTest::near(MPoint(0, 0, 0), scene.translationOf(movie)));
}

} // namespace

// The canvas size a handle drag asks for, on a real 640 x 480 project: twice the pointer's movement
// so that the canvas stays centred, the start's aspect unless Shift, presets snapped within the
// threshold, and the size written as one undo step.
#include "editor/core/preview/PreviewUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;

namespace {

TEST(PreviewUtilCanvasSize, PresetsSnapEachSideOnItsOwn) {
    // The threshold below is 10. A size may take its sides from different presets: 1275 x 475
    // becomes 1280 x 480, the width of the second and the height of the first. 650 x 470 lies
    // exactly 10 away on both sides and stays, so the distance must be less than the threshold.
    // For 1000 x 719 only the height is near enough.
    std::list<Size> const presets = {Size(640, 480), Size(1280, 720)};
    struct Case {
        float width, height, expectedWidth, expectedHeight;
    };
    for (Case const c : {Case{645, 475, 640, 480}, Case{1275, 475, 1280, 480}, Case{650, 470, 650, 470},
                         Case{1000, 719, 1000, 720}}) {
        // The function changes both values in place, so it gets copies and the case stays whole
        // for the messages.
        float width = c.width;
        float height = c.height;
        PreviewUtil::applyCanvasSizeSnapping(width, height, 10, presets);
        EXPECT_EQ(c.expectedWidth, width) << c.width << " x " << c.height;
        EXPECT_EQ(c.expectedHeight, height) << c.width << " x " << c.height;
    }
}

TEST(PreviewUtilCanvasSize, AspectRatioSnappingGrowsTheShortSide) {
    // At 16:9 a corner (4, 8) raises the side that falls short: 800 x 600 needs 600 * 16 / 9 =
    // 1066.67 wide, and 1600 x 600 needs 1600 * 9 / 16 = 900 high. A side handle keeps the side it
    // drags and derives the other, even downwards: 9 keeps the width 800 and lowers the height to
    // 450, while 7 keeps the height 900 and sets the width to 1600.
    struct Case {
        int placement;
        float width, height, expectedWidth, expectedHeight;
    };
    for (Case const c : {Case{4, 800, 600, 1066.6666f, 600}, Case{8, 1600, 600, 1600, 900},
                         Case{9, 800, 600, 800, 450}, Case{7, 800, 900, 1600, 900}}) {
        float width = c.width;
        float height = c.height;
        PreviewUtil::applyCanvasSizeAspectRatioSnapping(width, height, 16, 9, c.placement);
        EXPECT_NEAR(c.expectedWidth, width, 0.001) << c.placement;
        EXPECT_NEAR(c.expectedHeight, height, 0.001) << c.placement;
    }
}

class AdjustCanvasSize : public ::testing::Test {
protected:
    // Reads the timeline's attributes anew at each call, so it also shows the size after an undo.
    VtEditor::Size canvas() const {
        auto const timeline = project.zu->timeline();
        return VtEditor::Size(timeline->attributeWidth()->value(), timeline->attributeHeight()->value());
    }

    VtEditorTest::EditorProject project;
};

TEST_F(AdjustCanvasSize, TheRightHandleTenPixelsRight) {
    struct Case {
        int modifiers;
        VtEditor::Size expected;
    };
    // 10 pixels at zoom 1 count twice: 640 + 2 * 10 = 660. With modifier 1 the height stays 480;
    // without it the height follows the start's aspect, 660 * 480 / 640 = 495.
    for (Case const c : {Case{1, VtEditor::Size(660, 480)}, Case{0, VtEditor::Size(660, 495)}}) {
        auto const before = project.snapshot();
        PreviewUtil::adjustCanvasSize(project.zu, Point(100, 50), Point(110, 50), 640, 480,
                                      PreviewUtil::RightMid, 1.0, false, 10, c.modifiers, {}, false);
        EXPECT_EQ(c.expected, canvas()) << c.modifiers;
        project.expectReplays(before);
        // Takes this case's change back before the next case takes its snapshot.
        project.zu->undo();
    }
}

TEST_F(AdjustCanvasSize, ZoomHalvesTheMovementAndPresetsSnap) {
    // At zoom 2, 4 pixels left of the left handle ask for 4 more canvas units; 644 snaps to 640.
    PreviewUtil::adjustCanvasSize(project.zu, Point(100, 50), Point(96, 50), 640, 480, PreviewUtil::LeftMid,
                                  2.0, false, 10, 1, {}, false);
    EXPECT_EQ(VtEditor::Size(644, 480), canvas());
    // The start size is an argument, so this call asks for 644 again and does not add to the 644
    // already written. 644 is 4 from the preset's 640, within the threshold of 10.
    PreviewUtil::adjustCanvasSize(project.zu, Point(100, 50), Point(96, 50), 640, 480, PreviewUtil::LeftMid,
                                  2.0, true, 10, 1, {VtEditor::Size(640, 480)}, true);
    EXPECT_EQ(VtEditor::Size(640, 480), canvas());
}

TEST_F(AdjustCanvasSize, CombineJoinsThePreviousCommand) {
    int const before = project.undoEntries();
    PreviewUtil::adjustCanvasSize(project.zu, Point(0, 0), Point(10, 0), 640, 480, PreviewUtil::RightMid, 1.0,
                                  false, 10, 1, {}, false);
    // With the last argument false the change is an undo entry of its own.
    EXPECT_EQ(before + 1, project.undoEntries());
    // The movement is measured from the drag's start, not from the previous call: 640 + 2 * 20 =
    // 680.
    PreviewUtil::adjustCanvasSize(project.zu, Point(0, 0), Point(20, 0), 640, 480, PreviewUtil::RightMid, 1.0,
                                  false, 10, 1, {}, true);
    EXPECT_EQ(before + 1, project.undoEntries());
    EXPECT_EQ(VtEditor::Size(680, 480), canvas());
    // One undo goes from 680 past the 660 of the first call, straight to the size before the drag.
    project.zu->undo();
    EXPECT_EQ(VtEditor::Size(640, 480), canvas());
}

TEST_F(AdjustCanvasSize, NeverBelowTheSmallestTexture) {
    // Twice 1000 would take the height to 480 - 2000 = -1520; it is held at 64. Modifier 1 keeps
    // the aspect from pulling the width along.
    PreviewUtil::adjustCanvasSize(project.zu, Point(0, 0), Point(0, 1000), 640, 480, PreviewUtil::BottomMid,
                                  1.0, false, 10, 1, {}, false);
    EXPECT_EQ(VtEditor::Size(640, 64), canvas());
}

} // namespace

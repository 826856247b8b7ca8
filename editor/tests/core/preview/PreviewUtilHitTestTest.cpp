// Which clip lies under a window point and where its handles are, on a real project and renderer: the
// stack from the top track down, clicks through transparent pixels only with a renderer, a callout's
// text box, the handle check's messages, and the parameter change every canvas edit goes through.
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "core/preview/states/CanvasScene.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "support/CalloutShapes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace VtEditor;
using VtTest::ClipKind;
using MPoint = VtMediaLib::Point;

namespace {

class HitTest : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, so the tests can use the renderer
    // without checking it again.
    void SetUp() override {
        if (!scene.ready())
            GTEST_SKIP() << "no OpenGL context on this machine";
        // The same time that the queries below pass as 10.
        scene.setTime(10);
    }

    // The clip starts at 0 and lasts 60, so it lies under time 10 and no longer under 60.
    std::shared_ptr<VtMediaLib::Media> place(ClipKind kind, int track) {
        return scene.project.placeOnUnified(kind, track, 0, 60);
    }
    // opacity() is reached through a const clip, so the parameter's constness is cast away, and
    // the change is made inside the project's edit. The clip must be a visual one, since the
    // result of the cast is not checked.
    void setOpacity(std::shared_ptr<VtMediaLib::Media> const& clip, double opacity) {
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
        scene.project.kinds.edit([visual, opacity](VtMediaLib::CommandHandler&) {
            std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(visual->opacity())
                ->changeKeyFrame(VtMediaLib::RationalTime(0), opacity);
        });
    }
    // Gives the clip hit at zoom 1 without pan, or null when there is none. It refreshes the scene
    // first, because the tests change clips between calls. Without the renderer the function gets
    // null and has no pixels to look at.
    std::shared_ptr<VtMediaLib::Media const> topMostAt(Point const& point, bool withRenderer) {
        scene.refresh();
        auto const hit = PreviewUtil::topMostPreviewMediaAtWindowPt(
            &scene.factory, point, scene.info->timeline(), scene.unified, 10, scene.info->viewport(), 1, 0, 0,
            withRenderer ? scene.canvas.renderer.get() : nullptr);
        return hit ? hit->media() : nullptr;
    }

    VtEditorTest::CanvasScene scene;
};

TEST_F(HitTest, TheStackRunsFromTheLastTrackDown) {
    auto const bottom = place(ClipKind::Video, 0);
    // Track 1 stays empty between the two clips and adds no entry to the list.
    auto const top = place(ClipKind::Image, 2);
    auto const list = PreviewUtil::orderedPreviewMediaAtTime(&scene.factory, scene.unified, 10);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(top, list.front()->media());
    EXPECT_EQ(bottom, list.back()->media());
    auto const visual = PreviewUtil::orderedVisualMediaAtTime(scene.unified, 10);
    ASSERT_EQ(2u, visual.size());
    EXPECT_EQ(top, visual.front());
    // The end is exclusive: both clips last from 0 to 60 and neither is listed at 60.
    EXPECT_TRUE(PreviewUtil::orderedPreviewMediaAtTime(&scene.factory, scene.unified, 60).empty());
    EXPECT_EQ(scene.unified, PreviewUtil::mixerForProject(scene.project.zu));
}

TEST_F(HitTest, AClickPassesThroughTransparentPixelsOnlyWithARenderer) {
    auto const bottom = place(ClipKind::Video, 0);
    auto const top = place(ClipKind::Video, 1);
    // The window centre lies inside both clips, so the higher track wins while it is opaque.
    EXPECT_EQ(top, topMostAt(Point(320, 240), true));
    // The top clip keeps its place and size; only its pixels become transparent.
    setOpacity(top, 0);
    EXPECT_EQ(bottom, topMostAt(Point(320, 240), true));
    // Without a renderer the clip's outline alone decides, and the invisible clip is hit.
    EXPECT_EQ(top, topMostAt(Point(320, 240), false));
    // Outside both clips, which cover 288 to 352 across and 216 to 264 down.
    EXPECT_EQ(nullptr, topMostAt(Point(20, 20), true));
    EXPECT_EQ(std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(bottom),
              PreviewUtil::topMostVisualMediaAtWindowPt(
                  &scene.factory, Point(320, 240), scene.info->timeline(), scene.unified, 10,
                  scene.info->viewport(), 1, 0, 0, scene.canvas.renderer.get()));
    // Takes the ordered list ready made and keeps each clip under the point, not just the first.
    // With a null renderer the transparent top clip counts too.
    auto const all = PreviewUtil::allPreviewMediaAtWindowPt(
        Point(320, 240), PreviewUtil::orderedPreviewMediaAtTime(&scene.factory, scene.unified, 10),
        scene.info->timeline(), 10, scene.info->viewport(), 1, 0, 0, nullptr);
    EXPECT_EQ(2u, all.size());
}

TEST_F(HitTest, ACalloutIsHitInsideItsTextBoxEvenWhereTransparent) {
    auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout>(place(ClipKind::Callout, 1));
    // The text box is 100 x 40 about the clip's centre, so the point clicked below falls inside
    // it.
    auto const drawing = VtEditorTest::textCalloutDrawing(VtEditorTest::Lock(scene.project.kinds.project),
                                                          "callout-rounded-rectangle", 0, 0, 100, 40);
    scene.project.kinds.edit(
        [callout, drawing](VtMediaLib::CommandHandler&) { VtEditorTest::showDrawing(*callout, drawing); });
    // A video with this opacity let the click through in the test above; the callout is still hit,
    // because its text box counts whatever its pixels are.
    setOpacity(callout, 0);
    EXPECT_EQ(callout, topMostAt(Point(320, 240), true));
}

// The centred 64 x 48 movie's handles, index i being placement 4 + i.
TEST_F(HitTest, HandlesAndTheirCheck) {
    auto const movie = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(place(ClipKind::Video, 0));
    auto const timeline = scene.info->timeline();
    auto const viewport = scene.info->viewport();
    // Half of 64 x 48 to each side of the window centre (320, 240), corners and side middles in
    // turn.
    std::vector<Point> const expected = {Point(288, 216), Point(288, 240), Point(288, 264), Point(320, 264),
                                         Point(352, 264), Point(352, 240), Point(352, 216), Point(320, 216)};
    EXPECT_EQ(expected, PreviewUtil::getControlPoints(movie, 10, timeline, viewport, 1, 0, 0));
    EXPECT_EQ(Point(352, 264), PreviewUtil::getControlPoint(movie, 10, timeline, viewport, 1, 0, 0, 8));
    // An index outside 0 to 7 has no handle and gives placement 0.
    for (auto [index, placement] : {std::pair{0, 4}, std::pair{7, 11}, std::pair{8, 0}, std::pair{-1, 0}})
        EXPECT_EQ(placement, PreviewUtil::placementForPointCount(index)) << index;

    // Handle 8 is at (352, 264). A point 5.9 away passes and one 6 away does not, so the distance
    // must be below 6. Placement 0 names no handle and passes at any point. (288, 216) is right on
    // handle 4 but 80 away from handle 8, so being on some handle is not enough.
    struct Case {
        MPoint at;
        int placement;
        bool passes;
    };
    for (Case const& c : {Case{MPoint(352, 269.9, 0), 8, true}, Case{MPoint(352, 270, 0), 8, false},
                          Case{MPoint(100, 100, 0), 0, true}, Case{MPoint(288, 216, 0), 8, false}}) {
        try {
            PreviewUtil::throwIfInvalidControlPoint(10, movie, timeline, viewport, c.at, c.placement, 1, 0,
                                                    0);
            // Reached only when nothing was thrown, so a case that should fail is caught here, and
            // one that should pass in the handler below.
            EXPECT_TRUE(c.passes) << c.at << " " << c.placement;
        } catch (std::runtime_error const& error) {
            EXPECT_FALSE(c.passes) << c.at << " " << c.placement;
            EXPECT_STREQ("hitplacement not found for ctrlPoint", error.what());
        }
    }
    EXPECT_EQ(5.0, PreviewUtil::distanceBetweenPoints(Point(0, 0), Point(3, 4)));
    EXPECT_TRUE(PreviewUtil::quadContainsPoint(VtMediaLib::Quad(VtMediaLib::Rect<double>(0, 0, 10, 10)),
                                               Point(5, 5)));
    EXPECT_FALSE(PreviewUtil::quadContainsPoint(VtMediaLib::Quad(VtMediaLib::Rect<double>(0, 0, 10, 10)),
                                                Point(15, 5)));
}

TEST_F(HitTest, AParameterChangeIsOneUndoStepAndRefusesNonFiniteValues) {
    auto const movie = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(place(ClipKind::Video, 0));
    // Component 0 of the translation is x; the expected points below keep y and z at 0.
    auto const x = movie->translation()->at(0);
    auto const bin = scene.project.zu->actionBin();
    for (bool const global : {false, true}) {
        auto const before = scene.project.snapshot();
        // The value is absolute: the second round sets 7 over the 3 left by the first, and the
        // result is 7, not 10.
        PreviewUtil::executeZuChangeParameterAbsoluteWithProject(
            scene.project.zu, global, VtMediaLib::ParametricHolder(movie), x, bin, 10,
            VtMediaLib::SafeRational(10), global ? 7 : 3);
        EXPECT_EQ(MPoint(global ? 7 : 3, 0, 0), scene.translationOf(movie));
        scene.project.expectReplays(before);
    }
    // Taken anew after the loop, since the changes above have stayed in the project.
    auto const before = scene.project.snapshot();
    for (double const bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        // The refusal has to come before anything is written, or the comparison after the loop
        // would find a difference.
        EXPECT_THROW(PreviewUtil::executeZuChangeParameterAbsoluteWithProject(
                         scene.project.zu, false, VtMediaLib::ParametricHolder(movie), x, bin, 10,
                         VtMediaLib::SafeRational(10), bad),
                     std::runtime_error);
    }
    scene.project.expectUnchanged(before);
}

} // namespace

// Snapping a moved object on the canvas, on a real 640 x 480 project: the canvas centre and edges and
// the other clips' snap points as targets, each axis at most once, the first target in reach (10
// window pixels, inclusive) winning, the guides reported.
#include "editor/core/preview/snapper/TranslateSnapper.h"

#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/preview/snapper/SnapInterestPointDispatcher.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/CalloutShapes.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtTest::ClipKind;

namespace {

// A 640 x 480 view at zoom 1 without pan: canvas units plus the view's centre.
Point toWindow(Point const& world) {
    return Point(world.x() + 320, world.y() + 240, 0);
}

class TranslateSnapperTest : public ::testing::Test {
protected:
    std::shared_ptr<TranslateSnapper> snapper() { return TranslateSnapper::create(project.zu->timeline()); }

    // A 64 x 48 movie clip on the first visual track over [0, 60), moved to (x, 0).
    std::shared_ptr<Media> movieAt(double x) {
        auto const clip = project.movie(0, 0, 60);
        auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip);
        project.zu->zuExecute(ZuMediaLib::ZuChangeParameterCmd::createGlobalWithAbsolute(
            ParametricHolder(visual), visual->translation()->at(0), project.zu->actionBin(), 0, x));
        return clip;
    }

    VtEditorTest::EditorProject project;
};

struct SnapCase {
    char const* name;
    Point moving;   // canvas units
    Point expected; // the corrected pointer
    SnapLineList lines;
};

TEST_F(TranslateSnapperTest, SnapsToTheCanvasWithinTenPixelsInclusive) {
    Point const pointer(100, 100, 0);
    SnapCase const cases[] = {
        {"left edge at exactly 10",
         Point(-310, 100, 0),
         Point(90, 100, 0),
         {SnapLine(Point(0, 0, 0), Point(0, 1, 0))}},
        {"left edge at 10.0001", Point(-309.9999, 100, 0), pointer, {}},
        {"right edge from outside",
         Point(325, 100, 0),
         Point(95, 100, 0),
         {SnapLine(Point(640, 480, 0), Point(640, 481, 0))}},
        {"top edge",
         Point(100, 231, 0),
         Point(100, 109, 0),
         {SnapLine(Point(640, 480, 0), Point(641, 480, 0))}},
        {"centre on y, right edge on x",
         Point(315, 5, 0),
         Point(105, 95, 0),
         {SnapLine(Point(320, 240, 0), Point(321, 240, 0)),
          SnapLine(Point(640, 480, 0), Point(640, 481, 0))}},
        {"nothing in reach", Point(100, 100, 0), pointer, {}},
    };
    for (SnapCase const& c : cases) {
        auto const s = snapper();
        EXPECT_EQ(c.expected, s->snap(pointer, {c.moving}, toWindow, 0, {})) << c.name;
        EXPECT_EQ(c.lines, s->lines()) << c.name;
        EXPECT_EQ(c.expected, s->fakeEvent()) << c.name;
    }
}

TEST_F(TranslateSnapperTest, EachAxisSnapsOnceToTheFirstMovingPointInReach) {
    auto const s = snapper();
    // Both points are in reach of the centre on x; the first one sets the correction.
    Point const result = s->snap(Point(0, 0, 0), {Point(4, 100, 0), Point(-2, 100, 0)}, toWindow, 0, {});
    EXPECT_EQ(Point(-4, 0, 0), result);
    EXPECT_EQ(1u, s->lines().size());
}

TEST_F(TranslateSnapperTest, FakeEventIsTheOriginBeforeAnySnap) {
    EXPECT_EQ(Point(0, 0, 0), snapper()->fakeEvent());
}

TEST_F(TranslateSnapperTest, TheEarlierTargetWinsOverANearerClipPoint) {
    movieAt(5);
    auto const s = snapper();
    // 8 from the canvas centre, 3 from the clip's centre: the canvas centre comes first.
    EXPECT_EQ(Point(-8, 0, 0), s->snap(Point(0, 0, 0), {Point(8, 100, 0)}, toWindow, 10, {}));
    EXPECT_EQ((SnapLineList{SnapLine(Point(320, 240, 0), Point(320, 241, 0))}), s->lines());
}

TEST_F(TranslateSnapperTest, OtherClipsAtTheTimeAreTargetsUnlessFiltered) {
    auto const clip = movieAt(5);
    // The clip's left edge lies at 5 - 32 = -27; only the clip can catch a point at -26.
    Point const moving(-26, 100, 0);
    auto const s = snapper();
    EXPECT_EQ(Point(-1, 0, 0), s->snap(Point(0, 0, 0), {moving}, toWindow, 10, {}));
    EXPECT_EQ((SnapLineList{SnapLine(Point(293, 216, 0), Point(293, 217, 0))}), s->lines());

    auto const notThisClip = [clip](std::shared_ptr<VisualMedia const> const& other) {
        return other != std::dynamic_pointer_cast<VisualMedia const>(clip);
    };
    EXPECT_EQ(Point(0, 0, 0), s->snap(Point(0, 0, 0), {moving}, toWindow, 10, notThisClip));
    EXPECT_TRUE(s->lines().empty());
    // After its end the clip is no target.
    EXPECT_EQ(Point(0, 0, 0), s->snap(Point(0, 0, 0), {moving}, toWindow, 60, {}));
    s->clearLines();
    EXPECT_TRUE(s->lines().empty());
}

// Which points each real kind offers, at a clip-local time.
TEST_F(TranslateSnapperTest, SnapPointsOfEachKind) {
    struct KindCase {
        ClipKind kind;
        std::size_t points;
    };
    KindCase const cases[] = {
        {ClipKind::Audio, 0},           {ClipKind::Caption, 0},         {ClipKind::Group, 0},
        {ClipKind::ImageTransition, 0}, {ClipKind::AudioTransition, 0}, {ClipKind::Video, 5},
        {ClipKind::Image, 5},           {ClipKind::ScreenRecording, 5}, {ClipKind::TextBox, 5},
        {ClipKind::Unified, 5},
    };
    int i = 0;
    for (KindCase const& c : cases) {
        auto const clip = project.kinds.place(c.kind, i % VtTest::RealKindsProject::kNumTracks, 200 * i, 60);
        ++i;
        SnapInterestPointDispatcher dispatcher(10);
        clip->receiveDispatcher(&dispatcher);
        EXPECT_EQ(c.points, dispatcher.points()->size()) << VtTest::kindName(c.kind);
    }
}

TEST_F(TranslateSnapperTest, APictureOffersItsCentreThenItsCorners) {
    auto const clip = std::dynamic_pointer_cast<VisualMedia const>(movieAt(5));
    SnapInterestPointDispatcher::PointList const expected = {
        Point(5, 0, 0), Point(-27, -24, 0), Point(-27, 24, 0), Point(37, 24, 0), Point(37, -24, 0)};
    EXPECT_EQ(expected, SnapInterestPointDispatcher::pointsOf(*clip, 10));
}

TEST_F(TranslateSnapperTest, ACalloutOffersItsOriginThenItsHandles) {
    auto const callout = std::dynamic_pointer_cast<Callout>(project.kinds.place(ClipKind::Callout, 0, 0, 60));
    auto const drawing = VtEditorTest::textCalloutDrawing(VtEditorTest::Lock(project.kinds.project),
                                                          "callout-rounded-rectangle", 0, 0, 100, 40);
    project.kinds.edit([&](CommandHandler&) { VtEditorTest::showDrawing(*callout, drawing); });
    auto const points = SnapInterestPointDispatcher::pointsOf(*callout, 10);
    TransformMatrix const matrix = callout->transformAtTime(SafeRational(10));
    auto const handles = CalloutControlPointCalculator::create()->calcControlPoints(
        callout, callout->toParameterTime(callout->opacity(), SafeRational(10)));
    ASSERT_FALSE(handles->empty());
    ASSERT_EQ(handles->size() + 1, points.size());
    EXPECT_EQ(matrix * Point(0, 0, 0), points.front());
    std::size_t i = 1;
    for (ControlPointInfo const& handle : *handles)
        EXPECT_EQ(matrix * handle.point(), points[i++]) << handle.name();
}

} // namespace

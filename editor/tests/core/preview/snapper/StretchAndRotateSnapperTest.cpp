// Snapping a resize handle and a rotation handle, on a real 640 x 480 project: the stretch snapper
// tries the canvas centre, its corners and the other clips' centres and corners in order, x before y,
// one correction slid along the handle's diagonal and one guide, nothing for a turned clip; the
// rotate snapper lays the handle's direction onto the axes through the centre within 0.1 radians.
#include "editor/core/preview/snapper/RotateSnapper.h"
#include "editor/core/preview/snapper/StretchSnapper.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace VtEditor;
using namespace VtMediaLib;

namespace {

// A 640 x 480 view at zoom 1 without pan: canvas units plus the view's centre.
Point toWindow(Point const& world) {
    return Point(world.x() + 320, world.y() + 240, 0);
}

constexpr double pi = std::numbers::pi;

class StretchSnapperTest : public ::testing::Test {
protected:
    std::shared_ptr<StretchSnapper> snapper() { return StretchSnapper::create(project.zu->timeline()); }

    VtEditorTest::EditorProject project;
};

// The pointer at (400, 300); the handle, in canvas units, near a guide. An aspect of 2 slides the
// other coordinate by half (x corrections) or twice (y corrections) the correction.
TEST_F(StretchSnapperTest, CorrectsOneAxisAlongTheHandlesDiagonal) {
    Point const pointer(400, 300, 0);
    struct Case {
        char const* name;
        int mode;
        Point handle;
        Point expected;
        SnapLine line;
    };
    Case const cases[] = {
        // Centre target (320, 240): the handle's x is 4 right of it.
        {"x, standard diagonal", 4, Point(4, 100, 0), Point(396, 302, 0),
         SnapLine(Point(320, 240, 0), Point(320, 241, 0))},
        {"x, other diagonal", 0, Point(4, 100, 0), Point(396, 298, 0),
         SnapLine(Point(320, 240, 0), Point(320, 241, 0))},
        {"x, mode 2 as 0", 2, Point(-4, 100, 0), Point(404, 302, 0),
         SnapLine(Point(320, 240, 0), Point(320, 241, 0))},
        // Top-right corner (640, 480): y 6 below it, x far off every target.
        {"y, standard diagonal", 4, Point(100, 234, 0), Point(388, 306, 0),
         SnapLine(Point(640, 480, 0), Point(641, 480, 0))},
        {"y, other diagonal", 0, Point(100, 234, 0), Point(412, 306, 0),
         SnapLine(Point(640, 480, 0), Point(641, 480, 0))},
    };
    for (Case const& c : cases) {
        auto const s = snapper();
        s->setMode(c.mode);
        Point const result = s->snap(pointer, {c.handle}, toWindow, 0, Point(0, 0, 0), {}, 2.0);
        EXPECT_EQ(c.expected, result) << c.name;
        EXPECT_EQ(c.expected, s->fakeEvent()) << c.name;
        ASSERT_EQ(1u, s->lines().size()) << c.name;
        EXPECT_EQ(c.line, s->lines().front()) << c.name;
    }
}

// The first target wins, even when a later one is nearer, and x is tried before y of each target:
// the handle 9 pixels right of the centre in x and 1 below the top edge in y snaps in x only.
TEST_F(StretchSnapperTest, TheFirstTargetAndXFirstWin) {
    auto const s = snapper();
    Point const result =
        s->snap(Point(400, 300, 0), {Point(9, 239, 0)}, toWindow, 0, Point(0, 0, 0), {}, 1.0);
    EXPECT_EQ(Point(391, 309, 0), result);
    ASSERT_EQ(1u, s->lines().size());
    EXPECT_EQ(SnapLine(Point(320, 240, 0), Point(320, 241, 0)), s->lines().front());
}

// Other clips' centres and corners are targets when the filter lets them through.
TEST_F(StretchSnapperTest, OtherClipsCornersAreTargets) {
    project.addUnifiedMixer(1);
    auto const movie = project.movie(0, 0, 60);
    // The 64 x 48 movie at the centre: its top-right corner is (32, 24), far from the canvas's guides.
    Point const handle(35, 150, 0);
    auto const s = snapper();
    Point const result = s->snap(Point(400, 300, 0), {handle}, toWindow, 10, Point(0, 0, 0), {}, 1.0);
    EXPECT_EQ(Point(397, 303, 0), result);
    ASSERT_EQ(1u, s->lines().size());
    EXPECT_EQ(SnapLine(Point(352, 264, 0), Point(352, 265, 0)), s->lines().front());
    // Filtered out, the movie is no target.
    Point const free = s->snap(
        Point(400, 300, 0), {handle}, toWindow, 10, Point(0, 0, 0),
        [](std::shared_ptr<VisualMedia const> const&) { return false; }, 1.0);
    EXPECT_EQ(Point(400, 300, 0), free);
    EXPECT_TRUE(s->lines().empty());
}

// Turned off the canvas's axes a clip does not snap; a quarter turn (within 0.001) does. A collapsed
// clip's aspect gives no finite correction: the pointer stays.
TEST_F(StretchSnapperTest, TurnedOrCollapsedClipsDoNotSnap) {
    struct Case {
        Point rotation;
        double aspect;
        bool snaps;
    };
    for (Case const& c : {Case{Point(0, 0, pi / 2 + 0.0005), 1, true}, Case{Point(0, 0, -pi), 1, true},
                          Case{Point(0, 0, 0.01), 1, false}, Case{Point(0.002, 0, 0), 1, false},
                          Case{Point(0, 0, 0), 0, false}}) {
        auto const s = snapper();
        Point const result =
            s->snap(Point(400, 300, 0), {Point(4, 100, 0)}, toWindow, 0, c.rotation, {}, c.aspect);
        EXPECT_EQ(c.snaps, result != Point(400, 300, 0)) << c.rotation << " " << c.aspect;
        EXPECT_EQ(c.snaps, !s->lines().empty());
    }
}

class RotateSnapperTest : public ::testing::Test {
protected:
    VtEditorTest::EditorProject project;
};

// About the centre (320, 240): the handle's direction within 0.1 radians of an axis, from either side
// of the leftward one, moves the pointer to 100 pixels from the centre, turned so that the handle's
// direction lies on the axis; at exactly 0.1 nothing snaps.
TEST_F(RotateSnapperTest, LaysTheHandlesDirectionOntoAnAxis) {
    struct Case {
        double handle;
        double pointer;
        double snapped; // the corrected pointer's direction, or NAN for none
        bool horizontal;
    };
    for (Case const c : {Case{0.05, 0.3, 0.25, true}, Case{3.1, 3.1, pi, true}, Case{-3.1, -3.1, -pi, true},
                         Case{pi / 2 - 0.05, 1.0, 1.05, false}, Case{-pi / 2 + 0.02, -1.0, -1.02, false},
                         Case{0.1, 0.1, NAN, false}, Case{0.8, 0.8, NAN, false}}) {
        auto const s = RotateSnapper::create(project.zu->timeline());
        Point const centre(0, 0, 0);
        Point const moving(50 * std::cos(c.handle), 50 * std::sin(c.handle), 0);
        Point const pointer(320 + 70 * std::cos(c.pointer), 240 + 70 * std::sin(c.pointer), 0);
        Point const result = s->snapAbout(pointer, moving, toWindow, centre);
        if (std::isnan(c.snapped)) {
            EXPECT_EQ(pointer, result) << c.handle;
            EXPECT_TRUE(s->lines().empty()) << c.handle;
            continue;
        }
        double const direction = std::atan2(result.y() - 240, result.x() - 320);
        EXPECT_NEAR(0, std::remainder(direction - c.snapped, 2 * pi), 1e-9) << c.handle;
        EXPECT_NEAR(100, std::hypot(result.x() - 320, result.y() - 240), 1e-9) << c.handle;
        ASSERT_EQ(1u, s->lines().size()) << c.handle;
        EXPECT_EQ(c.horizontal, s->lines().front().p1().y() == s->lines().front().p2().y()) << c.handle;
    }
}

// The general snap takes the first accepted clip's origin as the centre, at any time of the
// timeline; without one it leaves the pointer alone.
TEST_F(RotateSnapperTest, TakesTheFirstAcceptedClipsOriginAsTheCentre) {
    project.addUnifiedMixer(1);
    auto const movie = std::dynamic_pointer_cast<VisualMedia const>(project.movie(0, 100, 60));
    auto const s = RotateSnapper::create(project.zu->timeline());
    Point const moving(50 * std::cos(0.05), 50 * std::sin(0.05), 0);
    Point const pointer(400, 250, 0);
    auto const onlyMovie = [movie](std::shared_ptr<VisualMedia const> const& clip) { return clip == movie; };
    Point const result = s->snap(pointer, {moving}, toWindow, 10, onlyMovie);
    EXPECT_NE(pointer, result);
    ASSERT_EQ(1u, s->lines().size());
    EXPECT_EQ(Point(320, 240, 0), s->lines().front().p1());
    Point const none = s->snap(pointer, {moving}, toWindow, 10,
                               [](std::shared_ptr<VisualMedia const> const&) { return false; });
    EXPECT_EQ(pointer, none);
    EXPECT_TRUE(s->lines().empty());
}

} // namespace

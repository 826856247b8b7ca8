// The handles of real callouts: which handles each drawing kind has on and off screen, where they lie
// and what a drag of each does to the parameters it names.
#include "editor/core/callouts/CalloutControlPointCalculator.h"

#include "editor/core/callouts/ControlPointEditFuncs.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "support/CalloutShapes.h"
#include "support/RealClipKinds.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace VtEditor;
using namespace VtMediaLib;
using VtTest::ClipKind;

namespace {

// A callout on a track over [0, 60) showing the drawing the maker builds.
struct CalloutOnTrack {
    // A function that builds the drawing is passed instead of a finished drawing, because building
    // nodes takes a lock on the project, and that project exists only once the member kinds has
    // been constructed.
    explicit CalloutOnTrack(std::function<VtEditorTest::Drawing(VtEditorTest::Lock const&)> const& maker) {
        // The cast gives null if the clip placed were not a Callout; the later steps dereference
        // the result without a check.
        callout = std::dynamic_pointer_cast<Callout>(kinds.place(ClipKind::Callout, 0, 0, 60));
        // The lock is a temporary that ends with this statement, so the drawing is built under it
        // and it is gone before the edit on the next line begins.
        auto const drawing = maker(VtEditorTest::Lock(kinds.project));
        kinds.edit([&](CommandHandler&) { VtEditorTest::showDrawing(*callout, drawing); });
    }

    // Handles and parameter values are asked for in parameter time, not in track ticks. The
    // opacity parameter serves as the reference for the conversion, and both handles() and drag()
    // go through here so that they mean the same instant.
    RationalTime at(long long tick) const {
        return callout->toParameterTime(callout->opacity(), SafeRational(tick));
    }

    std::shared_ptr<ControlPointList> handles(long long tick = 0) const {
        return CalloutControlPointCalculator::create()->calcControlPoints(callout, at(tick));
    }

    // Looks the handle up by name and returns a copy, since the list it came from is gone when the
    // method returns.
    ControlPointInfo handle(std::string const& name) const {
        auto const list = handles();
        for (ControlPointInfo const& info : *list)
            if (info.name() == name)
                return info;
        // ADD_FAILURE marks the test as failed but does not leave it. The empty info returned next
        // has no parameters, so drag() on an unknown name yields an empty map.
        ADD_FAILURE() << "no handle " << name;
        return ControlPointInfo();
    }

    // What a drag of the handle by (dx, dy) sets each of its parameters to, by parameter name.
    std::map<std::string, double> drag(std::string const& name, double dx, double dy, int flags = 0) const {
        // Nothing is written to the callout: the edit functions only compute. Each gets the
        // handle's position, the position after the drag, the parameter's present value at tick 0
        // and the flags, so successive drags in a test all start from the same state.
        ControlPointInfo const info = handle(name);
        Point const a = info.point();
        Point const b(a.x() + dx, a.y() + dy, 0.0);
        std::map<std::string, double> values;
        // Results are keyed by the parameter's ident alone; of two parameters with the same ident
        // on one handle only the later would remain.
        for (auto const& param : info.params())
            values[param.param->ident()] = param.func(a, b, param.param->valueAtTime(at(0)), flags);
        return values;
    }

    // Declared before callout so that it is constructed first and destroyed last; the callout's
    // reference is released while the project still exists.
    VtTest::RealKindsProject kinds;
    std::shared_ptr<Callout> callout;
};

// The order of the list is kept, so the comparisons below check the order of the handles as well
// as their names.
std::vector<std::string> namesOf(ControlPointList const& list) {
    std::vector<std::string> names;
    for (ControlPointInfo const& info : list)
        names.push_back(info.name());
    return names;
}

// Corners come first and side middles after; the text handles below run the other way round.
std::vector<std::string> const kEdgeNames = {"edgeTopLeft",    "edgeTopRight", "edgeBottomRight",
                                             "edgeBottomLeft", "edgeLeftMid",  "edgeRightMid",
                                             "edgeTopMid",     "edgeBottomMid"};

// The first list is taken by value, so the shared constants stay unchanged. Nested calls chain:
// the speech bubble gets 8 edge names, 8 text names and its tail, 17 in all.
std::vector<std::string> plus(std::vector<std::string> names, std::vector<std::string> const& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

std::vector<std::string> const kTextNames = {"textLeftMid",    "textTopMid",     "textRightMid",
                                             "textBottomMid",  "textTopLeft",    "textTopRight",
                                             "textBottomLeft", "textBottomRight"};

// The off-screen list is expected both before the callout's first tick and from its end on.
struct KindCase {
    char const* kind;
    std::vector<std::string> onScreen;
    std::vector<std::string> offScreen;
};

VtEditorTest::Drawing drawingFor(VtEditorTest::Lock const& lock, std::string const& kind) {
    // This test must come first: "arrow-1d" also contains "arrow" and would otherwise get the
    // two-sided arrow drawing, which is built from other values than a single end point.
    if (kind == "arrow-1d")
        return VtEditorTest::pointDrawing(lock, kind, 100, 50);
    // Calling rfind with position 0 asks whether the kind starts with "shape-". "callout-arrow" is
    // caught by the search for "arrow", while "highlight-rectangle" matches nothing here and gets
    // the text drawing below.
    if (kind.find("arrow") != std::string::npos || kind.rfind("shape-", 0) == 0 || kind == "polygon")
        return VtEditorTest::arrowDrawing(lock, kind, 100, 50, 50, 20);
    return VtEditorTest::textCalloutDrawing(lock, kind, 0, 0, 100, 40);
}

class HandlesOfKind : public testing::TestWithParam<KindCase> {};

// On screen at the callout's first tick, off screen at its end.
TEST_P(HandlesOfKind, OnAndOffScreen) {
    KindCase const& c = GetParam();
    CalloutOnTrack const on([&](auto const& lock) { return drawingFor(lock, c.kind); });
    EXPECT_EQ(c.onScreen, namesOf(*on.handles(0)));
    // The range [0, 60) is half open, so 60 is the first tick past it and -1 the last one before
    // it.
    EXPECT_EQ(c.offScreen, namesOf(*on.handles(60)));
    EXPECT_EQ(c.offScreen, namesOf(*on.handles(-1)));
}

// The rows cover the different outcomes: a polygon has no handles at all, text callouts and the
// arrow shape keep only their edges off screen, and the line arrow loses its single handle there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HandlesOfKind,
    testing::Values(KindCase{"shape-star", kEdgeNames, kEdgeNames},
                    KindCase{"highlight-rectangle", kEdgeNames, kEdgeNames}, KindCase{"polygon", {}, {}},
                    KindCase{"callout-rounded-rectangle", plus(kEdgeNames, kTextNames), kEdgeNames},
                    KindCase{"callout-ellipse", plus(kEdgeNames, kTextNames), kEdgeNames},
                    KindCase{"callout-blam", plus(kEdgeNames, kTextNames), kEdgeNames},
                    KindCase{"callout-speechbubble", plus(plus(kEdgeNames, kTextNames), {"tailPoint"}),
                             kEdgeNames},
                    KindCase{"callout-arrow", plus(kEdgeNames, kTextNames), kEdgeNames},
                    KindCase{"shape-arrow",
                             plus(kEdgeNames, {"arrowLeftMid", "arrowTopMid", "arrowRightMid",
                                               "arrowBottomMid", "arrowTopRight", "arrowBottomRight"}),
                             kEdgeNames},
                    KindCase{"arrow-1d", {"end-point"}, {}}),
    [](auto const& info) {
        // GoogleTest does not accept a hyphen in the name of a parameterised test, so "arrow-1d"
        // becomes "arrow1d". The names must stay distinct once the hyphens are gone.
        std::string name = info.param.kind;
        std::erase(name, '-');
        return name;
    });

TEST(EdgeHandles, ScaleTheCalloutWhileTheOppositeSideStays) {
    // Its extent is 200 x 100 around the origin.
    CalloutOnTrack const box([](auto const& lock) {
        return VtEditorTest::arrowDrawing(lock, "highlight-rectangle", 100, 50, 50, 20);
    });
    EXPECT_EQ(Point(100, 0, 0), box.handle("edgeRightMid").point());
    // The info is kept in a variable because handle() returns a copy; a reference to the params of
    // the temporary would dangle after the statement.
    ControlPointInfo const right = box.handle("edgeRightMid");
    auto const& params = right.params();
    ASSERT_EQ(4u, params.size());
    // Dragging the right side by 50 widens 200 to 250, hence 1.25. With flag 1 only the x scale
    // follows; with flags 0 the y scale takes the same factor and the proportions stay. The centre
    // then has to move by 25, since 25 - 125 is again -100.
    EXPECT_DOUBLE_EQ(1.25, params[0].func(Point(100, 0, 0), Point(150, 0, 0), 1.0, 1));
    EXPECT_DOUBLE_EQ(1.0, params[1].func(Point(100, 0, 0), Point(150, 0, 0), 1.0, 1));
    EXPECT_DOUBLE_EQ(1.25, params[1].func(Point(100, 0, 0), Point(150, 0, 0), 1.0, 0));
    // The centre moves by a quarter of the drag so that the left side stays at -100.
    EXPECT_DOUBLE_EQ(25.0, params[2].func(Point(100, 0, 0), Point(150, 0, 0), 0.0, 1));
    ControlPointInfo const topRight = box.handle("edgeTopRight");
    auto const& corner = topRight.params();
    // The drag asks for (200 + 100) / 200 = 1.5 in x and (100 + 25) / 100 = 1.25 in y. Without
    // flags both scales take 1.5, so the shape keeps its proportions.
    EXPECT_DOUBLE_EQ(1.5, corner[0].func(Point(100, 50, 0), Point(200, 75, 0), 1.0, 0));
    EXPECT_DOUBLE_EQ(1.5, corner[1].func(Point(100, 50, 0), Point(200, 75, 0), 1.0, 0));
}

TEST(ReshapingEdgeHandles, ChangeTheDrawingsScaleHeldByItsNode) {
    CalloutOnTrack const shape(
        [](auto const& lock) { return VtEditorTest::arrowDrawing(lock, "shape-star", 100, 50, 50, 20); });
    ControlPointInfo const right = shape.handle("edgeRightMid");
    auto const& params = right.params();
    ASSERT_EQ(4u, params.size());
    EXPECT_EQ("scale-x", params[0].param->ident());
    EXPECT_EQ("scale-y", params[1].param->ident());
    // For a star the scales belong to a holder other than the callout, while the third parameter
    // is still the callout's own. The casts bring the callout to the Parametric base so that the
    // pointers compare as the same type.
    EXPECT_NE(static_cast<Parametric const*>(shape.callout.get()), params[0].holder.get());
    EXPECT_EQ(static_cast<Parametric const*>(shape.callout.get()), params[2].holder.get());
}

// r is the drawing's "textrect-ratio", 0.8.
TEST(TextHandles, ChangeTheRadiiByTheDragOverTheRatio) {
    // A text box of 80 x 32 reaches 40 and 16 from the centre; divided by 0.8 that gives the radii
    // 50 and 20 used below.
    CalloutOnTrack const square([](auto const& lock) {
        return VtEditorTest::textCalloutDrawing(lock, "callout-rounded-rectangle", 0, 0, 80, 32);
    });
    // Radii 50 and 20.
    EXPECT_DOUBLE_EQ(50.0 + 10.0 / 0.8, square.drag("textRightMid", 10, 0)["radius-x"]);
    // Unclamped this would be 50 - 200 / 0.8 = -200; a radius stops at 0.1 and never reaches zero
    // or turns negative.
    EXPECT_DOUBLE_EQ(0.1, square.drag("textRightMid", -200, 0)["radius-x"]);
    EXPECT_DOUBLE_EQ(20.0 + 5.0 / 0.8, square.drag("textTopMid", 0, 5)["radius-y"]);
    ControlPointInfo const topLeft = square.handle("textTopLeft");
    auto const& corner = topLeft.params();
    ASSERT_EQ(2u, corner.size());
    // The corner lists the y radius before the x radius, so code that indexes its parameters must
    // not assume x first.
    EXPECT_EQ("radius-y", corner[0].param->ident());
    EXPECT_EQ("radius-x", corner[1].param->ident());
    // The handle sits on the corner of the text rectangle, not on the ellipse: 50 * 0.8 = 40 and
    // 20 * 0.8 = 16, with y growing upwards.
    EXPECT_EQ(Point(-40, 16, 0), square.handle("textTopLeft").point());
}

TEST(TextHandles, OfABlamMultiplyItsScale) {
    CalloutOnTrack const blam([](auto const& lock) {
        auto drawing = VtEditorTest::textCalloutDrawing(lock, "callout-blam", 0, 0, 80, 32);
        // The blam's text handles work on this extra scale node instead of on the radii, so the
        // drawing needs it with both values before it is shown.
        VtMediaLib::refcount_ptr<VtMediaLib::VectorNode> scale(
            VtMediaLib::VectorNode::create(lock, "scale", "scale"));
        scale->addValue<double>(lock, "scale-x", 1.0);
        scale->addValue<double>(lock, "scale-y", 1.0);
        drawing->addChild(scale);
        return drawing;
    });
    ControlPointInfo const rightHandle = blam.handle("textRightMid");
    auto const& right = rightHandle.params();
    ASSERT_EQ(1u, right.size());
    // The factor is the ratio of the distances from the centre, 60 / 40 = 1.5. On the left both
    // signs are negative and cancel, giving the same result.
    EXPECT_DOUBLE_EQ(1.5, right[0].func(Point(40, 0, 0), Point(60, 0, 0), 1.0, 0));
    EXPECT_DOUBLE_EQ(1.5,
                     blam.handle("textLeftMid").params()[0].func(Point(-40, 0, 0), Point(-60, 0, 0), 1.0, 0));
}

TEST(ArrowHandles, LeftSideMovesTheTailEndAndKeepsTheHead) {
    CalloutOnTrack const arrow([](auto const& lock) {
        return VtEditorTest::arrowDrawing(lock, "shape-arrow", 100, 40, 50, 20, false);
    });
    auto values = arrow.drag("arrowLeftMid", -20, 0);
    // The length grows from 200 to 220, so the half length is 110 and the centre moves 10 to the
    // left. Measured from that centre, fleche-x must rise from 50 to 60 to stay where it was: 60 -
    // 10 = 50.
    EXPECT_DOUBLE_EQ(110.0, values["rect-rx"]);
    EXPECT_DOUBLE_EQ(60.0, values["fleche-x"]);
    ControlPointInfo const leftHandle = arrow.handle("arrowLeftMid");
    auto const& left = leftHandle.params();
    ASSERT_EQ(3u, left.size());
    // The callout's x translation follows half the drag.
    EXPECT_DOUBLE_EQ(-10.0, left[2].func(Point(-100, 0, 0), Point(-120, 0, 0), 0.0, 0));
    // The shaft's half height stays within [0.1, rect-ry].
    EXPECT_DOUBLE_EQ(40.0, arrow.drag("arrowTopMid", 0, 1000)["fleche-ry"]);
    EXPECT_DOUBLE_EQ(0.1, arrow.drag("arrowTopMid", 0, -1000)["fleche-ry"]);
}

TEST(ArrowHandles, RightSideKeepsTheHeadBaseWithinTheWholeHalfLength) {
    CalloutOnTrack const arrow([](auto const& lock) {
        return VtEditorTest::arrowDrawing(lock, "shape-arrow", 150.7, 40, 50, 20, false);
    });
    // The upper limit is the half length 150.7 without its fraction, 150. The lower limit is the
    // negative of that plus 0.1, so the allowed range is -149.9 to 150.
    EXPECT_DOUBLE_EQ(150.0, arrow.drag("arrowRightMid", 1000, 0)["fleche-x"]);
    EXPECT_DOUBLE_EQ(0.1 - 150.0, arrow.drag("arrowRightMid", -1000, 0)["fleche-x"]);
}

TEST(TailHandles, FollowTheDragInTheirOwnDirections) {
    CalloutOnTrack const bubble([](auto const& lock) {
        return VtEditorTest::textCalloutDrawing(lock, "callout-speechbubble", 0, 0, 80, 32);
    });
    EXPECT_EQ(Point(30, -40, 0), bubble.handle("tailPoint").point());
    // The tail's stored y runs against the handle's: a handle at -40 dragged up by 10 takes the
    // value from 40 to 30. The line arrow below has no such flip, and 50 becomes 60.
    EXPECT_DOUBLE_EQ(30.0, bubble.drag("tailPoint", 0, 10)["point-y"]);
    CalloutOnTrack const line(
        [](auto const& lock) { return VtEditorTest::pointDrawing(lock, "arrow-1d", 100, 50); });
    EXPECT_EQ(Point(100, 50, 0), line.handle("end-point").point());
    EXPECT_DOUBLE_EQ(60.0, line.drag("end-point", 0, 10)["point-y"]);
    EXPECT_DOUBLE_EQ(110.0, line.drag("end-point", 10, 0)["point-x"]);
}

TEST(ControlPointInfo, AddParamsAppendsCopiesInOrder) {
    // Builds an edit function that ignores its arguments and returns a fixed number, so each entry
    // can be recognised by its result.
    auto param = [](double v) { return [v](Point const&, Point const&, double, int) { return v; }; };
    ControlPointInfo a("a", Point(1, 2, 0));
    ControlPointInfo b;
    ControlPointInfo c;
    a.addParam(ParametricHolder(), nullptr, param(1));
    // Chaining works only if addParam returns the object itself; with a returned copy the second
    // entry would be lost to b.
    b.addParam(ParametricHolder(), nullptr, param(2)).addParam(ParametricHolder(), nullptr, param(3));
    c.addParam(ParametricHolder(), nullptr, param(4));
    a.addParams(b).addParams(c);
    std::vector<double> got;
    for (auto const& entry : a.params())
        got.push_back(entry.func(Point(), Point(), 0, 0));
    EXPECT_EQ((std::vector<double>{1, 2, 3, 4}), got);
    // Appending b to a must leave b's own two entries in place.
    EXPECT_EQ(2u, b.params().size());
    EXPECT_EQ("", ControlPointInfo().name());
    EXPECT_EQ(Point(0, 0, 0), ControlPointInfo().point());
}

TEST(ControlPointEditFuncs, RadiiAndClamps) {
    namespace Edit = ControlPointEditFuncs;
    Point const origin(0, 0, 0);
    EXPECT_DOUBLE_EQ(0.1, Edit::negativeXRadiusEdit(origin, Point(10, 0, 0), 1.0, 2.0));
    EXPECT_DOUBLE_EQ(7.0, Edit::positiveXRadiusEdit(origin, Point(10, 0, 0), 2.0, 2.0));
    // Despite the names, yEditor subtracts the drag (2 - 5 = -3) and negativeYEdit adds it (2 + 5
    // = 7).
    EXPECT_DOUBLE_EQ(-3.0, Edit::yEditor(origin, Point(0, 5, 0), 2.0, 0));
    EXPECT_DOUBLE_EQ(7.0, Edit::negativeYEdit(origin, Point(0, 5, 0), 2.0, 0));
    EXPECT_DOUBLE_EQ(1.0, Edit::halfNegativeXEdit(origin, Point(2, 0, 0), 2.0, 0));
    // The value is divided by the ratio of the two x positions: 4 / (4 / 2) = 2.
    EXPECT_DOUBLE_EQ(2.0, Edit::divideXRatio(Point(2, 0, 0), Point(4, 0, 0), 4.0, 0));
    auto const anything = [](Point const&, Point const&, double, int) { return 1000.0; };
    // maxClamp takes the larger of result and bound, minClamp the smaller. So 1000 stays 1000 and
    // is then cut to 0.05, while -1000 is first raised to 0.1 and cut to 0.05 as well: where the
    // bounds cross, the outer clamp wins.
    EXPECT_DOUBLE_EQ(0.05, Edit::minClamp(Edit::maxClamp(anything, 0.1), 0.05)(origin, origin, 0, 0));
    auto const nothing = [](Point const&, Point const&, double, int) { return -1000.0; };
    EXPECT_DOUBLE_EQ(0.05, Edit::minClamp(Edit::maxClamp(nothing, 0.1), 0.05)(origin, origin, 0, 0));
    // Both points are transformed before the edit sees them, so a drag of 1 under a scale of 0.5
    // adds 0.5 to the value of 2.
    EXPECT_DOUBLE_EQ(2.5, Edit::pointTransformingFunc(Edit::xEditor, TransformMatrix::scale(0.5, 1, 1),
                                                      origin, Point(1, 0, 0), 2.0));
}

} // namespace

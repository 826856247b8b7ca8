/*
 * Checks the functions that slide a clip across the canvas edge or rotate it, by the numbers they
 * return and the XML they write. A slide takes the canvas and clip sizes from a context set
 * beforehand with setAuxInfo, and then blends between an off-canvas position and the value passed
 * to execute. Positions count from the canvas centre, so the expected values are sums of half
 * sizes. Rotation, and the vertical functions at angle 0, need no context, and the XML cases run
 * without one too.
 */
#include "edgemods/SlideTestModel.h"
#include "medialib/edgemods/MixerXSlideFuncUtil.h"
#include "medialib/edgemods/MixerXSlideInFunc.h"
#include "medialib/edgemods/MixerXSlideOutFunc.h"
#include "medialib/edgemods/MixerYSlideInFunc.h"
#include "medialib/edgemods/MixerYSlideOutFunc.h"
#include "medialib/edgemods/RotateFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

constexpr double kPi = 3.141592653589793;

// A 640 x 480 canvas and a 320 x 240 clip without crop, scale 1 and an
// identity transform, handed to the functions as their context.
class SlideFuncTest : public ::testing::Test {
protected:
    // The context does not keep the clip alive; the fixture's shared_ptr does, and one test below
    // drops it on purpose.
    SlideFuncTest() { context.setVisualMedia(clip).setTimeline(timeline); }

    // Takes the function by value and returns it with its concrete type, so a test can attach a
    // temporary and still call members that the base class lacks.
    template <class F> F attached(F function) const {
        function.setAuxInfo(context);
        return function;
    }

    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::shared_ptr<SlideTestClip> clip = std::make_shared<SlideTestClip>(project);
    std::shared_ptr<SlideTestTimeline> timeline = std::make_shared<SlideTestTimeline>(project);
    AuxEdgeModInfo context;
};

// Half the canvas plus half the clip, 320 + 160, puts the centre at -480 when the clip just
// touches the left border. From there the result moves linearly to the value: halfway to 0 is
// -240.
TEST_F(SlideFuncTest, HorizontalSlideInStartsWithTheClipJustLeftOfTheCanvas) {
    MixerXSlideInFunc const in = attached(MixerXSlideInFunc());
    EXPECT_DOUBLE_EQ(in.execute(SafeRational(0), 0), -480);
    EXPECT_DOUBLE_EQ(in.execute(SafeRational(1, 2), 0), -240);
    EXPECT_DOUBLE_EQ(in.execute(SafeRational(1), 0), 0);
    // The start does not depend on where the clip ends up.
    EXPECT_DOUBLE_EQ(in.execute(SafeRational(0), 100), -480);
    EXPECT_DOUBLE_EQ(in.execute(SafeRational(1), 100), 100);
}

TEST_F(SlideFuncTest, HorizontalSlideCountsTheRightCropScaled) {
    // Element 2 is the right crop. changeKeyFrame relies on the key frame at time 0 that the
    // clip's constructor added.
    clip->crop->at(2)->changeKeyFrame(RationalTime(0), 40.0);
    // The scale reaches just the crop term here: the clip's transform is a separate member and
    // stays the identity, so the visible width is still 320 - 40 = 280.
    clip->scaleParam->at(0)->changeKeyFrame(RationalTime(0), 2.0);
    // Visible width 280: -320 - 140 + 40 * 2 / 2.
    EXPECT_DOUBLE_EQ(attached(MixerXSlideInFunc()).execute(SafeRational(0), 0), -420);
}

// Runs from the value to -480, so progress 0 returns the 50 unchanged.
TEST_F(SlideFuncTest, HorizontalSlideOutIsTheSlideInBackwards) {
    MixerXSlideOutFunc const out = attached(MixerXSlideOutFunc());
    EXPECT_DOUBLE_EQ(out.execute(SafeRational(0), 50), 50);
    EXPECT_DOUBLE_EQ(out.execute(SafeRational(1), 0), -480);
    // Past the owner's last tick the progress exceeds 1 and the slide goes on.
    EXPECT_DOUBLE_EQ(out.execute(SafeRational(11, 10), 0), -528);
}

// The start is 240 + 120 = 360, with y positive above the centre. Halfway to 10 is 360 - 350 / 2 =
// 185. The sign of the angle does not change the direction.
TEST_F(SlideFuncTest, VerticalSlideWithAnAngleStartsAboveTheCanvas) {
    for (double angle : {90.0, -90.0}) {
        SCOPED_TRACE(angle);
        MixerYSlideInFunc const in = attached(MixerYSlideInFunc(angle));
        EXPECT_DOUBLE_EQ(in.execute(SafeRational(0), 10), 360);
        EXPECT_DOUBLE_EQ(in.execute(SafeRational(1, 2), 10), 185);
        EXPECT_DOUBLE_EQ(in.execute(SafeRational(1), 10), 10);

        MixerYSlideOutFunc const out = attached(MixerYSlideOutFunc(angle));
        EXPECT_DOUBLE_EQ(out.execute(SafeRational(0), 10), 10);
        EXPECT_DOUBLE_EQ(out.execute(SafeRational(1), 10), 360);
    }
    // Element 3 is the bottom crop: the visible height falls to 200, and 240 + 100 = 340. Unlike
    // the horizontal slide, no extra crop term is added.
    clip->crop->at(3)->changeKeyFrame(RationalTime(0), 40.0);
    EXPECT_DOUBLE_EQ(attached(MixerYSlideInFunc(90)).execute(SafeRational(0), 0), 340);
}

// At angle 0 the functions scale the value instead of sliding: in gives value * progress, out
// gives value * (1 - progress), so 8 at a quarter makes 6.
TEST_F(SlideFuncTest, VerticalFunctionWithAngleZeroRampsWithoutContext) {
    MixerYSlideInFunc const in(0);
    EXPECT_DOUBLE_EQ(in.execute(SafeRational(0), 25), 0);
    EXPECT_DOUBLE_EQ(in.execute(SafeRational(1, 2), 10), 5);
    EXPECT_DOUBLE_EQ(MixerYSlideOutFunc(0).execute(SafeRational(1, 4), 8), 6);
    // NaN is not 0: it slides, and without context that leaves the value.
    EXPECT_DOUBLE_EQ(
        MixerYSlideInFunc(std::numeric_limits<double>::quiet_NaN()).execute(SafeRational(1, 2), 10), 10);
}

// Four ways to lack a context: none set, a clip without geometry, no clip, and a clip destroyed
// after the context was set. In all of them the value 7 comes back and nothing is thrown.
TEST_F(SlideFuncTest, SlidesWithoutAUsableContextLeaveTheValue) {
    auto plainClip = std::make_shared<FakeMedia>(project);
    AuxEdgeModInfo noGeometry;
    noGeometry.setVisualMedia(plainClip).setTimeline(timeline);
    AuxEdgeModInfo noClip;
    noClip.setTimeline(timeline);

    MixerXSlideInFunc detached;
    EXPECT_DOUBLE_EQ(detached.execute(SafeRational(0), 7), 7);
    for (AuxEdgeModInfo const* info : {&noGeometry, &noClip}) {
        MixerXSlideInFunc x;
        x.setAuxInfo(*info);
        EXPECT_DOUBLE_EQ(x.execute(SafeRational(0), 7), 7);
        MixerYSlideInFunc y(90);
        y.setAuxInfo(*info);
        EXPECT_DOUBLE_EQ(y.execute(SafeRational(0), 7), 7);
    }

    MixerXSlideInFunc const in = attached(MixerXSlideInFunc());
    // Releases the fixture's clip while the function still has its context, so the function must
    // notice that the clip is gone.
    clip.reset();
    EXPECT_DOUBLE_EQ(in.execute(SafeRational(0), 7), 7);
}

TEST_F(SlideFuncTest, CopiesCarryTheirOwnContext) {
    MixerXSlideOutFunc original = attached(MixerXSlideOutFunc());
    std::unique_ptr<EdgeModFunc> copy(original.clone());
    // Empties the original's context after cloning; if the two shared it, the copy would also
    // return 0 instead of -480.
    original.setAuxInfo(AuxEdgeModInfo());
    EXPECT_DOUBLE_EQ(copy->execute(SafeRational(1), 0), -480);
    EXPECT_DOUBLE_EQ(original.execute(SafeRational(1), 0), 0);
    EXPECT_EQ(copy->ident(), "MixerXSlideOut");

    // The attached temporary dies at the end of this statement, so the checks below rest on the
    // clone alone.
    std::unique_ptr<MixerYSlideOutFunc> yCopy(attached(MixerYSlideOutFunc(90)).clone());
    EXPECT_EQ(yCopy->angle(), 90);
    EXPECT_DOUBLE_EQ(yCopy->execute(SafeRational(1), 0), 360);
}

// Adds numRotations * 2 * pi * progress to the value, in radians: three rotations at a third of
// the edge make one full turn. A negative count turns the other way.
TEST(RotateFuncTest, TurnsByWholeRotationsThroughTheEdge) {
    RotateFunc const once(1);
    EXPECT_DOUBLE_EQ(once.execute(SafeRational(0), 0.25), 0.25);
    EXPECT_DOUBLE_EQ(once.execute(SafeRational(1, 2), 0.25), 0.25 + kPi);
    EXPECT_DOUBLE_EQ(once.execute(SafeRational(1), 0.25), 0.25 + 2 * kPi);
    EXPECT_DOUBLE_EQ(RotateFunc(-1).execute(SafeRational(1), 0), -2 * kPi);
    EXPECT_DOUBLE_EQ(RotateFunc(3).execute(SafeRational(1, 3), 0), 2 * kPi);
    std::unique_ptr<RotateFunc> copy(RotateFunc(-2).clone());
    EXPECT_EQ(copy->numRotations(), -2);
}

struct XmlCase {
    char const* label;
    // Shared because the parameter generator copies the cases, and the abstract base cannot be
    // copied by value.
    std::shared_ptr<EdgeModFunc> function;
    std::string expected;
};

class EdgeFuncXmlTest : public ::testing::TestWithParam<XmlCase> {};

// Each call of toXML on a stream starts its own numbering, hence id 1 in every case. The last
// check compares the text after the opening bracket with ident, which ties the element name to the
// function.
TEST_P(EdgeFuncXmlTest, WritesOneClosedElementNamedAfterItsIdent) {
    XmlCase const& c = GetParam();
    std::ostringstream out;
    c.function->toXML(out);
    EXPECT_EQ(out.str(), c.expected);
    EXPECT_EQ(c.expected.substr(1, c.function->ident().size()), c.function->ident());
}

// The label becomes part of the test name, so it has to be unique and limited to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Functions, EdgeFuncXmlTest,
    ::testing::Values(
        XmlCase{"XIn", std::make_shared<MixerXSlideInFunc>(), "<MixerXSlideIn id=\"1\" angle=\"0\" />\n"},
        XmlCase{"XOut", std::make_shared<MixerXSlideOutFunc>(), "<MixerXSlideOut id=\"1\" angle=\"0\" />\n"},
        XmlCase{"YIn", std::make_shared<MixerYSlideInFunc>(90), "<MixerYSlideIn id=\"1\" angle=\"90\" />\n"},
        XmlCase{"YInRamp", std::make_shared<MixerYSlideInFunc>(), "<MixerYSlideIn id=\"1\" angle=\"0\" />\n"},
        XmlCase{"YOut", std::make_shared<MixerYSlideOutFunc>(-90),
                "<MixerYSlideOut id=\"1\" angle=\"-90\" />\n"},
        XmlCase{"Rotate", std::make_shared<RotateFunc>(-1), "<Rotate id=\"1\" numRotations=\"-1\" />\n"}),
    [](::testing::TestParamInfo<XmlCase> const& info) { return std::string(info.param.label); });

TEST_F(SlideFuncTest, ClipExtentsFollowCropAndTransform) {
    EXPECT_DOUBLE_EQ(MixerXSlideFuncUtil::calcMediaBeginWidth(clip), 320);
    EXPECT_DOUBLE_EQ(MixerXSlideFuncUtil::calcMediaBeginHeight(clip), 240);

    clip->crop->at(2)->changeKeyFrame(RationalTime(0), 20.0);
    clip->crop->at(3)->changeKeyFrame(RationalTime(0), 40.0);
    // A quarter turn: x takes the (bottom-cropped) height, y the (right-cropped) width.
    clip->transform.at(0, 0) = 0;
    clip->transform.at(0, 1) = -1;
    clip->transform.at(1, 0) = 1;
    clip->transform.at(1, 1) = 0;
    EXPECT_DOUBLE_EQ(MixerXSlideFuncUtil::calcMediaBeginWidth(clip), 240);
    EXPECT_DOUBLE_EQ(MixerXSlideFuncUtil::calcMediaBeginHeight(clip), 320);

    // Here a clip without geometry, or a null one, throws, while the slide functions given such a
    // clip return their value unchanged.
    EXPECT_THROW(MixerXSlideFuncUtil::calcMediaBeginWidth(std::make_shared<FakeMedia>(project)),
                 VtMediaLibException);
    EXPECT_THROW(MixerXSlideFuncUtil::calcMediaBeginHeight(nullptr), VtMediaLibException);
}

} // namespace

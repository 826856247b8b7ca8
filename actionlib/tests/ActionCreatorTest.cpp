/*
 * Checks how action descriptions become actions on a real movie clip, its effects and a callout's
 * drawing. A test builds a description, passes it with a clip and a clip-time span to
 * ActionCreator::createAction, then reads the ranges of the returned action. Restore descriptions
 * stand for the animated parameters, which effectiveRangeDescriptions lists, so their keyframes
 * have to be set before the call. The last test gathers inputs that end in an exception.
 */
#include "actionlib/ActionCreator.h"

#include "ActionTestSupport.h"
#include "actionlib/InterpolaterRange.h"
#include "actionlib/ParameterRangeCreator.h"
#include "actionlib/Transform.h"
#include "actionlib/ZuException.h"
#include "medialib/parameters/LinearInterpolater.h"
#include "medialib/vector/VectorNode.h"

#include <gtest/gtest.h>

using namespace ZuMediaLib;
using namespace ActionTest;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using RD = ActionDescription::RangeDescription;

namespace {

// Google Test builds a new fixture for each test, so keyframes and effects added in one test do
// not reach the next.
class ActionCreatorTest : public testing::Test {
protected:
    void SetUp() override { clip = movie(project, 0); }

    VtTest::RealKindsProject project;
    std::shared_ptr<VtMediaLib::VisualMedia> clip;
    Range<SafeRational> const span{SafeRational(10), SafeRational(20)};
};

TEST_F(ActionCreatorTest, RangesTakeTheirModifiersValues) {
    // The parameter's value at 40 is the x of the description: 0.5 is the left value and (* 0.5 2)
    // = 1.0 the right one. The 100.0 given as x below would make it 200.
    clip->opacity()->addKeyFrame(RationalTime(40), 0.5, RationalTime(0));
    ActionDescription description;
    description.addParameterRange(RD("opacity", OrigToModified(), "(* x 2)"));
    // Ranges are kept sorted by parameter name, so opacity comes to the front and scale0 to the
    // back below.
    description.addParameterRange(RD("scale0", "linr", ScaleTransform(), 1.5));
    ExpressionValues values;
    values.add("x", 100.0); // replaced by each parameter's own value
    auto action = ActionCreator::createAction(values, clip, description, span);
    ASSERT_EQ(action->numParameterRanges(), 2);
    // Clip time 10 is parameter time 40: the clip shows its file from tick 30.
    EXPECT_EQ(action->parameterTimeRange(), Range<RationalTime>(40, 20));
    auto ranges = action->parameterRanges();
    auto opacity = ranges->front();
    EXPECT_EQ(opacity->parameter()->ident(), "opacity");
    EXPECT_EQ(opacity->leftValue(), 0.5);
    EXPECT_EQ(opacity->rightValue(), 1.0);
    EXPECT_FALSE(opacity->interpolater());
    auto scale = ranges->back();
    // The scale expression multiplies a nonzero left value; for zero it would give 0.01 * 1.5 and
    // this equality would not hold.
    EXPECT_EQ(scale->rightValue(), scale->leftValue() * 1.5);
    ASSERT_TRUE(scale->interpolater());
    EXPECT_EQ(scale->interpolater()->keyframe()->time(), RationalTime(40));
    EXPECT_EQ(scale->interpolater()->keyframe()->value(),
              VtMediaLib::LinearInterpolater<double>::getInstance());
    // Nothing is on the parameters yet.
    EXPECT_FALSE(clip->opacity()->hasKeyFrameAtTime(RationalTime(60)));
    EXPECT_EQ(action->sourceActionDescription(), description);
}

TEST_F(ActionCreatorTest, RestoreDescriptionWithoutAnimatedParametersGivesAnEmptyActionOverTheSpan) {
    ActionDescription restore;
    // The entry's name and transform play no part here: the restore modifier asks for the clip's
    // animated parameters, and a clip without keyframes has none.
    restore.addParameterRange(RD("anything", RestoreModifier(), SetTransform(), 1));
    EXPECT_TRUE(ActionCreator::effectiveRangeDescriptions(clip, restore).empty());
    auto action = ActionCreator::createAction(clip, restore, span);
    EXPECT_EQ(action->numParameterRanges(), 0);
    // Without ranges there is nothing to take a time from, so the action reports the span it was
    // created with.
    EXPECT_EQ(action->parametricTimeRange(), span);
}

TEST_F(ActionCreatorTest, RestoreDescriptionCoversAnimatedParametersOfClipAndEffects) {
    auto glow = addEffect(project, clip);
    doubleParam(*glow, "radius")->addKeyFrame(RationalTime(50), 3, RationalTime(0));
    clip->opacity()->addKeyFrame(RationalTime(50), 0.5, RationalTime(0));
    ActionDescription restore;
    restore.addParameterRange(RD("x", RestoreModifier(), SetTransform(), 1));
    auto const effective = ActionCreator::effectiveRangeDescriptions(clip, restore);
    ASSERT_EQ(effective.size(), 2u);
    // Entries are sorted by name in character order, where the capital G comes before the
    // lower-case o. The effect's parameter keeps the restore modifier, while opacity gets
    // OrigToModified.
    EXPECT_EQ(effective.begin()->parameterName(), "Glow:radius");
    EXPECT_EQ(effective.begin()->modifier().ident(), RestoreModifier().ident());
    EXPECT_EQ(std::next(effective.begin())->parameterName(), "opacity");
    EXPECT_EQ(std::next(effective.begin())->modifier().ident(), OrigToModified().ident());
    EXPECT_FALSE(effective.begin()->isRefreshable());

    auto action = ActionCreator::createAction(clip, restore, span);
    ASSERT_EQ(action->numParameterRanges(), 2);
    auto onEffect = action->parameterRanges()->front();
    EXPECT_EQ(onEffect->parametric(), static_cast<VtMediaLib::Parametric const*>(glow.get()));
    // Its ranges are not the ones the description names, so the action reports the bare type.
    EXPECT_EQ(action->sourceActionDescription(), ActionDescription());
}

TEST_F(ActionCreatorTest, ParametersFoundOnEffectsAndDrawings) {
    auto glow = addEffect(project, clip);
    // Both the bare name and the one prefixed with the effect's name lead to the same parameter on
    // glow.
    for (char const* name : {"intensity", "Glow:intensity"}) {
        ActionDescription description;
        description.addParameterRange(RD(name, OrigToModified(), "2"));
        auto action = ActionCreator::createAction(clip, description, span);
        EXPECT_EQ(action->parameterRanges()->front()->parametric(),
                  static_cast<VtMediaLib::Parametric const*>(glow.get()))
            << name;
    }

    auto callout = project.place(VtTest::ClipKind::Callout, 1, 0, 60);
    auto pair = VtMediaLib::ParameterFinder<double>::findParameterPairOnMedia(callout, "width");
    ASSERT_TRUE(pair.second);
    // The width belongs to a node of the callout's drawing, not to the callout media itself, so
    // the lookup has to return the owner along with the parameter.
    EXPECT_NE(dynamic_cast<VtMediaLib::VectorNode const*>(pair.first.get()), nullptr);
    ActionDescription description;
    description.addParameterRange(RD("width", OrigToModified(), "(* x 2)"));
    auto action = ActionCreator::createAction(callout, description, span);
    EXPECT_EQ(action->parameterRanges()->front()->rightValue(), 80);
}

TEST_F(ActionCreatorTest, Failures) {
    ActionDescription missing;
    missing.addParameterRange(RD("no-such-parameter", OrigToModified(), "1"));
    try {
        ActionCreator::createAction(clip, missing, span);
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "attempting to create an action on a media without specified parameter");
    }
    try {
        ActionCreator::createAction(clip, ActionDescription(static_cast<ActionDescription::ActionType>(2)),
                                    span);
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "Unsupported Action Description Type in Action Creator");
    }
    EXPECT_THROW(ParameterRangeCreator::createKeyFrameAtTime(VtMediaLib::ParametricHolder(), nullptr,
                                                             SafeRational(0), 1),
                 ZuException);
    // The symbol y has no value here, so the failure comes from evaluating the expression and
    // surfaces as a std::runtime_error.
    ActionDescription unbound;
    unbound.addParameterRange(RD("opacity", OrigToModified(), "(* y 2)"));
    EXPECT_THROW(ActionCreator::createAction(clip, unbound, span), std::runtime_error);
}

} // namespace

/*
 * Exercises the operations a Parametric offers on its parameters: lookup, time conversion,
 * keyframe editing, transformed values and finding a counterpart in a clone. The fixture's add
 * builds a parameter and puts it in the owner's list, and the tests then set start, offset, scale
 * or fade on the owner. Three time scales meet here: global time, the owner's own time, and
 * parameter time, in which keyframes are stored. Calls on the owner take owner time, while calls
 * straight on a parameter take parameter time.
 */
#include "ParameterTestSupport.h"
#include "TestParametric.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtMediaLibTest::TestLockOwner;
using VtMediaLibTest::TestParametric;

class ParametricTest : public ::testing::Test {
protected:
    // The parameter starts without keyframes and has the owner as its scalable. Names are not
    // checked for duplicates, which the lookup test relies on.
    std::shared_ptr<InterpolatingParam<double>> add(std::string const& name) {
        auto p = std::make_shared<InterpolatingParam<double>>(lock, name, &owner);
        owner.parameters.push_back(p);
        return p;
    }

    // Declared ahead of owner because owner is constructed from it.
    std::shared_ptr<TestLockOwner> lock = std::make_shared<TestLockOwner>();
    TestParametric owner{lock};
};

TEST_F(ParametricTest, LookupByExactNameFirstWins) {
    auto first = add("opacity");
    auto second = add("opacity");
    auto unnamed = add("");
    // Two entries carry this name and the earlier one in the list is returned. Matching is exact,
    // so a different case or a trailing space finds nothing.
    EXPECT_EQ(first, owner.paramWithName("opacity"));
    EXPECT_FALSE(owner.paramWithName("Opacity"));
    EXPECT_FALSE(owner.paramWithName("opacity "));
    EXPECT_EQ(unnamed, owner.paramWithName(""));
    TestParametric const& constOwner = owner;
    EXPECT_EQ(first, constOwner.paramWithName("opacity"));
    (void)second;
}

TEST_F(ParametricTest, HasParameterMeansTheSameObject) {
    auto p = add("x");
    EXPECT_TRUE(owner.hasParameter(p));
    // The clone has the same name but is another object, so a check by name would wrongly accept
    // it.
    std::shared_ptr<const ParameterInterface> twin(p->clone());
    EXPECT_FALSE(owner.hasParameter(twin));
}

TEST_F(ParametricTest, GlobalTimeWithAnOffsetOwner) {
    // Global time is owner time plus start: 5 becomes 105, and global 100 becomes 0. Durations
    // pass through unchanged.
    owner.start = 100;
    EXPECT_EQ(SafeRational(105), owner.fromParametricToGlobalTime(SafeRational(5)));
    Range<SafeRational> const local = owner.fromGlobalToParametricTimeRange(Range<long long>(100, 50));
    EXPECT_EQ(SafeRational(0), local.start());
    EXPECT_EQ(SafeRational(50), local.duration());
    Range<SafeRational> const global = owner.fromParametricToGlobalTimeRange(Range<SafeRational>(0, 50));
    EXPECT_EQ(SafeRational(100), global.start());

    owner.duration = 30;
    // Global 90 to 140 is -10 to 40 in owner time; clipping to the owner's 0 to 30 leaves start 0
    // and duration 30.
    Range<SafeRational> const clipped =
        owner.clippingFromGlobalToParametricTimeRange(Range<long long>(90, 50));
    EXPECT_EQ(SafeRational(0), clipped.start());
    EXPECT_EQ(SafeRational(30), clipped.duration());
}

TEST_F(ParametricTest, ParameterTimeConversionsOfRangesAndLengths) {
    owner.parameterOffset = 10;
    owner.parameterScale = SafeRational(1, 2);
    auto p = add("x");
    // Lengths are only scaled, so 8 becomes 4 with the offset of 10 left out. Points in time get
    // both: 4 becomes 4 / 2 + 10 = 12.
    EXPECT_EQ(RationalTime(4), owner.convertLengthToParameterTime(p, SafeRational(8)));
    EXPECT_EQ(SafeRational(8), owner.convertLengthFromParameterTime(p, RationalTime(4)));
    Range<RationalTime> const r = owner.toParameterTimeRange(p, Range<SafeRational>(4, 8));
    EXPECT_EQ(RationalTime(12), r.start());
    EXPECT_EQ(RationalTime(4), r.duration());

    // The lead-in of 6 is converted as a length and becomes 3, while the time 4 becomes 12.
    owner.addKeyFrameToParam(p, SafeRational(4), 1.5, 6);
    ASSERT_TRUE(p->hasKeyFrameAtTime(RationalTime(12)));
    EXPECT_EQ(RationalTime(3), p->keyframeAtTime(RationalTime(12))->leadInLength());
}

TEST_F(ParametricTest, AReversingConversionGivesANegativeDuration) {
    owner.parameterScale = -1;
    auto p = add("x");
    // Start and duration are converted separately and the ends are not swapped: 2 becomes -2 and
    // the length 3 becomes -3.
    Range<RationalTime> const r = owner.toParameterTimeRange(p, Range<SafeRational>(2, 3));
    EXPECT_EQ(RationalTime(-2), r.start());
    EXPECT_EQ(RationalTime(-3), r.duration());
}

TEST_F(ParametricTest, EditingThroughTheOwner) {
    owner.parameterOffset = 10;
    auto p = add("x");
    // With the offset of 10, owner times 0 and 20 are stored at 10 and 30. Owner time 10 is then
    // parameter time 20, halfway between 1.0 and 3.0.
    owner.addKeyFrameToParam(p, SafeRational(0), 1.0, 0);
    owner.addKeyFrameToParam(p, SafeRational(20), 3.0, 0);
    std::shared_ptr<InterpolatingParam<double> const> cp = p;
    EXPECT_DOUBLE_EQ(2.0, owner.parameterValueAtTime(cp, SafeRational(10)));
    EXPECT_TRUE(owner.parameterHasKeyFrameAtTime(cp, SafeRational(20)));
    // "Before" is strict: the keyframe at 0 does not count for time 0 but does for 1/10.
    EXPECT_FALSE(owner.parameterHasKeyFrameBeforeTime(cp, SafeRational(0)));
    EXPECT_TRUE(owner.parameterHasKeyFrameBeforeTime(cp, SafeRational(1, 10)));
    EXPECT_EQ(SafeRational(0), owner.parameterPreviousKeyFrameTime(cp, SafeRational(5)));
    EXPECT_EQ(SafeRational(20), owner.parameterNextKeyFrameTime(cp, SafeRational(5)));

    // Changing returns the old value, 3.0. The move to owner time 30 stores the keyframe at 40,
    // and removal hands back the keyframe object with its new value.
    EXPECT_EQ(3.0, owner.changeKeyFrameOfParam(p, SafeRational(20), 4.0));
    owner.moveKeyFrameOfParam(p, SafeRational(20), SafeRational(30));
    EXPECT_TRUE(p->hasKeyFrameAtTime(RationalTime(40)));
    EXPECT_EQ(4.0, owner.removeKeyFrameOfParam(p, SafeRational(30))->value());

    // Refusals name the time in parameter time.
    try {
        owner.removeKeyFrameOfParam(p, SafeRational(7));
        FAIL();
    } catch (KeyFrameException const& e) {
        EXPECT_EQ(RationalTime(17), e.time());
    }
}

TEST_F(ParametricTest, TransformedValueUsesTheOwnersTransform) {
    auto p = add("x");
    p->addKeyFrame(RationalTime(0), 8.0, RationalTime(0));
    std::shared_ptr<Parameter<double> const> cp = p;
    EXPECT_EQ(8.0, owner.transformedDoubleParameterValueAtTime(cp, SafeRational(2)));
    std::shared_ptr<InterpolatingParam<double> const> ip = p;
    EXPECT_EQ(owner.parameterValueAtTime(ip, SafeRational(2)),
              owner.transformedDoubleParameterValueAtTime(cp, 2));

    // Time 2 is halfway through a fade-in of 4 ticks, so 8.0 comes out as 4.0. Without a fade the
    // result equals the plain value, as checked above.
    owner.fadeInTicks = 4;
    EXPECT_EQ(4.0, owner.transformedDoubleParameterValueAtTime(cp, SafeRational(2)));
}

TEST_F(ParametricTest, VectorParametersJoinTheListInIndexOrder) {
    auto existing = add("first");
    auto vp = std::make_shared<VectorParam>(lock, 3, "scale", &owner);
    auto list = owner.parameterVector();
    // The components are appended behind what the list already holds, so component i ends up at
    // index i + 1.
    Parametric::addVectorParamToParameters(vp, list.get());
    ASSERT_EQ(4u, list->size());
    EXPECT_EQ(existing, (*list)[0]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(vp->at(i), (*list)[static_cast<std::size_t>(i) + 1]);
}

TEST_F(ParametricTest, CloneEquivalentsAreFoundByName) {
    auto x = add("x");
    auto y = add("y");
    auto clone = std::make_shared<TestParametric>(lock);
    std::shared_ptr<InterpolatingParam<double>> cloneOfY(y->clone());
    clone->parameters.push_back(cloneOfY);
    const ParametricHolder holder{std::shared_ptr<const Parametric>(clone)};

    // The result pairs the clone with its parameter of the same name. For x, which the clone
    // lacks, the second half is empty.
    auto found = owner.findCloneEquivalentParameter(holder, y);
    EXPECT_EQ(clone.get(), found.first.get());
    EXPECT_EQ(cloneOfY, found.second);
    EXPECT_FALSE(owner.findCloneEquivalentParameter(holder, x).second);

    std::shared_ptr<Parameter<double> const> typedY = y;
    auto typed = owner.findCloneEquivalentTypedParameter<double>(holder, typedY);
    EXPECT_EQ(cloneOfY, typed.second);
    // A parameter of the same name but another value type is not an equivalent.
    clone->parameters.front() = std::make_shared<LeftParameter<int>>(lock, "y", nullptr);
    // Only the parameter half is empty on a type mismatch; the first half still points to the
    // clone.
    auto mistyped = owner.findCloneEquivalentTypedParameter<double>(holder, typedY);
    EXPECT_EQ(clone.get(), mistyped.first.get());
    EXPECT_FALSE(mistyped.second);
}

TEST_F(ParametricTest, SharedClonesOfParameters) {
    auto p = add("x");
    p->addKeyFrame(RationalTime(0), 2.0, RationalTime(0));
    // The copy comes back under the static type of the pointer passed in: an InterpolatingParam
    // here, the Parameter base below.
    std::shared_ptr<InterpolatingParam<double>> copy = sharedClone(p);
    ASSERT_TRUE(copy);
    EXPECT_EQ(2.0, copy->valueAtTime(RationalTime(0)));
    std::shared_ptr<Parameter<double>> asParameter = p;
    std::shared_ptr<Parameter<double>> typedCopy = sharedClone(asParameter);
    ASSERT_TRUE(typedCopy);
    EXPECT_NE(asParameter, typedCopy);
    // Owned by a shared pointer, the copy can be dispatched.
    EXPECT_EQ(typedCopy, typedCopy->shared_from_this());
}

/*
 * Checks how a modifier turns a parameter's current value and a target expression into the values
 * at the left and right ends of a change, and how a transform turns a number into such an
 * expression. The modifier tests work on the opacity of a real movie clip, with x standing for the
 * opacity at the tick asked for. Some modifiers keep state: the direction of a fade-in is settled
 * by computing its left value, so that call has to come before the direction is read. The
 * transform tests hold three forms against each other: the direct rule, the expression tree, and
 * the text that the tree writes and the parser reads back.
 */
#include "actionlib/Modifier.h"

#include "actionlib/ExpressionNode.h"
#include "actionlib/ExpressionParser.h"
#include "actionlib/ExpressionValues.h"
#include "actionlib/Transform.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/RealClipKinds.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ZuMediaLib;
using VtMediaLib::RationalTime;
using VtTest::ClipKind;

namespace {

// A movie clip's opacity: keyframe 1 at 0, then the values the case sets.
class ModifierTest : public testing::Test {
protected:
    // Every test begins with a clip at tick 0; a test that needs an untouched opacity for each
    // case places further clips itself.
    void SetUp() override { freshClip(0); }
    // A new movie clip at the start tick; its opacity becomes the one the test works on.
    void freshClip(long long start) {
        auto clip =
            std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(project.place(ClipKind::Video, 0, start, 60));
        ASSERT_TRUE(clip);
        opacity = clip->opacity();
    }
    // Opacity standing at `value` from tick 30 on.
    void standAt(double value) { opacity->addKeyFrame(RationalTime(30), value, RationalTime(0)); }

    // The parsed tree lives only until this helper returns, so a modifier may use the pointer
    // during the call but must not keep it. The default tick, 30, is where standAt puts its
    // keyframe.
    double left(Modifier& modifier, char const* expression, RationalTime t = RationalTime(30)) {
        auto tree = ExpressionParser::parse(expression);
        return modifier.calcLeftValue(values, opacity, t, tree.get());
    }
    double right(Modifier& modifier, char const* expression, RationalTime t = RationalTime(30)) {
        auto tree = ExpressionParser::parse(expression);
        return modifier.calcRightValue(values, opacity, t, tree.get());
    }

    VtTest::RealKindsProject project;
    std::shared_ptr<VtMediaLib::InterpolatingParam<double>> opacity;
    ExpressionValues values;
};

TEST_F(ModifierTest, EndValuesFromCurrentValueAndTarget) {
    // One row per modifier and situation: the opacity standing at tick 30, the target expression,
    // and the values expected at both ends.
    struct Case {
        char const* name;
        std::function<std::unique_ptr<Modifier>()> make;
        double standing;
        char const* expression;
        double left, right;
    };
    // With 0.5 standing, "(* x 2)" runs from 0.5 to 1.0, while the reversed modifier with "(+ x
    // 0.25)" runs from 0.75 back to 0.5. A ceiling of 1.5 cuts 2 and also infinity to 1.5 but
    // leaves 1.2 alone. A target that is not a number becomes 0 at whichever end uses it. A
    // fade-in ends at 1 whatever its expression gives.
    const Case cases[] = {
        {"o2m x", [] { return std::make_unique<OrigToModified>(); }, 0.5, "x", 0.5, 0.5},
        {"o2m", [] { return std::make_unique<OrigToModified>(); }, 0.5, "(* x 2)", 0.5, 1.0},
        {"o2mc over", [] { return std::make_unique<OrigToModifiedWithCeiling>(1.5); }, 0.5, "2", 0.5, 1.5},
        {"o2mc under", [] { return std::make_unique<OrigToModifiedWithCeiling>(1.5); }, 0.5, "1.2", 0.5, 1.2},
        {"o2mc inf", [] { return std::make_unique<OrigToModifiedWithCeiling>(1.5); }, 0.5, "(/ 1 0)", 0.5,
         1.5},
        {"m2o", [] { return std::make_unique<ModifiedToOrig>(); }, 0.5, "(+ x 0.25)", 0.75, 0.5},
        {"fim at 1", [] { return std::make_unique<FadeInModifier>(); }, 1.0, "x", 0.0, 1.0},
        {"fim at .5", [] { return std::make_unique<FadeInModifier>(); }, 0.5, "3", 0.5, 1.0},
        {"rm", [] { return std::make_unique<RestoreModifier>(); }, 2.0, "(foo)", 2.0, 1.0},
        {"NaN target", [] { return std::make_unique<OrigToModified>(); }, 0.5, "(/ 0 0)", 0.5, 0.0},
        {"NaN m2o", [] { return std::make_unique<ModifiedToOrig>(); }, 0.5, "(mod 1 0)", 0.0, 0.5},
    };
    // Raised before each use, so the clips start at 200, 300 and so on. Being 60 long, they
    // overlap neither each other nor the clip at 0.
    long long start = 100;
    for (Case const& c : cases) {
        freshClip(start += 100);
        standAt(c.standing);
        auto modifier = c.make();
        // The restore modifier never evaluates its expression; "(foo)" would not parse.
        char const* expression = modifier->ident() == fourCharCode('r', 'm', ' ', ' ') ? "x" : c.expression;
        EXPECT_EQ(left(*modifier, expression), c.left) << c.name;
        EXPECT_EQ(right(*modifier, expression), c.right) << c.name;
    }
}

// A new fade-in does not count as forward. Computing its left value from a full opacity of 1
// leaves that so; computing it from 0.5 turns it forward. A clone carries the direction along.
TEST_F(ModifierTest, FadeInTurnsForwardOnlyWhenNotStartingFromFull) {
    FadeInModifier atFull;
    // The result is dropped because the call is made for its effect on the direction. At tick 0
    // the opacity is still the 1 of its first keyframe.
    left(atFull, "x", RationalTime(0));
    EXPECT_FALSE(atFull.forwardModifier());
    EXPECT_FALSE(atFull.clone()->forwardModifier());

    standAt(0.5);
    FadeInModifier atHalf;
    EXPECT_FALSE(atHalf.forwardModifier());
    left(atHalf, "x");
    EXPECT_TRUE(atHalf.forwardModifier());
    EXPECT_TRUE(atHalf.clone()->forwardModifier());
}

TEST_F(ModifierTest, CodesAndDirections) {
    // A code packs four characters with the first in the highest byte, padded with spaces: 'r',
    // 'm' and two spaces give 0x726d2020.
    EXPECT_EQ(OrigToModified().ident(), 0x6f326d20);
    EXPECT_EQ(OrigToModifiedWithCeiling(1.5).ident(), 0x6f326d63);
    EXPECT_EQ(ModifiedToOrig().ident(), 0x6d326f20);
    EXPECT_EQ(FadeInModifier().ident(), 0x66696d20);
    EXPECT_EQ(RestoreModifier().ident(), 0x726d2020);
    EXPECT_TRUE(OrigToModified().forwardModifier());
    EXPECT_FALSE(ModifiedToOrig().forwardModifier());
    EXPECT_TRUE(RestoreModifier().forwardModifier());
    auto ceiling = OrigToModifiedWithCeiling(2.5).clone();
    // The cast to a reference throws if the clone is of another type, so this line checks both the
    // type and the kept ceiling.
    EXPECT_EQ(dynamic_cast<OrigToModifiedWithCeiling&>(*ceiling).ceiling(), 2.5);
}

// The caller's x is 100, but the modifier evaluates with the standing 0.5 and gives 1.5, not 101.
// Afterwards the caller still reads 100, so the binding must not leak into the values passed in. A
// symbol that nobody bound, y, ends in an exception.
TEST_F(ModifierTest, UnboundSymbolPassesThroughAndCallerValuesStayUnbound) {
    OrigToModified modifier;
    values.add("x", 100.0);
    standAt(0.5);
    EXPECT_EQ(right(modifier, "(+ x 1)"), 1.5);
    EXPECT_EQ(values.value("x"), 100.0);
    EXPECT_THROW(right(modifier, "(+ y 1)"), std::runtime_error);
}

TEST(Transform, ExpressionsAndDirectRule) {
    struct Case {
        char const* name;
        std::unique_ptr<Transform> transform;
        double v;
        char const* code;
    };
    // An array rather than a vector filled from a list, because a row owns its transform through a
    // unique_ptr and cannot be copied.
    Case cases[] = {
        {"set", std::make_unique<SetTransform>(), 1.0, "1"},
        {"scale", std::make_unique<ScaleTransform>(), 2.0, "(if x (* x 2) (* 0.01 2))"},
        {"scale 1.5", std::make_unique<ScaleTransform>(), 1.5, "(if x (* x 1.5) (* 0.01 1.5))"},
        {"pure", std::make_unique<PureScaleTransform>(), 3.0, "(* x 3)"},
        {"translate", std::make_unique<TranslateTransform>(), -0.25, "(+ x -0.25)"},
        {"identity", std::make_unique<IdentityTransform>(), 9.0, "x"},
    };
    for (Case const& c : cases) {
        auto tree = c.transform->createExpression(c.v);
        ASSERT_TRUE(tree) << c.name;
        EXPECT_EQ(tree->toCode(), c.code) << c.name;
        // Zero is the value that sends the scale expression into its other branch: for 2 it gives
        // 0.01 times 2, which is 0.02, where a plain product would stay at 0.
        for (double x : {0.0, 2.0, -4.0}) {
            ExpressionValues values;
            values.add("x", x);
            EXPECT_EQ(tree->eval(values), c.transform->transform(x, c.v)) << c.name << " x=" << x;
            EXPECT_EQ(c.transform->clone()->transform(x, c.v), c.transform->transform(x, c.v)) << c.name;
        }
    }
    // The tree of the scale expression for 2: the call of "if" on x, x times 2, 0.01 times 2.
    auto scale = ScaleTransform().createExpression(2.0);
    ASSERT_EQ(scale->numChildren(), 3);
    EXPECT_EQ(scale->stringValue(), "if");
    EXPECT_EQ(scale->child(0)->stringValue(), "x");
    EXPECT_EQ(scale->child(1)->child(0)->stringValue(), "x");
    EXPECT_EQ(scale->child(2)->child(0)->stringValue(), "0.01");
    // From 0 the result is 0.01 times 1.5, so scaling can leave zero; from 2 it is the plain
    // product, 3.
    EXPECT_EQ(ScaleTransform().transform(0.0, 1.5), 0.015);
    EXPECT_EQ(ScaleTransform().transform(2.0, 1.5), 3.0);
}

// A value that six digits do not hold is written rounded, and the expression evaluates to what it
// writes: the text read back (from a saved document) gives the same value as the expression made.
TEST(Transform, AnExpressionEvaluatesToTheValueItsTextWrites) {
    // atOne is the value expected with x at 1, computed from the rounded text: 1234567 is written
    // as 1.23457e+06 and must evaluate to 1234570.
    struct Case {
        char const* name;
        std::unique_ptr<Transform> transform;
        double v;
        char const* code;
        double atOne;
    };
    Case cases[] = {
        {"set large", std::make_unique<SetTransform>(), 1234567.0, "1.23457e+06", 1234570.0},
        {"set small", std::make_unique<SetTransform>(), 0.0000123456789, "1.23457e-05", 1.23457e-05},
        {"two thirds", std::make_unique<PureScaleTransform>(), 2.0 / 3.0, "(* x 0.666667)", 0.666667},
        {"scale third", std::make_unique<ScaleTransform>(), 1.0 / 3.0,
         "(if x (* x 0.333333) (* 0.01 0.333333))", 0.333333},
        {"translate pi", std::make_unique<TranslateTransform>(), 3.14159265358979, "(+ x 3.14159)", 4.14159},
    };
    for (Case const& c : cases) {
        auto tree = c.transform->createExpression(c.v);
        ASSERT_TRUE(tree) << c.name;
        EXPECT_EQ(tree->toCode(), c.code) << c.name;
        ExpressionValues values;
        values.add("x", 1.0);
        // This comparison allows for the last bits, since the sum of 1 and 3.14159 need not be the
        // very double written as 4.14159. The one with the reread tree below is exact, because
        // both must hold the same number.
        EXPECT_DOUBLE_EQ(tree->eval(values), c.atOne) << c.name;
        auto const reread = ExpressionParser::parse(tree->toCode());
        ASSERT_TRUE(reread) << c.name;
        EXPECT_EQ(reread->eval(values), tree->eval(values)) << c.name;
    }
}

} // namespace

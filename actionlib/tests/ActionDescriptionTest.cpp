/*
 * Pins the text form of ActionDescription and the ordering and equality of its ranges. The two
 * helpers send a description through the stream operators, and the tests compare exact strings,
 * read them back, and feed in malformed text. A range holds a parameter name, a modifier, an
 * interpolation word and an expression tree; the set keeps ranges sorted and unique, so the order
 * of adding does not show in the output. Spacing is part of the expected strings.
 */
#include "actionlib/ActionDescription.h"

#include "actionlib/ExpressionNode.h"
#include "actionlib/Transform.h"
#include "actionlib/ZuException.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace ZuMediaLib;
using Range = ActionDescription::RangeDescription;

namespace {

std::string written(ActionDescription const& description) {
    std::ostringstream out;
    out << description;
    return out.str();
}

ActionDescription read(std::string const& text) {
    ActionDescription description;
    std::istringstream in(text);
    in >> description;
    return description;
}

TEST(ActionDescription, ExactTexts) {
    ActionDescription empty;
    EXPECT_EQ(empty.actionType(), ActionDescription::Center);
    EXPECT_EQ(written(empty), "(center ())");

    ActionDescription one;
    one.addParameterRange(Range("opacity", OrigToModified(), SetTransform(), 0.5));
    // The modifier word is padded to four characters before the separating space, which gives o2m
    // two spaces; an empty interpolation is written as none.
    EXPECT_EQ(written(one), "(center ((opacity o2m  none 0.5) ))");

    ActionDescription two;
    two.addParameterRange(Range("scale0", "linr", ScaleTransform(), 2));
    // The expression is written from its tree, so extra blanks go and 3.14159265 comes out with
    // six significant digits. The scale target above has a branch for x = 0, giving 0.01 * 2 =
    // 0.02 where a plain product would stay at 0.
    two.addParameterRange(Range("opacity", RestoreModifier(), "(+ x   3.14159265)"));
    EXPECT_EQ(written(two), "(center ((opacity rm   none (+ x 3.14159)) (scale0 o2m  linr "
                            "(if x (* x 2) (* 0.01 2))) ))");

    ActionDescription other(static_cast<ActionDescription::ActionType>(7));
    EXPECT_EQ(written(other), "( ())");
}

TEST(ActionDescription, WrittenTextReadsBackEqual) {
    ActionDescription description;
    description.addParameterRange(Range("scale0", FadeInModifier(), "(* x 2)"));
    // The text carries just the word o2mc for this modifier, not its ceiling of 1.5.
    description.addParameterRange(Range("opacity", OrigToModifiedWithCeiling(1.5), SetTransform(), 1.25));
    description.addParameterRange(Range("Glow:radius", "linr", TranslateTransform(), -3));
    description.addParameterRange(Range("translation0", ModifiedToOrig(), "(if (<= x 0) (- 0 x) (max x 2))"));
    for (ActionDescription const& original : {ActionDescription(), description}) {
        const ActionDescription back = read(written(original));
        EXPECT_EQ(back, original) << written(original);
        // Equality and operator< have to agree: for equal descriptions neither may be less than
        // the other, or lookups in ordered containers would go wrong.
        EXPECT_FALSE(back < original);
        EXPECT_FALSE(original < back);
        EXPECT_EQ(written(back), written(original));
    }
    EXPECT_EQ(read(written(description)).begin()->parameterName(), "Glow:radius");
}

TEST(ActionDescription, ReaderCases) {
    // Any type word reads as center; "none" leaves the interpolation empty; a bare number and a
    // nested call both read, the nested parentheses staying inside the expression.
    const ActionDescription d =
        read("  (zoom ((a o2m none 1.5) (b m2o linr (+ (* x 2) (min x 3))) )) trailing");
    EXPECT_EQ(d.actionType(), ActionDescription::Center);
    ASSERT_EQ(d.rangeDescriptions().size(), 2u);
    auto it = d.begin();
    EXPECT_EQ(it->parameterName(), "a");
    EXPECT_EQ(it->interpolation(), "");
    EXPECT_EQ(it->expression()->toCode(), "1.5");
    // A target read as text counts as refreshable, even a bare number; one built from a transform
    // and a value does not, as the refreshable test below shows.
    EXPECT_TRUE(it->isRefreshable());
    ++it;
    EXPECT_EQ(it->interpolation(), "linr");
    EXPECT_EQ(it->modifier().ident(), ModifiedToOrig().ident());
    EXPECT_EQ(it->expression()->toCode(), "(+ (* x 2) (min x 3))");

    // Reading replaces what the description held.
    ActionDescription replaced = d;
    std::istringstream in("(center ())");
    in >> replaced;
    EXPECT_EQ(replaced, ActionDescription());
}

TEST(ActionDescription, UnknownModifierWordIsRefused) {
    for (char const* text :
         {"(center ((opacity xyz none 1) ))", "(center ((opacity", "(center ((opacity o2m"}) {
        ActionDescription d;
        std::istringstream in(text);
        EXPECT_THROW(in >> d, ZuException) << text;
    }
    try {
        read("(center ((a o2m none 1) (b spin none 1) ))");
        FAIL();
    } catch (ZuException const& e) {
        EXPECT_STREQ(e.what(), "unknown modifier \"spin\" in action description");
    }
}

TEST(ActionDescription, ExpressionErrorsPassAndEmptyTargetsAreRefused) {
    // An unknown function is reported as std::runtime_error; a missing target is refused as
    // ZuException, both from text and in the constructor.
    EXPECT_THROW(read("(center ((a o2m none (nofunc 1)) ))"), std::runtime_error);
    EXPECT_THROW(read("(center ((a o2m none ) ))"), ZuException);
    EXPECT_THROW(Range("a", OrigToModified(), ""), ZuException);
}

TEST(ActionDescription, SetOrderByNameExpressionModifierAndInterpolation) {
    ActionDescription d;
    d.addParameterRange(Range("b", RestoreModifier(), "1"));
    d.addParameterRange(Range("b", OrigToModifiedWithCeiling(1.5), "1"));
    d.addParameterRange(Range("b", OrigToModified(), "1"));
    d.addParameterRange(Range("b", ModifiedToOrig(), "1"));
    d.addParameterRange(Range("b", FadeInModifier(), "1"));
    d.addParameterRange(Range("b", OrigToModified(), "(+ 1 2)"));
    d.addParameterRange(Range("b", OrigToModified(), "2"));
    d.addParameterRange(Range("a", OrigToModified(), "9"));
    Range withCode("b", "linr", SetTransform(), 1);
    d.addParameterRange(withCode);
    // The name decides first, then the expression, then the modifier word, then the interpolation.
    // So linr follows o2m without interpolation but precedes o2mc, and the plain numbers 1 and 2
    // come before the call (+ 1 2), which text order would put first.
    EXPECT_EQ(written(d), "(center ((a o2m  none 9) (b fim  none 1) (b m2o  none 1) (b o2m  none 1) "
                          "(b o2m  linr 1) (b o2mc none 1) (b rm   none 1) (b o2m  none 2) "
                          "(b o2m  none (+ 1 2)) ))");
}

TEST(ActionDescription, RefreshableMarkTakesNoPartInEquality) {
    ActionDescription d;
    d.addParameterRange(Range("opacity", OrigToModified(), SetTransform(), 0.5));
    const Range fromText("opacity", OrigToModified(), "0.5");
    EXPECT_EQ(fromText, *d.begin());
    // The set already holds an equal range, so this insert changes nothing and the earlier, not
    // refreshable one stays.
    d.addParameterRange(fromText);
    EXPECT_EQ(d.rangeDescriptions().size(), 1u);
    EXPECT_FALSE(d.isRefreshableForParameterWithName("opacity"));

    d.addParameterRange(Range("scale0", OrigToModified(), "(* x 2)"));
    EXPECT_TRUE(d.isRefreshableForParameterWithName("scale0"));
    EXPECT_FALSE(d.isRefreshableForParameterWithName("scale1"));
}

TEST(ActionDescription, DescriptionsOrderByTypeCountAndRanges) {
    ActionDescription none;
    ActionDescription a, b;
    a.addParameterRange(Range("a", OrigToModified(), "1"));
    b.addParameterRange(Range("b", OrigToModified(), "1"));
    EXPECT_TRUE(none < a);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a == b);
    ActionDescription other(static_cast<ActionDescription::ActionType>(2));
    // The type is compared before the number of ranges: a has one range and other has none, yet a
    // is less.
    EXPECT_TRUE(a < other);
}

TEST(ActionDescription, CopiesShareTheTreeAndOwnTheirModifier) {
    const Range original("opacity", FadeInModifier(), "x");
    const Range copy(original);
    EXPECT_EQ(copy.expression(), original.expression());
    EXPECT_NE(&copy.modifier(), &original.modifier());
}

} // namespace

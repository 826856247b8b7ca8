/*
 * Tests the functions that bend a parameter's value near an edge, given a progress and the
 * unmodified value. The results are linear in the progress and are not limited to the range from 0
 * to 1, so callers that want a limit must apply it beforehand. The same functions can be cloned
 * and written as XML, which the later tests check through the common base class.
 */
#include "medialib/edgemods/EdgeModFunc.h"

#include "medialib/edgemods/FadeFromValueFunc.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/FadeToValueFunc.h"
#include "medialib/edgemods/LinearSlideInFunc.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

using namespace VtMediaLib;

namespace {

// Uses a fresh stream and numbering per call, so the id is 1 each time and texts can be compared
// directly.
std::string xmlOf(EdgeModFunc const& func) {
    std::ostringstream out;
    func.toXML(out);
    return out.str();
}

} // namespace

TEST(EdgeModFunc, EachKindComputesItsFadeWithoutClamping) {
    struct Case {
        std::shared_ptr<EdgeModFunc> func;
        SafeRational progress;
        double value;
        double expected;
    };
    // Fading in multiplies the value by the progress, fading out by one minus the progress, so -1
    // doubles 0.5 to 1.0. From 0.2 to 0.9 the halfway point is 0.2 + 0.7 * 0.5 = 0.55; from 1.0
    // toward 0.2 a quarter of the way gives 1.0 - 0.8 * 0.25 = 0.8. The slide adds what is left of
    // its distance: 5 + 100 * 0.25 = 30.
    Case const cases[] = {
        {std::make_shared<FadeInFunc>(), SafeRational(1, 2), 0.8, 0.4},
        {std::make_shared<FadeInFunc>(), SafeRational(0), 0.8, 0.0},
        {std::make_shared<FadeInFunc>(), SafeRational(3, 2), 1.0, 1.5}, // extrapolates
        {std::make_shared<FadeOutFunc>(), SafeRational(1, 4), 1.0, 0.75},
        {std::make_shared<FadeOutFunc>(), SafeRational(1), 0.6, 0.0},
        {std::make_shared<FadeOutFunc>(), SafeRational(-1), 0.5, 1.0},
        {std::make_shared<FadeFromValueFunc>(0.2), SafeRational(0), 0.9, 0.2},
        {std::make_shared<FadeFromValueFunc>(0.2), SafeRational(1), 0.9, 0.9},
        {std::make_shared<FadeFromValueFunc>(0.2), SafeRational(1, 2), 0.9, 0.55},
        {std::make_shared<FadeToValueFunc>(0.2), SafeRational(0), 0.9, 0.9},
        {std::make_shared<FadeToValueFunc>(0.2), SafeRational(1), 0.9, 0.2},
        {std::make_shared<FadeToValueFunc>(0.2), SafeRational(1, 4), 1.0, 0.8},
        {std::make_shared<LinearSlideInFunc>(100), SafeRational(0), 5.0, 105.0},
        {std::make_shared<LinearSlideInFunc>(100), SafeRational(1), 5.0, 5.0},
        {std::make_shared<LinearSlideInFunc>(100), SafeRational(3, 4), 5.0, 30.0},
    };
    for (auto const& c : cases)
        EXPECT_DOUBLE_EQ(c.func->execute(c.progress, c.value), c.expected)
            << c.func->ident() << " at " << c.progress.asDouble();
}

TEST(EdgeModFunc, ValueKindsWithZeroBehaveLikePlainFadesButKeepTheirNames) {
    FadeFromValueFunc const from(0);
    FadeToValueFunc const to(0);
    // 7/5 lies past the end, so the equality also has to hold where the functions extrapolate.
    for (SafeRational const progress :
         {SafeRational(0), SafeRational(1, 3), SafeRational(1), SafeRational(7, 5)}) {
        EXPECT_DOUBLE_EQ(from.execute(progress, 0.7), FadeInFunc().execute(progress, 0.7));
        EXPECT_DOUBLE_EQ(to.execute(progress, 0.7), FadeOutFunc().execute(progress, 0.7));
    }
    // The ident names the class and not the effect; a value of 0 must not turn it into a plain
    // fade.
    EXPECT_EQ(from.ident(), "FadeFromValueFunc");
    EXPECT_EQ(to.ident(), "FadeToValueFunc");
}

TEST(EdgeModFunc, WritesAnEmptyElementNamedAfterItsKind) {
    EXPECT_EQ(xmlOf(FadeInFunc()), "<FadeInFunc id=\"1\"  />\n");
    EXPECT_EQ(xmlOf(FadeOutFunc()), "<FadeOutFunc id=\"1\"  />\n");
    // The distance of 12 does not appear in the XML, so it cannot be recovered from this text,
    // unlike the value of the two kinds below.
    EXPECT_EQ(xmlOf(LinearSlideInFunc(12)), "<LinearSlideInFunc id=\"1\"  />\n");
    // The value goes through the stream's default double formatting.
    EXPECT_EQ(xmlOf(FadeFromValueFunc(1.0 / 3.0)), "<FadeFromValueFunc id=\"1\" value=\"0.333333\" />\n");
    EXPECT_EQ(xmlOf(FadeToValueFunc(0.5)), "<FadeToValueFunc id=\"1\" value=\"0.5\" />\n");
}

TEST(EdgeModFunc, CloneIsIndependentOfItsSource) {
    auto original = std::make_unique<FadeToValueFunc>(0.3);
    std::string const xml = xmlOf(*original);
    std::unique_ptr<EdgeModFunc> const copy(original->clone());
    // The source is destroyed before the copy is used, so a clone that still pointed into it would
    // be caught.
    original.reset();

    // Cloning through the base class must keep the concrete type and its value, not produce a
    // generic function.
    ASSERT_NE(dynamic_cast<FadeToValueFunc*>(copy.get()), nullptr);
    EXPECT_EQ(xmlOf(*copy), xml);
    EXPECT_DOUBLE_EQ(copy->execute(SafeRational(1), 0.9), 0.3);
    EXPECT_DOUBLE_EQ(copy->execute(SafeRational(0), 0.9), 0.9);

    // The source here is a temporary that is gone after this statement. Halfway, the clone still
    // adds half of its distance: 1 + 8 * 0.5 = 5.
    std::unique_ptr<EdgeModFunc> const slide(LinearSlideInFunc(8).clone());
    EXPECT_DOUBLE_EQ(slide->execute(SafeRational(1, 2), 1), 5.0);
}

// The character under a point of a laid-out text, as a click on the canvas's edited text finds it.
#include "rendering/platform/TextLayout.h"

#include "rendering/platform/AttributedString.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

TEST(TextLayoutTest, ThePointFindsTheCharacterAndHowFarIntoIt) {
    auto const string =
        AttributedString::createWithRTF("{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;}\\f0\\fs48 abcd}");
    ASSERT_NE(string, nullptr);
    auto const layout = TextLayout::create(string, 400, 100);
    ASSERT_NE(layout, nullptr);
    TextRect const b = layout->boundingRectForRange(TextRange{1, 0});
    TextRect const c = layout->boundingRectForRange(TextRange{2, 0});
    float const middle = layout->usedRect().height / 2;
    float fraction = -1;
    EXPECT_EQ(0u, layout->characterIndexAtPoint(0.5f, middle, &fraction));
    EXPECT_LT(fraction, 0.5f);
    // A quarter and three quarters into "b".
    EXPECT_EQ(1u, layout->characterIndexAtPoint(b.x + (c.x - b.x) * 0.25f, middle, &fraction));
    EXPECT_NEAR(0.25f, fraction, 0.1f);
    EXPECT_EQ(1u, layout->characterIndexAtPoint(b.x + (c.x - b.x) * 0.75f, middle, &fraction));
    EXPECT_NEAR(0.75f, fraction, 0.1f);
    // Beside the line: its last character, at its trailing edge.
    EXPECT_EQ(3u, layout->characterIndexAtPoint(390.0f, middle, &fraction));
    EXPECT_GT(fraction, 0.5f);
}

TEST(TextLayoutTest, AnEmptyTextAnswersItsStart) {
    auto const layout = TextLayout::create(AttributedString::createWithText(""), 100, 100);
    ASSERT_NE(layout, nullptr);
    float fraction = -1;
    EXPECT_EQ(0u, layout->characterIndexAtPoint(10, 10, &fraction));
    EXPECT_EQ(0.0f, fraction);
}

} // namespace

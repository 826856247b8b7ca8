// The editor's palette, colour by colour as the drawing code expects it.
#include "editor/core/application/EditorColorManager.h"

#include <gtest/gtest.h>
#include <string>

using VtEditor::EditorColorManager;
using VtMediaLib::Color;

namespace {

// One table drives the whole test: each row pairs a getter with its four channels, and the loop
// calls the getter and compares. A colour changed on purpose in EditorColorManager has to be
// changed in its row as well, or this test fails.
TEST(EditorColorManagerTest, EveryColourOfThePalette) {
    struct Case {
        char const* name;
        // A plain function pointer is enough because the getters are called without an object and
        // without arguments. A getter that became a non-static member or took a parameter would no
        // longer fit this field, and the table would not compile.
        Color (*colour)();
        int red, green, blue, alpha;
    };
    // Channels run from 0 to 255 in the order red, green, blue, alpha. An alpha of 255 is opaque,
    // 128 lets about half of what lies below show through (128 / 255 = 0.502), and 204 covers four
    // fifths (204 / 255 = 0.8).
    Case const palette[] = {
        {"toolBarTopColor", &EditorColorManager::toolBarTopColor, 42, 42, 42, 255},
        {"toolBarBottomColor", &EditorColorManager::toolBarBottomColor, 7, 7, 7, 255},
        {"additionsViewLabelColor", &EditorColorManager::additionsViewLabelColor, 0, 0, 0, 255},
        {"statusBarTopColor", &EditorColorManager::statusBarTopColor, 194, 194, 194, 255},
        {"statusBarBottomColor", &EditorColorManager::statusBarBottomColor, 152, 152, 152, 255},
        {"videoActionTopColor", &EditorColorManager::videoActionTopColor, 155, 204, 255, 128},
        {"videoActionBottomColor", &EditorColorManager::videoActionBottomColor, 86, 162, 215, 128},
        {"audioActionTopColor", &EditorColorManager::audioActionTopColor, 212, 219, 255, 128},
        {"audioActionBottomColor", &EditorColorManager::audioActionBottomColor, 73, 119, 212, 128},
        {"timelineBackgroundColor", &EditorColorManager::timelineBackgroundColor, 20, 20, 20, 255},
        {"timelineOutlineColor", &EditorColorManager::timelineOutlineColor, 70, 70, 70, 128},
        {"timeLabelColor", &EditorColorManager::timeLabelColor, 255, 255, 255, 255},
        {"dragDestinationHighlightTopColor", &EditorColorManager::dragDestinationHighlightTopColor, 255, 255,
         0, 255},
        {"dragDestinationHighlightBottomColor", &EditorColorManager::dragDestinationHighlightBottomColor, 204,
         204, 0, 255},
        {"trackHeaderTopColor", &EditorColorManager::trackHeaderTopColor, 49, 49, 49, 255},
        {"trackHeaderBottomColor", &EditorColorManager::trackHeaderBottomColor, 28, 28, 28, 255},
        {"disabledShieldColor", &EditorColorManager::disabledShieldColor, 0, 0, 0, 192},
        {"timelineRulerBoundaryColor", &EditorColorManager::timelineRulerBoundaryColor, 42, 42, 42, 255},
        {"timelineRulerTopColor", &EditorColorManager::timelineRulerTopColor, 42, 42, 42, 255},
        {"timelineRulerBottomColor", &EditorColorManager::timelineRulerBottomColor, 24, 24, 24, 255},
        {"tickMarkColor", &EditorColorManager::tickMarkColor, 98, 98, 98, 255},
        {"trackBorderColor", &EditorColorManager::trackBorderColor, 55, 55, 55, 255},
        {"playheadBarColor", &EditorColorManager::playheadBarColor, 189, 189, 189, 255},
        {"actionLineColor", &EditorColorManager::actionLineColor, 118, 228, 129, 128},
        {"actionLineOutlineColor", &EditorColorManager::actionLineOutlineColor, 37, 37, 37, 128},
        {"actionLineHighlightedOutlineColor", &EditorColorManager::actionLineHighlightedOutlineColor, 194, 37,
         37, 255},
        {"highlightedActionTopColor", &EditorColorManager::highlightedActionTopColor, 253, 253, 202, 204},
        {"highlightedActionBottomColor", &EditorColorManager::highlightedActionBottomColor, 210, 219, 69,
         204},
        {"clipTopColor", &EditorColorManager::clipTopColor, 60, 60, 60, 255},
        {"clipBottomColor", &EditorColorManager::clipBottomColor, 0, 9, 17, 255},
        {"clipMiddleTopColor", &EditorColorManager::clipMiddleTopColor, 9, 19, 24, 255},
        {"clipMiddleBottomColor", &EditorColorManager::clipMiddleBottomColor, 8, 18, 23, 255},
        {"clipWithFilterTopColor", &EditorColorManager::clipWithFilterTopColor, 0, 165, 24, 255},
        {"clipWithFilterMiddleColor", &EditorColorManager::clipWithFilterMiddleColor, 0, 82, 0, 255},
        {"clipWithFilterBottomColor", &EditorColorManager::clipWithFilterBottomColor, 0, 61, 5, 255},
        {"clipBorderColor", &EditorColorManager::clipBorderColor, 54, 54, 54, 255},
        {"blackColor", &EditorColorManager::blackColor, 0, 0, 0, 255},
        {"projectTOCLineColor", &EditorColorManager::projectTOCLineColor, 146, 255, 121, 128},
        {"mediaTOCLineColor", &EditorColorManager::mediaTOCLineColor, 121, 253, 255, 128},
        {"effectDrawerBorderColor", &EditorColorManager::effectDrawerBorderColor, 200, 200, 200, 255},
        {"selectedClipTopColor", &EditorColorManager::selectedClipTopColor, 0, 55, 95, 255},
        {"selectedClipMiddleColor", &EditorColorManager::selectedClipMiddleColor, 0, 34, 71, 255},
        {"selectedClipLowerMiddleColor", &EditorColorManager::selectedClipLowerMiddleColor, 0, 15, 54, 255},
        {"selectedClipBottomColor", &EditorColorManager::selectedClipBottomColor, 0, 20, 41, 255},
    };
    // The count guards the table itself: a row dropped or added by accident shows here. It cannot
    // notice a new getter that has no row, so a new colour needs both a row and a higher number.
    // Being an EXPECT, a wrong count still lets the colours be checked.
    EXPECT_EQ(std::size(palette), 44u);
    for (Case const& c : palette) {
        // The same four comparisons run for each row, so a failure alone would not tell which
        // colour is meant; the trace adds the row's name to each message of this pass.
        SCOPED_TRACE(c.name);
        Color const colour = c.colour();
        // The channels are compared one at a time so that a failure names the channel and both
        // numbers, which a comparison of whole colours would not promise.
        EXPECT_EQ(colour.red(), c.red);
        EXPECT_EQ(colour.green(), c.green);
        EXPECT_EQ(colour.blue(), c.blue);
        EXPECT_EQ(colour.alpha(), c.alpha);
    }
}

// Here whole Color values are compared, which also ties the argument order of Color's constructor
// to red, green, blue, alpha: the 192 must arrive as alpha and not as a colour channel.
TEST(EditorColorManagerTest, TheShieldIsTranslucentBlack) {
    // An alpha of 192 covers about three quarters of what lies beneath (192 / 255 = 0.753).
    EXPECT_EQ(EditorColorManager::disabledShieldColor(), Color(0, 0, 0, 192));
    // The library's own black must equal the palette's, whose row above asks for 0, 0, 0, 255.
    EXPECT_EQ(EditorColorManager::blackColor(), Color::black());
}

} // namespace

/*
 * Pins the preset video sizes, the label made for a size and the labels offered for a screen.
 */
#include "zonecommon/video/VideoHelpers.h"

#include <gtest/gtest.h>

namespace Zonecommon {
namespace {

TEST(VideoHelpersTest, PresetsAndTheirLabels) {
    auto const presets = VideoHelpers::dimensionsPresets();
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_EQ(presets[2], QSizeF(1280, 720));
    EXPECT_EQ(VideoHelpers::dimensionsLabels(),
              QStringList({"320 x 240, 4:3", "640 x 480, 4:3", "1280 x 720, 16:9", "1920 x 1080, 16:9"}));
}

TEST(VideoHelpersTest, LabelOfAnySize) {
    struct Case {
        QSizeF size;
        char const* label;
    };
    // Fractions are cut toward zero, so 1920.5 x 1080.99 reads 1920 x 1080 and -3.7 reads -3. The
    // ratio needs an exact preset: 640.9 x 480 prints the same numbers as 640 x 480 but goes
    // without 4:3.
    for (auto const& c : std::vector<Case>{{{800, 600}, "800 x 600"},
                                           {{640, 480}, "640 x 480, 4:3"},
                                           {{640.9, 480}, "640 x 480"},
                                           {{1280, 720}, "1280 x 720, 16:9"},
                                           {{1920.5, 1080.99}, "1920 x 1080"},
                                           {{-3.7, 2.2}, "-3 x 2"}})
        EXPECT_EQ(VideoHelpers::dimensionLabelForSize(c.size), QString(c.label));
}

TEST(VideoHelpersTest, LabelsThatFitAScreen) {
    struct Case {
        QSizeF screen;
        int count;
    };
    // A preset as large as the screen still fits: 1280 x 720 keeps three, while 1919 x 1200 loses
    // the fourth by one pixel of width.
    for (auto const& c : std::vector<Case>{{{1440, 900}, 3},
                                           {{1280, 720}, 3},
                                           {{1024, 768}, 2},
                                           {{300, 200}, 0},
                                           {{1920, 1080}, 4},
                                           {{1919, 1200}, 3}}) {
        // The presets run from small to large, so the expected labels are the first count of the
        // full list.
        QStringList const labels = VideoHelpers::dimensionsLabelsForScreenSize(c.screen);
        EXPECT_EQ(labels, VideoHelpers::dimensionsLabels().mid(0, c.count)) << c.screen.width();
    }
}

} // namespace
} // namespace Zonecommon

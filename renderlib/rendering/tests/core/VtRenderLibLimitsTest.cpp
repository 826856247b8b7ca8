/*
 * Checks the texture size limits against the driver's own answer, the range a caller may set, and
 * the fallback without a GL context. The render texture size is state shared by the whole process,
 * so a test that changes it has to put it back.
 */
#include "rendering/core/VtRenderLibLimits.h"

#include "GlTestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace VtRenderLib;
using VtRenderLibTest::GlTest;

namespace {

class VtRenderLibLimitsTest : public GlTest {};

TEST_F(VtRenderLibLimitsTest, RenderTextureSizeIsHalfTheLargestTextureTheDriverAccepts) {
    GLint driverMaximum = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMaximum);
    EXPECT_EQ(VtRenderLibLimits::getGPUMaxTextureSize(), static_cast<unsigned>(driverMaximum));
    // Half the driver's figure: a driver maximum of 16384 gives 8192.
    EXPECT_EQ(VtRenderLibLimits::maxTextureSize(), static_cast<unsigned>(driverMaximum) / 2);
    EXPECT_EQ(VtRenderLibLimits::renderTextureSize(), VtRenderLibLimits::maxTextureSize());
}

TEST_F(VtRenderLibLimitsTest, SetRenderTextureSizeAcceptsExactlyTheLimits) {
    unsigned const maximum = VtRenderLibLimits::maxTextureSize();
    struct Case {
        unsigned size;
        bool accepted;
    };
    for (Case c :
         {Case{63, false}, Case{64, true}, Case{maximum, true}, Case{maximum + 1, false}, Case{0, false}}) {
        // A refused size must leave the previous one in force, so the old value is kept for
        // comparison.
        unsigned const before = VtRenderLibLimits::renderTextureSize();
        EXPECT_EQ(VtRenderLibLimits::setRenderTextureSize(c.size), c.accepted) << c.size;
        EXPECT_EQ(VtRenderLibLimits::renderTextureSize(), c.accepted ? c.size : before) << c.size;
    }
    // Restores the maximum, which the test above expects to find as the render texture size.
    EXPECT_TRUE(VtRenderLibLimits::setRenderTextureSize(maximum));
}

TEST(VtRenderLibLimitsDeathTest, WithoutAContextTheQueryEndsAndFallsBackTo2048) {
    // The threadsafe style runs the test binary again for the child, which therefore starts with
    // no current context and no size kept from other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 only if all three values match; the pattern is
    // then matched against its stderr, so the parentheses are escaped.
    EXPECT_EXIT(
        {
            bool const fellBack = VtRenderLibLimits::getGPUMaxTextureSize() == 0 &&
                                  VtRenderLibLimits::maxTextureSize() == 2048 &&
                                  VtRenderLibLimits::renderTextureSize() == 2048;
            std::exit(fellBack ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "Error querying the maximum texture size Returning VTRENDERLIB_STATIC_MAX_TEXTURE_SIZE \\(2048\\)");
}

} // namespace

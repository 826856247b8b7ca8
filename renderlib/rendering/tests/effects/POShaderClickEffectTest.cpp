/*
 * Checks the part that the click effects share: which recorded actions count as a click, when a
 * click is visible, how far its animation has run, and how several clicks are drawn together. The
 * timing functions are static and are called with plain ticks, without drawing. The other tests
 * use the rings, either to ask for click times or to render a picture. Recorded actions and
 * locations are served before the clip or the provider is used. Times are in ticks, 30 to a
 * second.
 */
#include "ClickTestSupport.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/effects/POShaderClickEffectRings.h"

#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::Point;
using VtMediaLib::SafeRational;

using POShaderClickEffectTest = ClickTest;

Rgbaf const kGrey{0.5, 0.5, 0.5, 1};

TEST_F(POShaderClickEffectTest, OneSecondHalfAfterIsVisibleFifteenTicksEitherSide) {
    recording.serveActions({{60, 1}});
    // One second is 30 ticks, and 50 percent after the click puts 15 before it and 15 behind it.
    auto const model = modelEffect("LeftClickRings", {{"clickDuration", 1.0}, {"postClickPercent", 50.0}});
    auto const clip = recording.clip();
    auto const p = provider();
    struct Case {
        long long time;
        bool visible;
        double progress;
    };
    // Ticks 45 and 75 are the ends and still visible. One tick further the click is hidden and the
    // progress stays at -1 or 1. Between them it is the distance over 15, so tick 57 gives -3 / 15
    // = -0.2 and tick 69 gives 9 / 15 = 0.6.
    for (Case const c :
         {Case{44, false, -1.0}, Case{45, true, -1.0}, Case{57, true, -0.2}, Case{60, true, 0.0},
          Case{69, true, 0.6}, Case{75, true, 1.0}, Case{76, false, 1.0}}) {
        EXPECT_EQ(POShaderClickEffect::shouldRenderClickEffect(60, c.time, clip, p.get(), model), c.visible)
            << c.time;
        EXPECT_NEAR(POShaderClickEffect::calculateClickProgress(1.0, 50.0, p.get(), c.time, 60), c.progress,
                    1e-12)
            << c.time;
    }
}

TEST_F(POShaderClickEffectTest, NoTimeAfterTheClickEndsTheAnimationThere) {
    // With 0 percent after the click all 30 ticks lie before it, from 30 to 60.
    auto const model = modelEffect("LeftClickRings", {{"clickDuration", 1.0}, {"postClickPercent", 0.0}});
    recording.serveActions({{60, 1}});
    auto const clip = recording.clip();
    // The click itself has progress 0 although the range after it is empty; one tick later the
    // progress jumps to 1 and the click is hidden.
    EXPECT_EQ(POShaderClickEffect::calculateClickProgress(1.0, 0.0, provider().get(), 60, 60), 0.0);
    EXPECT_EQ(POShaderClickEffect::calculateClickProgress(1.0, 0.0, provider().get(), 61, 60), 1.0);
    EXPECT_EQ(POShaderClickEffect::calculateClickProgress(1.0, 0.0, provider().get(), 30, 60), -1.0);
    EXPECT_TRUE(POShaderClickEffect::shouldRenderClickEffect(60, 60, clip, provider().get(), model));
    EXPECT_FALSE(POShaderClickEffect::shouldRenderClickEffect(60, 61, clip, provider().get(), model));
    EXPECT_TRUE(POShaderClickEffect::shouldRenderClickEffect(60, 30, clip, provider().get(), model));
}

TEST_F(POShaderClickEffectTest, ProgressInAnEmptyRangeIsMinusOneBeforeAndOneFrom) {
    // The second number of the range is its length. With a length of 0 there is nothing to divide
    // by, so the result depends on the side: -1 before the start, 1 from the start on.
    EXPECT_EQ(POShaderClickEffect::progressInRange(9, VtMediaLib::Range<long long>(10, 0)), -1.0);
    EXPECT_EQ(POShaderClickEffect::progressInRange(10, VtMediaLib::Range<long long>(10, 0)), 1.0);
    // Five ticks into a length of 20 is 5 / 20 = 0.25.
    EXPECT_EQ(POShaderClickEffect::progressInRange(15, VtMediaLib::Range<long long>(10, 20)), 0.25);
}

// Primary: bit 0 without a modifier. Secondary: bit 0 with a modifier (bits 4 to 7), or bit 2.
TEST_F(POShaderClickEffectTest, LeftAndRightVariantsCountTheirOwnActions) {
    // 17 is bit 0 with bit 4 and 0x81 is bit 0 with bit 7, so both are secondary, as is 4, which
    // is bit 2. The 0 is a release, and 2 is bit 1, which counts for neither side.
    recording.serveActions({{10, 1}, {20, 17}, {30, 4}, {40, 0}, {50, 2}, {60, 0x81}, {70, 1}});
    auto const clip = recording.clip();
    POShaderClickEffectRings left(m_shared->shaders()), right(m_shared->shaders());
    left.setTriggerOnSecondaryClick(false);
    right.setTriggerOnSecondaryClick(true);
    EXPECT_FALSE(left.triggerOnSecondaryClick());
    EXPECT_TRUE(right.triggerOnSecondaryClick());
    VtMediaLib::Range<SafeRational> const all(SafeRational(0, 1), SafeRational(100, 1));
    // Comparing whole lists checks the order too: the times come in ascending order.
    EXPECT_EQ(left.getCursorActionParametricKeyFrameTimes(*clip, *provider(), all),
              (std::list<long long>{10, 70}));
    EXPECT_EQ(right.getCursorActionParametricKeyFrameTimes(*clip, *provider(), all),
              (std::list<long long>{20, 30, 60}));
    // Both ends of the range count; a click just outside does not.
    VtMediaLib::Range<SafeRational> const inner(SafeRational(20, 1), SafeRational(40, 1));
    // The range starts at 20 and is 40 long, so it ends at 60, and the clicks at both ends are
    // included.
    EXPECT_EQ(right.getCursorActionParametricKeyFrameTimes(*clip, *provider(), inner),
              (std::list<long long>{20, 30, 60}));
    // This range runs from 21 to 59, one tick inside the clicks at 20 and 60.
    VtMediaLib::Range<SafeRational> const shorter(SafeRational(21, 1), SafeRational(38, 1));
    EXPECT_EQ(right.getCursorActionParametricKeyFrameTimes(*clip, *provider(), shorter),
              (std::list<long long>{30}));
}

// The catalogue's longest click (4 seconds) sets the search: 120 ticks either side.
TEST_F(POShaderClickEffectTest, TheSearchSpansTheLongestAnimationEitherSide) {
    // Around tick 100 the search ends at 220, so that click is found and the one at 221 is not.
    // The entries have no release between them, and each one still counts as a click.
    recording.serveActions({{10, 1}, {100, 1}, {130, 1}, {220, 1}, {221, 1}});
    POShaderClickEffectRings rings(m_shared->shaders());
    rings.setTriggerOnSecondaryClick(false);
    // The model is given no duration of its own, as the span does not come from a value set here.
    auto const model = modelEffect("LeftClickRings", {});
    EXPECT_EQ(rings.getClickEffectKeyFrameTimesFromSeconds(*recording.clip(), *provider(), 100, *model),
              (std::list<long long>{10, 100, 130, 220}));
}

TEST_F(POShaderClickEffectTest, WithoutRecordedDataThePictureIsUnchanged) {
    POShaderClickEffectRings rings(m_shared->shaders());
    TestPicture picture(ScreenRecordingFixture::kWidth, ScreenRecordingFixture::kHeight, kGrey);
    recording.serveActions({{60, 1}});
    // Capturing starts before the run, and the whole text is compared, so a second warning would
    // fail the test as well.
    testing::internal::CaptureStderr();
    GLuint returned = 0;
    auto const pixels = runAt(rings, picture, modelEffect("LeftClickRings", {}), 60, false, &returned);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [warn] In POShaderClickEffectRings::applyEffect screenMetaDataProvider is NULL!\n");
    // Without a provider the effect hands back its input texture and draws nothing.
    EXPECT_EQ(returned, picture.texture());
    EXPECT_TRUE(nearColour(at(pixels, 10, 10), kGrey));
}

TEST_F(POShaderClickEffectTest, ARecordingWithoutClicksGivesACopy) {
    POShaderClickEffectRings rings(m_shared->shaders());
    // No actions are served in this test, but the provider is there, so the effect gets as far as
    // drawing and finds no click.
    rings.setTriggerOnSecondaryClick(false);
    TestPicture picture(ScreenRecordingFixture::kWidth, ScreenRecordingFixture::kHeight, [](int x, int y) {
        return Rgbaf{x / 63.0, y / 47.0, 0.25, 1};
    });
    GLuint returned = 0;
    auto const pixels = runAt(rings, picture, modelEffect("LeftClickRings", {}), 60, true, &returned);
    // The result is a texture of its own, unlike in the case without a provider, and it must look
    // like the input.
    EXPECT_NE(returned, picture.texture());
    // A grid of every seventh row and every ninth column is enough, since the colours rise evenly
    // across the picture and a shift or flip would show.
    for (int y = 0; y < ScreenRecordingFixture::kHeight; y += 7)
        for (int x = 0; x < ScreenRecordingFixture::kWidth; x += 9)
            EXPECT_TRUE(nearColour(at(pixels, x, y), quantised({x / 63.0, y / 47.0, 0.25, 1})))
                << x << "," << y;
}

// Clicks 5 ticks apart: both rings show, each at its own cursor position (the recording's y runs
// down, the picture's up) with its own progress.
TEST_F(POShaderClickEffectTest, TwoClicksInOneAnimationTimeStack) {
    recording.serveActions({{60, 1}, {61, 0}, {65, 1}});
    // The second location starts at tick 65, yet the picture is taken at 63. Its ring already
    // stands there, because each click uses the cursor position of its own tick and not of the
    // current one.
    recording.serveLocations({{0, Point(20, 24, 0)}, {65, Point(44, 14, 0)}});
    POShaderClickEffectRings rings(m_shared->shaders());
    rings.setTriggerOnSecondaryClick(false);
    // 12 ticks before and after each click; ring width 0.6^2 x 25 = 9.
    auto const model = modelEffect("LeftClickRings", {{"clickDuration", 0.8},
                                                      {"postClickPercent", 50.0},
                                                      {"radius", 20.0},
                                                      {"scale", 0.6},
                                                      {"color-red", 1},
                                                      {"color-green", 0},
                                                      {"color-blue", 0},
                                                      {"color-alpha", 1}});
    TestPicture picture(ScreenRecordingFixture::kWidth, ScreenRecordingFixture::kHeight, kGrey);
    // At tick 63 the first click is 3 of 12 ticks past and the second is 2 of 12 ticks ahead,
    // which gives 0.25 and -1/6.
    auto const pixels = runAt(rings, picture, model, 63);
    Rgbaf const red{1, 0, 0, 1};
    // The first click at progress 0.25: radius 10 around (20, 24).
    EXPECT_TRUE(nearColour(at(pixels, 30, 23), red));
    // Texel centres 9.5 and 30.5 are both 10.5 from the cursor, within the 4.5 that the ring
    // reaches around its radius of 10. The centre of the ring stays free.
    EXPECT_TRUE(nearColour(at(pixels, 9, 23), red));
    EXPECT_TRUE(nearColour(at(pixels, 20, 23), kGrey));
    // The second at progress -1/6: radius 20 x sqrt(1/6), about 8.2, around (44, 34).
    EXPECT_TRUE(nearColour(at(pixels, 44, 41), red));
    // The ring of radius 8.2 begins about 3.7 from its centre, so the texel beside the centre
    // stays grey.
    EXPECT_TRUE(nearColour(at(pixels, 44, 33), kGrey));
    // If the recorded y of 14 were used without turning it into 48 - 14 = 34, this texel would be
    // 5.5 from the centre and therefore red.
    EXPECT_TRUE(nearColour(at(pixels, 44, 19), kGrey));
}

TEST_F(POShaderClickEffectTest, AMissingParameterThrowsWithTheStateRestored) {
    recording.serveActions({{60, 1}});
    POShaderClickEffectRings rings(m_shared->shaders());
    rings.setTriggerOnSecondaryClick(false);
    TestPicture picture(ScreenRecordingFixture::kWidth, ScreenRecordingFixture::kHeight, kGrey);
    GLint framebufferBefore = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebufferBefore);
    // The Sepia model lacks parameters that the rings read, so the run stops with an exception
    // part of the way through.
    EXPECT_THROW(runAt(rings, picture, modelEffect("Sepia", {}), 60), VtRenderLibException);
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    // The checks after the throw show that the error path also puts back the framebuffer, switches
    // the fragment program off and leaves blending on, as later drawing in the same context relies
    // on that.
    EXPECT_EQ(framebuffer, framebufferBefore);
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

} // namespace

/*
 * Renders the click animations at chosen ticks over a known picture and compares the pixels with
 * positions worked out by hand. The fixture serves one recorded click with a resting cursor, and
 * the tests add the parameters, create the effect and run it at a tick. Progress runs from -1 at
 * tick 48 through 0 at the click to 1 at tick 72. Flat grey is used where shapes are drawn on top,
 * and a varied gradient where texels are moved.
 */
#include "ClickTestSupport.h"
#include "rendering/effects/POShaderClickEffectRings.h"
#include "rendering/effects/POShaderClickEffectRipple.h"
#include "rendering/effects/POShaderClickEffectScope.h"
#include "rendering/effects/POShaderClickEffectTarget.h"
#include "rendering/effects/POShaderClickEffectWarp.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::Point;

constexpr int kW = ScreenRecordingFixture::kWidth;
constexpr int kH = ScreenRecordingFixture::kHeight;
Rgbaf const kGrey{0.5, 0.5, 0.5, 1};

// A shifted texel on a flat picture would look the same. The sine in blue varies quickly from
// texel to texel, so even a small displacement changes a colour, while staying between 0.1 and
// 0.9.
Rgbaf gradient(int x, int y) {
    return {x / 63.0, y / 47.0, 0.5 + 0.4 * std::sin(x * 0.7 + y * 0.3), 1};
}

// One left click at tick 60 with the cursor in the middle of the picture; 12 ticks either side,
// so that 3 ticks give a quarter of the progress.
class POShaderClickEffectAnimationsTest : public ClickTest {
protected:
    void SetUp() override {
        ClickTest::SetUp();
        // The button goes down at tick 60 and is released at 61; the release is not a click of its
        // own.
        recording.serveActions({{60, 1}, {61, 0}});
        // One location from tick 0 on keeps the cursor still. Its y of 24 is half the height, so
        // it is the same counted from the top or from the bottom.
        recording.serveLocations({{0, Point(32, 24, 0)}});
    }
    std::shared_ptr<VtMediaLib::GenericEffect> model(std::string const& name,
                                                     std::vector<std::pair<std::string, double>> values) {
        // At 30 ticks a second 0.8 seconds are 24 ticks, and 50 percent after the click leaves 12
        // on each side. The list is taken by value, so the caller's stays as it was.
        values.emplace_back("clickDuration", 0.8);
        values.emplace_back("postClickPercent", 50.0);
        return modelEffect(name, values);
    }
    template <class Effect> std::unique_ptr<Effect> make() {
        auto effect = std::make_unique<Effect>(m_shared->shaders());
        // The served click has bit 0 and no modifier, so the effect must be set to react to
        // primary clicks or nothing would be drawn.
        effect->setTriggerOnSecondaryClick(false);
        return effect;
    }
    // The original is quantised before the comparison because the rendered picture went through
    // 8-bit channels; without that, rounding could count as a change.
    int changedPixels(std::vector<Rgbaf> const& pixels,
                      std::function<Rgbaf(int, int)> const& original) const {
        int changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!nearColour(at(pixels, x, y), quantised(original(x, y))))
                    ++changed;
        return changed;
    }
};

// scale 2.4 and radius 4.6: two rings of width 5 around a disc, 25 texels across.
TEST_F(POShaderClickEffectAnimationsTest, TargetDrawsItsBandsAtTheClickAndNothingAtItsEnd) {
    auto const effect = make<POShaderClickEffectTarget>();
    // The fractions are rounded, 2.4 to 2 rings and 4.6 to a width of 5. The disc reaches 5, the
    // rings cover 10 to 15 and 20 to 25, and the gaps between them show the picture.
    auto const values = model("LeftClickTarget", {{"scale", 2.4},
                                                  {"radius", 4.6},
                                                  {"color-red", 0},
                                                  {"color-green", 1},
                                                  {"color-blue", 0},
                                                  {"color-alpha", 1}});
    TestPicture picture(kW, kH, kGrey);
    auto const pixels = runAt(*effect, picture, values, 60);
    Rgbaf const green{0, 1, 0, 1};
    struct Probe {
        int x;
        bool drawn;
    };
    // Texel centres at 0.5, 7.5, 12.5, 17.5, 22.5 and 27.5 from the cursor.
    for (Probe const p : {Probe{32, true}, Probe{39, false}, Probe{44, true}, Probe{49, false},
                          Probe{54, true}, Probe{59, false}})
        EXPECT_TRUE(nearColour(at(pixels, p.x, 24), p.drawn ? green : kGrey)) << p.x;
    // At the end of the animation the opacity is 0.
    auto const ended = runAt(*effect, picture, values, 72);
    EXPECT_EQ(changedPixels(ended, [](int, int) { return kGrey; }), 0);
    // Two rings, two gaps and the disc make five bands of 5, hence 5 x (2 x 2 + 1) = 25.
    EXPECT_EQ(POShaderClickEffectTarget::calcutateTargetRadius(2, 5), 25.0f);
}

TEST_F(POShaderClickEffectAnimationsTest, RingsGrowWithTheSquareRootOfTheProgress) {
    auto const effect = make<POShaderClickEffectRings>();
    auto const values = model("LeftClickRings", {{"radius", 20.0},
                                                 {"scale", 0.6},
                                                 {"color-red", 0},
                                                 {"color-green", 0},
                                                 {"color-blue", 1},
                                                 {"color-alpha", 1}});
    TestPicture picture(kW, kH, kGrey);
    Rgbaf const blue{0, 0, 1, 1};
    struct Case {
        // The radius is 20 x sqrt(|p|), so a quarter of the progress already gives half the
        // radius, on either side of the click. At progress 1 the ring is still drawn in full
        // colour.
        long long time;
        double radius;
    };
    // p = -0.25, 0 (a dot of width 9), 0.25, 1.
    for (Case const c : {Case{57, 10}, Case{60, 0}, Case{63, 10}, Case{72, 20}}) {
        auto const pixels = runAt(*effect, picture, values, c.time);
        // The ring is 9 wide, so it reaches 4.5 to each side of its radius. The probe at this x is
        // 0.5 from the middle of the line, and the one 9 further out is well clear of it.
        int const x = 32 + static_cast<int>(c.radius);
        EXPECT_TRUE(nearColour(at(pixels, x, 24), blue)) << c.time;
        EXPECT_TRUE(nearColour(at(pixels, 32 + static_cast<int>(c.radius) + 9, 24), kGrey)) << c.time;
        // A ring of radius 10 leaves 5.5 free at its centre. At radius 0 the dot covers the
        // cursor, so the hollow centre is not expected there.
        if (c.radius > 8)
            EXPECT_TRUE(nearColour(at(pixels, 32, 24), kGrey)) << c.time;
    }
}

TEST_F(POShaderClickEffectAnimationsTest, RippleMovesOnlyNearTheCursorAtTheClickAndNothingAtItsEnds) {
    auto const effect = make<POShaderClickEffectRipple>();
    auto const values = model("LeftClickRipple", {{"radius", 30.0}, {"scale", 0.5}});
    TestPicture picture(kW, kH, gradient);
    auto const atClick = runAt(*effect, picture, values, 60);
    // Kept as the measure for the last check, where the run at tick 66, half way out, has to
    // change more pixels than the run at the click.
    int const changed = changedPixels(atClick, gradient);
    EXPECT_GT(changed, 0);
    // The wave front at 0.06 of the radius: nothing changes beyond 1.8 texels.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (std::hypot(x + 0.5 - 32, y + 0.5 - 24) > 2.5)
                EXPECT_TRUE(nearColour(at(atClick, x, y), quantised(gradient(x, y)))) << x << "," << y;
    // At the end the front has reached the radius and the waves are flat.
    EXPECT_EQ(changedPixels(runAt(*effect, picture, values, 72), gradient), 0);
    // Half way out the front is further and more changes.
    EXPECT_GT(changedPixels(runAt(*effect, picture, values, 66), gradient), changed);
}

TEST_F(POShaderClickEffectAnimationsTest, WarpIsFlatAtItsStartAndBulgesAtTheClick) {
    auto const effect = make<POShaderClickEffectWarp>();
    auto const values = model("LeftClickWarp", {{"radius", 20.0}, {"scale", 0.5}});
    TestPicture picture(kW, kH, gradient);
    // Tick 48 is progress -1, the first tick of the animation, where the picture must come through
    // unchanged.
    EXPECT_EQ(changedPixels(runAt(*effect, picture, values, 48), gradient), 0);
    auto const atClick = runAt(*effect, picture, values, 60);
    // A disc of radius 20 covers about 1250 texels, so 100 is a loose lower bound that does not
    // depend on the exact shape of the bulge.
    EXPECT_GT(changedPixels(atClick, gradient), 100);
    // The limit of 21 leaves one texel beyond the radius of 20 for filtering at the edge; farther
    // out nothing may move.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (std::hypot(x + 0.5 - 32, y + 0.5 - 24) > 21)
                EXPECT_TRUE(nearColour(at(atClick, x, y), quantised(gradient(x, y)))) << x << "," << y;
}

TEST_F(POShaderClickEffectAnimationsTest, ScopeDrawPointSpiralsInAndRestsOnTheCursor) {
    Point const cursor(100, 50, 0);
    struct Case {
        double progress;
        bool upright;
        double x, y;
    };
    // With scale 0.4 these points are 40 x |p| from the cursor and make a full turn per unit of
    // progress. At -0.25 that is 10 straight up or down, where upright chooses the sign of y. At
    // -0.5 it is 20 to the left. From 0 on the point is the cursor itself.
    for (Case const c : {Case{-0.25, true, 100, 60}, Case{-0.25, false, 100, 40}, Case{-0.5, true, 80, 50},
                         Case{0, true, 100, 50}, Case{0.7, false, 100, 50}}) {
        Point const p = POShaderClickEffectScope::calcScopeDrawPoint(c.progress, 0.4, cursor, c.upright);
        EXPECT_NEAR(p.x(), c.x, 1e-9) << c.progress;
        EXPECT_NEAR(p.y(), c.y, 1e-9) << c.progress;
    }
}

// A quarter before the click the sight is a quarter turn round, 10 texels above the cursor, at half
// the colour's alpha (1 - sqrt 0.25).
TEST_F(POShaderClickEffectAnimationsTest, ScopeIsDrawnOffTheCursorBeforeTheClick) {
    auto const effect = make<POShaderClickEffectScope>();
    auto const values = model("LeftClickScope", {{"radius", 20.0},
                                                 {"scale", 0.4},
                                                 {"color-red", 1},
                                                 {"color-green", 0},
                                                 {"color-blue", 0},
                                                 {"color-alpha", 1}});
    TestPicture picture(kW, kH, kGrey);
    auto const pixels = runAt(*effect, picture, values, 57);
    // Half alpha is 127 of 255 in an 8-bit channel, about 0.498. Over grey that gives red 0.5 +
    // 0.249 and takes the same amount from green and blue.
    double const a = 127 / 255.0;
    Rgbaf const crossed{0.5 + a * 0.5, 0.5 - a * 0.5, 0.5 - a * 0.5, 1};
    // The horizontal bar through (32, 34), not through the cursor.
    EXPECT_TRUE(nearColour(at(pixels, 22, 34), crossed));
    EXPECT_TRUE(nearColour(at(pixels, 22, 24), kGrey));
    // From the click on it sits on the cursor.
    auto const onClick = runAt(*effect, picture, values, 60);
    // At progress 0 the alpha is full, so the pixel is pure red, and the two probes have changed
    // roles.
    EXPECT_TRUE(nearColour(at(onClick, 22, 24), {1, 0, 0, 1}));
    EXPECT_TRUE(nearColour(at(onClick, 22, 34), kGrey));
}

} // namespace

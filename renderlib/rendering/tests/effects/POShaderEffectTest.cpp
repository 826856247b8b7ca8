/*
 * Covers what the shader effects share: numbered options, easing curves, reading colours and typed
 * parameters from a model effect, and drawing through the generic effect. Most checks compare
 * returned values exactly; only the last test draws and reads pixels back, within a tolerance.
 * Parameter lookups that fail must throw, and the message has to name the parameter.
 */
#include "EffectTestSupport.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/effects/POShaderEffectColorMatrix.h"
#include "rendering/effects/POShaderEffectGeneric.h"
#include "rendering/effects/VisualEffectUtil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

using POShaderEffectTest = EffectTest;

TEST_F(POShaderEffectTest, OptionsKeepTheirValuesAndStartAtTheLargestDouble) {
    POShaderEffectColorMatrix effect(m_shared->shaders());
    // An option that was never set reads as the largest double, so 0 remains usable as a real
    // value.
    EXPECT_EQ(effect.getOption(7), std::numeric_limits<double>::max());
    EXPECT_EQ(effect.getOption(7), 1.7976931348623157e308);
    effect.setOption(7, 0.25);
    EXPECT_EQ(effect.getOption(7), 0.25);
    effect.setOption(7, 0.5);
    EXPECT_EQ(effect.getOption(7), 0.5);
    EXPECT_EQ(effect.getOption(1), std::numeric_limits<double>::max());
    EXPECT_EQ(effect.shaderForEffect(), nullptr);
}

TEST(POShaderEffectEasing, SquareRootOutAndSquareIn) {
    EXPECT_EQ(POShaderEffect::easeOut(0.25), 0.5);
    EXPECT_EQ(POShaderEffect::easeIn(0.5), 0.25);
    // pow(-INFINITY, 0.5) is +INFINITY, whereas sqrt(-INFINITY) is NaN and would fail this check.
    EXPECT_EQ(POShaderEffect::easeOut(-INFINITY), INFINITY);
    EXPECT_EQ(POShaderEffect::getMaxValueForEffectParameter("DropShadow", "blur"), 50.0);
    // An unknown effect name gives 0 instead of throwing.
    EXPECT_EQ(POShaderEffect::getMaxValueForEffectParameter("NoSuchEffect", "blur"), 0.0);
}

TEST_F(POShaderEffectTest, ColourComponentsAreCutToWhole255ths) {
    auto const model = modelEffect(
        "Colorize", {{"color-red", 1.0}, {"color-green", 0.5}, {"color-blue", 0.0}, {"color-alpha", 0.999}});
    VtMediaLib::Color const colour = POShaderEffect::colorWithParameterNames(
        model, nullptr, 0, "color-red", "color-green", "color-blue", "color-alpha");
    // Fractions are dropped, not rounded: 0.5 x 255 = 127.5 gives 127 and 0.999 x 255 = 254.745
    // gives 254, where rounding would give 128 and 255.
    EXPECT_EQ(colour, VtMediaLib::Color(255, 127, 0, 254));
}

TEST_F(POShaderEffectTest, ValuesAreReadByNameAndTypeFromTheEffect) {
    auto const sepia = modelEffect("Sepia", {{"intensity", 0.3}});
    EXPECT_EQ(VisualEffectUtil::valueForGenericEffectParameterName<double>(nullptr, sepia, 0, "intensity"),
              0.3);
    auto const frame = std::make_shared<VtMediaLib::GenericEffect>("FrameEffect", m_lock);
    EXPECT_EQ(
        VisualEffectUtil::valueForGenericEffectParameterName<int>(nullptr, frame, 0, "frameOrientation"), 0);
    EXPECT_FALSE(
        VisualEffectUtil::valueForGenericEffectParameterName<std::string>(nullptr, frame, 0, "frameType")
            .empty());
    struct Missing {
        char const* name;
        std::function<void()> read;
    };
    Missing const missing[] = {
        {"radius",
         [&] { VisualEffectUtil::valueForGenericEffectParameterName<double>(nullptr, sepia, 0, "radius"); }},
        // The right name with another value type is no parameter either.
        {"frameType",
         [&] {
             VisualEffectUtil::valueForGenericEffectParameterName<double>(nullptr, frame, 0, "frameType");
         }},
    };
    for (Missing const& m : missing) {
        try {
            m.read();
            // Reached only if the read didn't throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << m.name;
        } catch (VtRenderLibException const& e) {
            EXPECT_NE(
                std::string(e.what()).find(std::string("Invalid parameter (") + m.name + ") for effect ("),
                std::string::npos)
                << e.what();
        }
    }
}

// The sketch at intensity 0.5 brightens a flat picture by a half.
TEST_F(POShaderEffectTest, GenericEffectDrawsTheSketchAtHalfIntensity) {
    POShaderEffectGeneric sketch(m_shared->shaders());
    TestPicture flat(12, 12, Rgbaf{0.3, 0.2, 0.1, 1});
    auto const pixels = run(sketch, flat, modelEffect("Sepia", {}));
    // The half is added to the colour channels, not multiplied in: 0.3, 0.2 and 0.1 become 0.8,
    // 0.7 and 0.6, and alpha stays 1.
    EXPECT_TRUE(nearColour(at(pixels, 6, 6), {0.8, 0.7, 0.6, 1}));
}

} // namespace

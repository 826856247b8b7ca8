/*
 * Runs each colour effect on a small picture and compares single pixels with colours worked out in
 * the test. Parameters reach an effect by name through a model built for the run, so a test
 * changes the outcome by changing the model and drawing again. Expected values start from the
 * quantised picture, since the texture holds rounded components rather than the exact ones. The
 * last test covers the failing path, where a parameter is absent and the OpenGL state must survive
 * the exception.
 */
#include "EffectTestSupport.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/effects/POShaderEffectChromaKey.h"
#include "rendering/effects/POShaderEffectColorAdjustment.h"
#include "rendering/effects/POShaderEffectColorMatrix.h"
#include "rendering/effects/POShaderEffectColorize.h"
#include "rendering/effects/POShaderEffectSepia.h"

#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

// Red follows x and green follows y, reaching 1 at 15 on a 16 x 16 picture, so swapped axes or
// channels show up as wrong colours.
Rgbaf varied(int x, int y) {
    return {x / 15.0, y / 15.0, 0.3, 1};
}

using ColourEffectsTest = EffectTest;

TEST_F(ColourEffectsTest, SepiaAtFullIntensityTurnsOpaqueBlackIntoTheDarkTone) {
    POShaderEffectSepia sepia(m_shared->shaders());
    TestPicture black(8, 8, Rgbaf{0, 0, 0, 1});
    auto const pixels = run(sepia, black, modelEffect("Sepia", {{"intensity", 1.0}}));
    // Black has no luminance, so the toning formula leaves just its dark end, (51, 12, 0) in
    // 255ths.
    EXPECT_TRUE(nearColour(at(pixels, 3, 3), {51 / 255.0, 12 / 255.0, 0, 1}));
    auto const unchanged = run(sepia, black, modelEffect("Sepia", {{"intensity", 0.0}}));
    EXPECT_TRUE(nearColour(at(unchanged, 3, 3), {0, 0, 0, 1}));
}

// Sepia keeps the picture's colour before toning (desaturation 0).
TEST_F(ColourEffectsTest, SepiaReadsItsIntensityFromTheModel) {
    POShaderEffectSepia sepia(m_shared->shaders());
    TestPicture picture(16, 16, varied);
    auto const pixels = run(sepia, picture, modelEffect("Sepia", {{"intensity", 0.5}}));
    // The luminance of the picture, tinted by the light tone, picks a place between dark and
    // light; intensity then mixes that tone with the original. At (0, 0) the colour is about (0,
    // 0, 0.3): L is 0.0722 x 0.3 x 0.498 = 0.011, the toned red 0.2 + 0.011 x 0.8 = 0.209, and
    // half of it, 0.104, is expected.
    double const light[3] = {1, 229 / 255.0, 127 / 255.0}, dark[3] = {51 / 255.0, 12 / 255.0, 0};
    // Steps of 5 visit 0, 5, 10 and 15, so both ends of each ramp are included.
    for (int y = 0; y < 16; y += 5) {
        for (int x = 0; x < 16; x += 5) {
            Rgbaf const c = quantised(varied(x, y));
            double const L = 0.2126 * c[0] * light[0] + 0.7152 * c[1] * light[1] + 0.0722 * c[2] * light[2];
            Rgbaf expected{0, 0, 0, 1};
            for (int i = 0; i < 3; ++i)
                expected[i] = c[i] + 0.5 * (dark[i] + L * (light[i] - dark[i]) - c[i]);
            EXPECT_TRUE(nearColour(at(pixels, x, y), expected)) << x << ", " << y;
        }
    }
}

TEST_F(ColourEffectsTest, ColorizeAtFullAmountTurnsMidGreyIntoTheColour) {
    POShaderEffectColorize colorize(m_shared->shaders());
    TestPicture grey(8, 8, Rgbaf{0.5, 0.5, 0.5, 1});
    // The blue of 0.9 is 229.5 in 255ths and arrives as 229, while 0.2 and 0.6 are the whole
    // numbers 51 and 153.
    auto const model = modelEffect(
        "Colorize",
        {{"amount", 1.0}, {"color-red", 0.2}, {"color-green", 0.6}, {"color-blue", 0.9}, {"color-alpha", 1}});
    auto const pixels = run(colorize, grey, model);
    // Each component is cut to whole 255ths on its way through the model colour.
    EXPECT_TRUE(nearColour(at(pixels, 4, 4), {51 / 255.0, 153 / 255.0, 229 / 255.0, 1}));
}

// Model values whose places in the catalogue ranges are 0.5, 0.2 and 0.5: the neutral factors.
TEST_F(ColourEffectsTest, ColorAdjustmentAtNeutralValuesChangesNothing) {
    POShaderEffectColorAdjustment adjust(m_shared->shaders());
    TestPicture picture(16, 16, varied);
    auto const model =
        modelEffect("ColorAdjustment", {{"saturation", 1.0}, {"contrast", 1.0}, {"brightness", 0.0}});
    auto const pixels = run(adjust, picture, model);
    for (int y = 0; y < 16; y += 3)
        for (int x = 0; x < 16; x += 3)
            EXPECT_TRUE(nearColour(at(pixels, x, y), quantised(varied(x, y)))) << x << ", " << y;
    // The catalogue's minimum saturation makes the picture grey.
    auto const grey =
        run(adjust, picture,
            modelEffect("ColorAdjustment", {{"saturation", 0.0}, {"contrast", 1.0}, {"brightness", 0.0}}));
    Rgbaf const c = quantised(varied(12, 3));
    // With contrast and brightness still neutral, only the saturation acts, and every channel
    // becomes the luminance: for about (0.8, 0.2, 0.3) that is 0.170 + 0.143 + 0.022 = 0.335.
    double const L = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    EXPECT_TRUE(nearColour(at(grey, 12, 3), {L, L, L, 1}));
}

TEST_F(ColourEffectsTest, ColourMatrixWithAnUntouchedShaderKeepsThePicture) {
    POShaderEffectColorMatrix matrix(m_shared->shaders());
    TestPicture picture(16, 16, varied);
    // The model sets no values and its Sepia name brings no toning: the picture comes back as it
    // was, under the matrix the shader starts with.
    auto const pixels = run(matrix, picture, modelEffect("Sepia", {}));
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 16; x += 5)
            EXPECT_TRUE(nearColour(at(pixels, x, y), quantised(varied(x, y))));
}

TEST_F(ColourEffectsTest, ChromaKeyRemovesTheModelsKeyColourOrKeepsItInverted) {
    POShaderEffectChromaKey key(m_shared->shaders());
    TestPicture picture(4, 1, [](int x, int) { return x < 2 ? Rgbaf{0, 1, 0, 1} : Rgbaf{0.8, 0.2, 0.3, 1}; });
    // invertEffect has to stay last, because the second run switches it through values.back().
    std::vector<std::pair<std::string, double>> values = {
        {"tolerance", 0.1}, {"softness", 0.1}, {"clrCompensation", 0}, {"defringe", 0},    {"color-red", 0},
        {"color-green", 1}, {"color-blue", 0}, {"color-alpha", 1},     {"invertEffect", 0}};
    auto const keyed = run(key, picture, modelEffect("ChromaKey", values));
    // The keyed texel loses its colour along with its alpha; green left under zero alpha would
    // fail this comparison.
    EXPECT_EQ(at(keyed, 0, 0), (Rgbaf{0, 0, 0, 0}));
    EXPECT_TRUE(nearColour(at(keyed, 3, 0), quantised({0.8, 0.2, 0.3, 1})));
    values.back().second = 1;
    auto const inverted = run(key, picture, modelEffect("ChromaKey", values));
    EXPECT_TRUE(nearColour(at(inverted, 0, 0), {0, 1, 0, 1}));
    // Inverting swaps the roles: the key colour stays opaque and the other colour is cleared.
    EXPECT_TRUE(nearColour(at(inverted, 3, 0), {0, 0, 0, 0}));
}

// The effect reads a value its model lacks: the exact message, nothing drawn, the state as it was.
TEST_F(ColourEffectsTest, AMissingParameterThrowsAndLeavesTheStateAsItWas) {
    POShaderEffectSepia sepia(m_shared->shaders());
    TestPicture picture(8, 8, varied);
    // Sepia asks for intensity, which a Colorize model does not have. The message therefore names
    // Colorize, the model's effect, and not the effect class that was run.
    auto const colorize = modelEffect("Colorize", {});
    // OpenGL names are not negative, so -1 cannot pass for a binding if a query writes nothing.
    GLint framebufferBefore = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebufferBefore);
    GLint viewportBefore[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewportBefore);
    try {
        run(sepia, picture, colorize);
        ADD_FAILURE() << "no exception";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "Invalid parameter (intensity) for effect (Colorize) in "
                               "VisualEffectUtil::valueForGenericEffectParameterName\n");
    }
    GLint framebuffer = -1, program = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    glGetProgramivARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_BINDING_ARB, &program);
    EXPECT_EQ(framebuffer, framebufferBefore);
    // The program must be unbound as well as disabled, or the next user of fragment programs would
    // start with this one still bound.
    EXPECT_EQ(program, 0);
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], viewportBefore[2]);
    EXPECT_EQ(viewport[3], viewportBefore[3]);
}

} // namespace

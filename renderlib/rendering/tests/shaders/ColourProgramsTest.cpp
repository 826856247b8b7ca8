/*
 * Draws a one-row picture of known colours through the colour shaders and compares the output with
 * the same arithmetic done in doubles on the CPU. A test fetches a shader from the fixture's
 * shader set, sets its parameters, and only then hands it to the table comparison or to a
 * ShaderPass of its own. Fetching a shader again is expected to bring its defaults back, and
 * several tests rely on that between cases. The expected values start from the 8-bit rounded
 * input, because that is what the texture holds.
 */
#include "ShaderTestSupport.h"
#include "medialib/datatypes/Color.h"
#include "rendering/shaders/ChromaKeyShader.h"
#include "rendering/shaders/ChromaKeyShaderARB.h"
#include "rendering/shaders/ColorAdjustmentShader.h"
#include "rendering/shaders/ColorMatrixShader.h"
#include "rendering/shaders/ColorizeShader.h"
#include "rendering/shaders/SepiaShader.h"
#include "rendering/shaders/Shaders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::Color;

// Premultiplied test colours: opaque ones, half-transparent ones and a transparent one.
std::vector<Rgbaf> const& table() {
    // Channels are already multiplied by alpha, so none exceeds its alpha: {0.3, 0.1, 0.25, 0.5}
    // stands for the colour 0.6, 0.2, 0.5 at half opacity. Keep that property when adding colours.
    // The picture's width follows the table's size.
    static std::vector<Rgbaf> const colours = {
        {0, 0, 0, 1},          {1, 1, 1, 1},          {0.5, 0.5, 0.5, 1},
        {0.9, 0.2, 0.1, 1},    {0.1, 0.7, 0.3, 1},    {0.2, 0.3, 0.8, 1},
        {0.3, 0.1, 0.25, 0.5}, {0.05, 0.4, 0.2, 0.6}, {0, 0, 0, 0},
    };
    return colours;
}

// The weights add up to 1, so a grey comes back as its own level and white gives 1.
double luma709(double r, double g, double b) {
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// Takes its argument by value, so the caller's texel keeps its premultiplied channels.
Rgbaf unpremultiplied(Rgbaf t) {
    // A transparent texel has no colour to recover and is returned as it is; dividing by its alpha
    // would give NaN.
    if (t[3] != 0)
        for (int i = 0; i < 3; ++i)
            t[i] /= t[3];
    return t;
}

// Fixture that holds the shader set and the one-row picture; both are rebuilt for each test, so no
// parameter carries over from one test to the next.
class ColourProgramsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        m_shaders = Shaders::createARBShaders();
        // Texel x holds colour x of the table, which lets a failure message name the colour by its
        // index.
        m_picture = std::make_unique<TestPicture>(static_cast<int>(table().size()), 1,
                                                  [](int x, int) { return table()[x]; });
    }
    void TearDown() override {
        // Picture and shaders go before the base class is torn down, the reverse of SetUp, so that
        // they are released while what GlTest set up is still there.
        m_picture.reset();
        m_shaders.reset();
        GlTest::TearDown();
    }

    // Runs the shader over the table and compares each texel with formula(texel as stored).
    void expectTable(Shader* shader, std::function<Rgbaf(Rgbaf const&)> const& formula, char const* what) {
        // Building the pass comes after the caller's setters, and the results are then read back
        // from it texel by texel.
        ShaderPass pass(shader, *m_picture);
        for (size_t x = 0; x < table().size(); ++x)
            EXPECT_TRUE(nearColour(pass.at(static_cast<int>(x), 0), formula(quantised(table()[x]))))
                << what << ", colour " << x;
    }

    // Owns the shaders; the tests hold plain pointers into it and must not delete them.
    std::unique_ptr<Shaders> m_shaders;
    std::unique_ptr<TestPicture> m_picture;
};

// Walks intensity and desaturation through their ends and a middle value, with the tone colours
// left at their defaults.
TEST_F(ColourProgramsTest, SepiaTonesBetweenDarkAndLight) {
    // The tones the shader is expected to use when none are set, as fractions of 255.
    double const light[3] = {255 / 255.0, 229 / 255.0, 127 / 255.0};
    double const dark[3] = {51 / 255.0, 12 / 255.0, 0};
    for (float intensity : {1.0f, 0.4f, 0.0f}) {
        for (float desaturation : {1.0f, 0.0f, 0.5f}) {
            SepiaShader* sepia = m_shaders->sepiaShader();
            ASSERT_TRUE(sepia->setIntensity(intensity));
            ASSERT_TRUE(sepia->setDesaturation(desaturation));
            expectTable(
                sepia,
                [&](Rgbaf const& t) {
                    Rgbaf const c = unpremultiplied(t);
                    // The luma is taken after tinting with the light tone, so opaque white gives
                    // about 0.891 rather than 1. At full intensity its red is then 0.2 + 0.891 *
                    // 0.8, about 0.913, and not the light tone's full 1.
                    double const L = luma709(c[0] * light[0], c[1] * light[1], c[2] * light[2]);
                    Rgbaf out{0, 0, 0, t[3]};
                    for (int i = 0; i < 3; ++i) {
                        // Desaturation moves the colour towards its luma: 0 keeps the colour, 1
                        // leaves grey at level L.
                        double const D = c[i] + desaturation * (L - c[i]);
                        double const T = dark[i] + L * (light[i] - dark[i]);
                        // Intensity blends from the desaturated colour D to the tone T, so with
                        // intensity and desaturation both 0 the texel is unchanged. The product
                        // with alpha makes the result premultiplied again.
                        out[i] = (D + intensity * (T - D)) * t[3];
                    }
                    return out;
                },
                "sepia");
        }
    }
    // Opaque black becomes the dark tone.
    SepiaShader* sepia = m_shaders->sepiaShader();
    // Black has luma 0, so its tone is the dark colour alone. The loop ended with intensity 0, at
    // which black would stay black; the exact 51, 12, 0 therefore also shows that the shader
    // fetched again is back at full intensity.
    TestPicture black(2, 2, Rgbaf{0, 0, 0, 1});
    ShaderPass pass(sepia, black);
    EXPECT_EQ(readPixel(1, 1), (Rgba{51, 12, 0, 255}));
}

TEST_F(ColourProgramsTest, SepiaTakesTheToneColoursItIsGiven) {
    SepiaShader* sepia = m_shaders->sepiaShader();
    // The two tones differ only in alpha, 7 against 200, and the expected result depends on
    // neither. With equal tones the luma drops out as well, leaving 30 * 0.5 = 15 for red.
    ASSERT_TRUE(sepia->setLightColor(Color(30, 60, 90, 7)));
    ASSERT_TRUE(sepia->setDarkColor(Color(30, 60, 90, 200)));
    TestPicture grey(2, 2, Rgbaf{0.5, 0.5, 0.5, 0.5});
    ShaderPass pass(sepia, grey);
    // Both tones alike: every pixel takes that colour, scaled by its alpha.
    EXPECT_TRUE(nearColour(pass.at(0, 0), {15 / 255.0, 30 / 255.0, 45 / 255.0, 0.5}));
}

// The formula works on the premultiplied channels directly, without dividing by alpha first. The
// second colour's alpha of 10 must have no effect, since the strength comes from the opacity
// setter alone.
TEST_F(ColourProgramsTest, ColorizeMixesTowardsTheColour) {
    Color const colours[] = {Color(255, 0, 0, 255), Color(40, 200, 90, 10)};
    for (Color const& k : colours) {
        for (float amount : {0.0f, 0.3f, 1.0f}) {
            ColorizeShader* colorize = m_shaders->colorizeShader();
            ASSERT_TRUE(colorize->setOpacity(amount));
            ASSERT_TRUE(colorize->setColor(k));
            double const kc[3] = {k.red() / 255.0, k.green() / 255.0, k.blue() / 255.0};
            expectTable(
                colorize,
                [&](Rgbaf const& t) {
                    // At amount 0 the sum reduces to the texel itself. At amount 1 a channel
                    // becomes 2 * (max(t - 0.5, 0) + L * k), which for white is at least 1
                    // whatever the colour.
                    double const L = luma709(t[0], t[1], t[2]);
                    Rgbaf out{0, 0, 0, t[3]};
                    for (int i = 0; i < 3; ++i)
                        out[i] =
                            (1 + amount) * (std::clamp(t[i] - amount / 2.0, 0.0, 1.0) + amount * L * kc[i]);
                    return out;
                },
                "colorize");
        }
    }
    // At amount 1 mid-grey is the colour itself.
    ColorizeShader* colorize = m_shaders->colorizeShader();
    // Mid-grey at amount 1: subtracting 0.5 leaves about 0, the luma is about 0.5, and 2 * 0.5 * k
    // gives back k.
    colorize->setOpacity(1.0f);
    colorize->setColor(Color(40, 200, 90, 255));
    TestPicture grey(2, 2, Rgbaf{0.5, 0.5, 0.5, 1});
    ShaderPass pass(colorize, grey);
    EXPECT_TRUE(nearColour(pass.at(0, 0), {40 / 255.0, 200 / 255.0, 90 / 255.0, 1}));
}

TEST_F(ColourProgramsTest, ColorAdjustmentAtItsNeutralPositionsChangesNothing) {
    // The positions map to a saturation factor of 2 * 0.5 = 1, a contrast factor of 3.75 * 0.2 +
    // 0.25 = 1 and a brightness offset of 2 * 0.5 - 1 = 0. Neutral contrast therefore sits at 0.2
    // and not in the middle of its range.
    ColorAdjustmentShader* adjust = m_shaders->colorAdjustmentShader();
    ASSERT_TRUE(adjust->setSaturation(0.5f));
    ASSERT_TRUE(adjust->setContrast(0.2f));
    ASSERT_TRUE(adjust->setBrightness(0.5f));
    expectTable(
        adjust, [](Rgbaf const& t) { return t; }, "neutral");
}

TEST_F(ColourProgramsTest, ColorAdjustmentAppliesItsThreeFactors) {
    struct Case {
        float saturation, contrast, brightness;
    };
    for (Case c : {Case{0, 0.5f, 0.5f}, Case{1, 0.2f, 0.7f}, Case{0.3f, 0.9f, 0.2f}}) {
        ColorAdjustmentShader* adjust = m_shaders->colorAdjustmentShader();
        ASSERT_TRUE(adjust->setSaturation(c.saturation));
        ASSERT_TRUE(adjust->setContrast(c.contrast));
        ASSERT_TRUE(adjust->setBrightness(c.brightness));
        // Positions from 0 to 1 become a saturation factor of 0 to 2, a contrast factor of 0.25 to
        // 4 and an offset of -1 to 1. The last case gives 0.6, 3.625 and -0.6.
        double const s = 2 * c.saturation, k = 3.75 * c.contrast + 0.25, b = 2 * c.brightness - 1;
        expectTable(
            adjust,
            [&](Rgbaf const& t) {
                // The adjustment needs the straight colour, because contrast pivots about 0.5; on
                // premultiplied channels that pivot would shift with alpha.
                Rgbaf const u = unpremultiplied(t);
                double const L = luma709(u[0], u[1], u[2]);
                Rgbaf out{0, 0, 0, t[3]};
                for (int i = 0; i < 3; ++i)
                    out[i] = (((L + s * (u[i] - L)) - 0.5) * k + b + 0.5) * t[3]; // unclamped until stored
                return out;
            },
            "adjustment");
    }
    ColorAdjustmentShader* adjust = m_shaders->colorAdjustmentShader();
    // Each setter refuses a value outside 0 to 1. NaN is tried too because it compares false with
    // both limits, so a check written as "below 0 or above 1" would let it through.
    EXPECT_FALSE(adjust->setSaturation(1.5f));
    EXPECT_FALSE(adjust->setContrast(-0.1f));
    EXPECT_FALSE(adjust->setBrightness(NAN));
}

TEST_F(ColourProgramsTest, ColorMatrixMultipliesAndAddsTheBias) {
    // With no vector set, the matrix has to act as the identity.
    ColorMatrixShader* matrix = m_shaders->colorMatrixShader();
    expectTable(
        matrix, [](Rgbaf const& t) { return t; }, "identity");

    // Rows 0 to 3 hold the weights of the input's four channels for output red, green, blue and
    // alpha; row 4 is the bias. The bias also reaches the transparent texel, which comes out as
    // 0.05, 0.1, 0, 0.1.
    float const m[5][4] = {{0.2f, 0.5f, 0.1f, 0.0f},
                           {0.0f, 0.3f, 0.6f, 0.1f},
                           {0.7f, 0.0f, 0.2f, 0.0f},
                           {0.0f, 0.0f, 0.0f, 0.8f},
                           {0.05f, 0.1f, 0.0f, 0.1f}};
    matrix = m_shaders->colorMatrixShader();
    for (int v = 0; v < 5; ++v)
        ASSERT_TRUE(matrix->setMatixVector(m[v], 4, static_cast<ColorMatrixShader::VectorPosition>(v)));
    expectTable(
        matrix,
        [&](Rgbaf const& t) {
            Rgbaf out{};
            for (int row = 0; row < 4; ++row)
                out[row] =
                    m[row][0] * t[0] + m[row][1] * t[1] + m[row][2] * t[2] + m[row][3] * t[3] + m[4][row];
            return out;
        },
        "matrix");
}

TEST_F(ColourProgramsTest, ColorMatrixVectorIsSetOnlyWhereAsked) {
    ColorMatrixShader* matrix = m_shaders->colorMatrixShader();
    // Two components are passed for a vector of four, to see what happens to the rest.
    float const two[2] = {0.0f, 1.0f};
    ASSERT_TRUE(matrix->setMatixVector(two, 2, ColorMatrixShader::kRedVector));
    // A position past the fifth vector, a null pointer and a count of 0 are refused. The last two
    // aim at the red vector, so the table comparison below also shows that a refused call leaves
    // it as it was.
    EXPECT_FALSE(matrix->setMatixVector(two, 2, static_cast<ColorMatrixShader::VectorPosition>(5)));
    EXPECT_FALSE(matrix->setMatixVector(nullptr, 2, ColorMatrixShader::kRedVector));
    EXPECT_FALSE(matrix->setMatixVector(two, 0, ColorMatrixShader::kRedVector));
    // Red now reads green; the vector's third and fourth components stayed 0.
    expectTable(
        matrix,
        [](Rgbaf const& t) {
            return Rgbaf{t[1], t[1], t[2], t[3]};
        },
        "red from green");
}

// The chroma key's arithmetic, written out for the test.
struct KeyModel {
    // Key colour with channels from 0 to 1, without alpha. The struct is filled by aggregate
    // initialisation, so the order of the fields matters to the test that builds it.
    double key[3];
    // Distances from the key at which the pixel starts to show, is fully shown, and is no longer
    // colour compensated, followed by the signed defringe amount.
    double E, S, M, f;
    bool invert, grey;

    // Measures how far the colour is from the key, turns that into an opacity, then shifts the
    // colour near the key before converting it back. Input and result are premultiplied.
    Rgbaf apply(Rgbaf const& t) const {
        double const a = t[3];
        // Returning here avoids a division by 0, and it also keeps a transparent texel transparent
        // when inverted, where 1 - a * q would make it opaque.
        if (a == 0)
            return t;
        double c[3] = {t[0], t[1], t[2]};
        if (a < 1)
            for (double& v : c)
                v /= a;
        // Luma and chroma with the BT.601 weights; keying by chroma makes the match independent of
        // brightness.
        double const Y = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
        double const U = -0.14713 * c[0] - 0.28886 * c[1] + 0.436 * c[2];
        double const V = 0.615 * c[0] - 0.51499 * c[1] - 0.10001 * c[2];
        double const kU = -0.14713 * key[0] - 0.28886 * key[1] + 0.436 * key[2];
        double const kV = 0.615 * key[0] - 0.51499 * key[1] - 0.10001 * key[2];
        // A grey key has practically no chroma, and neither has any other grey, so by chroma it
        // would remove black and white alike. It is measured by distance in RGB instead.
        double d = grey ? std::sqrt(std::pow(key[0] - c[0], 2) + std::pow(key[1] - c[1], 2) +
                                    std::pow(key[2] - c[2], 2))
                        : std::hypot(kU - U, kV - V);
        // The test against E comes first, so when both edges coincide, a distance above E goes
        // straight to 1 and the division by S - E is not reached.
        double const q = d <= E ? 0 : (d <= S ? (d - E) / (S - E) : 1);
        double U1 = U, V1 = V;
        // Both limits are strict, so a compensation edge at or below E turns the step off and M -
        // E is positive whenever it divides.
        bool const compensated = E < d && d < M;
        if (compensated) {
            // g rises from 0 at the tolerance edge to 1 at the compensation edge. The correction
            // fades out along the way, or grows when inverted, and scales with luma. For pure
            // green it adds m / 2 to both U and V, away from green's negative chroma.
            double const g = (std::min(std::max(d, E), M) - E) / (M - E);
            double const m = invert ? Y * g : Y * (1 - g);
            U1 = U - m * (key[2] - 0.5 * key[1]);
            V1 = V - m * (key[0] - 0.5 * key[1]);
        }
        double Y2 = Y, U2 = U1, V2 = V1;
        bool defringed = false;
        // Amounts up to 0.01 count as no defringe. Otherwise it acts in a band around the softness
        // edge: for 0.4 that is 0.1 to either side, cut to the range 0 to 1.
        if (std::fabs(f) > 0.01 && d > E) {
            double const lo = std::clamp(S - 0.25 * std::fabs(f), 0.0, 1.0);
            double const hi = std::clamp(S + 0.25 * std::fabs(f), 0.0, 1.0);
            if (lo <= d && d <= hi) {
                defringed = true;
                double const h = hi > lo ? (std::min(std::max(d, lo), hi) - lo) / (hi - lo) : 0;
                Y2 = std::clamp(Y + 0.2 * (invert ? -f : f) * h, -1.0, 1.0);
                // Chroma falls five times as fast as the amount grows: 0.1 keeps half of it, and
                // 0.2 or more leaves grey.
                double const keep = 1 - std::min(1.0, 5 * std::fabs(f));
                U2 = U1 * keep;
                V2 = V1 * keep;
            }
        }
        // The straight colour is kept unless a step above changed its chroma or luma, so untouched
        // pixels avoid the rounding of a trip through YUV.
        double rgb[3] = {c[0], c[1], c[2]};
        if (d > E && (compensated || defringed)) {
            rgb[0] = std::clamp(Y2 + 1.13983 * V2, 0.0, 1.0);
            rgb[1] = std::clamp(Y2 - 0.39465 * U2 - 0.5806 * V2, 0.0, 1.0);
            rgb[2] = std::clamp(Y2 + 2.03211 * U2, 0.0, 1.0);
        }
        // Inverting complements the product, not the ramp alone: the opaque key colour becomes 1,
        // while a half-transparent pixel far from the key gives 1 - 0.5 = 0.5.
        double const alpha = invert ? 1 - a * q : a * q;
        return {rgb[0] * alpha, rgb[1] * alpha, rgb[2] * alpha, alpha};
    }
};

TEST_F(ColourProgramsTest, ChromaKeyFollowsItsArithmetic) {
    struct Case {
        Color key;
        float tolerance, softness, compensation, defringe;
        bool invert;
    };
    // Covers plain and inverted keying, compensation alone, defringe of both signs, a grey key
    // that uses RGB distance, and a key with no tolerance at all.
    Case const cases[] = {
        {Color(0, 255, 0, 255), 0.2f, 0.3f, 0.0f, 0.0f, false},
        {Color(0, 255, 0, 255), 0.2f, 0.3f, 0.0f, 0.0f, true},
        {Color(0, 255, 0, 255), 0.3f, 0.5f, 0.8f, 0.0f, false},
        {Color(25, 178, 76, 255), 0.1f, 0.6f, 0.5f, 0.4f, false},
        {Color(25, 178, 76, 255), 0.1f, 0.6f, 0.5f, -0.3f, true},
        {Color(128, 128, 128, 255), 0.3f, 0.2f, 0.4f, 0.0f, false},
        {Color(0, 0, 255, 255), 0.0f, 0.0f, 0.0f, 0.0f, false},
    };
    for (Case const& c : cases) {
        // The edge getters are reached through the ARB class; the cast holds because the fixture
        // creates ARB shaders.
        auto* key = static_cast<ChromaKeyShaderARB*>(m_shaders->chromaKeyShader());
        ASSERT_TRUE(key->setColor(c.key));
        ASSERT_TRUE(key->setTolerance(c.tolerance));
        ASSERT_TRUE(key->setSoftness(c.softness));
        ASSERT_TRUE(key->setColorCompensation(c.compensation));
        ASSERT_TRUE(key->setDefringe(c.defringe));
        ASSERT_TRUE(key->setInvertEffect(c.invert));
        // The edges are read from the shader, so this test checks the per-pixel arithmetic only.
        // How the edges follow from the settings is checked by the two tests below.
        KeyModel const model{{c.key.red() / 255.0, c.key.green() / 255.0, c.key.blue() / 255.0},
                             key->toleranceEdge(),
                             key->softnessEdge(),
                             key->compensationEdge(),
                             c.defringe,
                             c.invert,
                             c.key.red() == c.key.green() && c.key.green() == c.key.blue()};
        expectTable(
            key, [&](Rgbaf const& t) { return model.apply(t); }, "chroma key");
    }
}

TEST_F(ColourProgramsTest, ChromaKeyRemovesTheKeyAndHalvesHalfwayBetweenItsEdges) {
    // No key colour is set, so the test relies on green being the default.
    auto* key = static_cast<ChromaKeyShaderARB*>(m_shaders->chromaKeyShader());
    ASSERT_TRUE(key->setTolerance(0.2f));
    ASSERT_TRUE(key->setSoftness(0.3f));
    double const s = std::sqrt(2.0);
    // About 0.1414 and 0.3415, which puts the halfway distance used below near 0.2415.
    EXPECT_NEAR(key->toleranceEdge(), 0.1 * s, 1e-6);
    EXPECT_NEAR(key->softnessEdge(), std::min(s, 0.2001 + 0.1 * s), 1e-6);
    // A pixel on the line from the key (green) towards grey, at chroma distance halfway between
    // the edges: the chroma of grey is 0, so the distance is the fraction of the key's own.
    double const kU = -0.28886, kV = -0.51499;
    double const keyChroma = std::hypot(kU, kV);
    double const halfway = (key->toleranceEdge() + key->softnessEdge()) / 2;
    // About 0.2415 / 0.5905 = 0.409, which makes the pixel roughly 0.204, 0.796, 0.204.
    double const t = halfway / keyChroma; // fraction of the way from green to grey 0.5
    // c = green + t (grey - green): chroma moves linearly from the key's to 0.
    Rgbaf const between{0.5 * t, 1 - 0.5 * t, 0.5 * t, 1};
    auto const pixel = [&](int x, int) { return x == 0 ? Rgbaf{0, 1, 0, 1} : between; };
    TestPicture picture(2, 1, pixel);
    {
        // The block ends the first pass before the shader is switched to inverted and drawn again.
        ShaderPass pass(key, picture);
        EXPECT_EQ(readPixel(0, 0), (Rgba{0, 0, 0, 0}));
        // The stored pixel is rounded to 8 bits, which moves the distance a little.
        Rgbaf const stored = quantised(between);
        // The expected opacity is worked out from the rounded pixel, and the 0.5 is only checked
        // loosely, so rounding can't fail the closer comparison of the shader's output.
        double const d = std::hypot(kU - (-0.14713 * stored[0] - 0.28886 * stored[1] + 0.436 * stored[2]),
                                    kV - (0.615 * stored[0] - 0.51499 * stored[1] - 0.10001 * stored[2]));
        double const q = (d - key->toleranceEdge()) / (key->softnessEdge() - key->toleranceEdge());
        EXPECT_NEAR(q, 0.5, 0.03);
        EXPECT_NEAR(pass.at(1, 0)[3], q, 2.0 / 255);
    }
    ASSERT_TRUE(key->setInvertEffect(true));
    ShaderPass inverted(key, picture);
    // The key itself has ramp value 0, so inverted it gets alpha 1 and keeps its colour.
    EXPECT_EQ(readPixel(0, 0), (Rgba{0, 255, 0, 255}));
}

TEST_F(ColourProgramsTest, ChromaKeyEdgesOfGreyAndColouredKeys) {
    auto* key = static_cast<ChromaKeyShaderARB*>(m_shaders->chromaKeyShader());
    ASSERT_TRUE(key->setColor(Color(128, 128, 128, 255)));
    ASSERT_TRUE(key->setTolerance(1.0f));
    // Full tolerance reaches half the diagonal of the RGB cube, sqrt(3) / 2, for a grey key, and
    // sqrt(2) / 2 for a coloured one.
    EXPECT_NEAR(key->toleranceEdge(), 0.8660254, 1e-6);
    // Fetched again to drop the grey key and return to the default green.
    key = static_cast<ChromaKeyShaderARB*>(m_shaders->chromaKeyShader());
    ASSERT_TRUE(key->setTolerance(1.0f));
    EXPECT_NEAR(key->toleranceEdge(), 0.7071068, 1e-6);
    EXPECT_FALSE(key->setTolerance(1.5f));
    EXPECT_FALSE(key->setSoftness(-0.5f));
    EXPECT_FALSE(key->setColorCompensation(2.0f));
    EXPECT_FALSE(key->setDefringe(-1.5f));
    // The refused values above must leave the edge where the accepted tolerance of 1 put it.
    EXPECT_NEAR(key->toleranceEdge(), 0.7071068, 1e-6);
}

} // namespace

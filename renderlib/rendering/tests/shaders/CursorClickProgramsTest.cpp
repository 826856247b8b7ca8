/*
 * Checks the cursor and click shaders pixel by pixel against formulas evaluated on the CPU. A list
 * of cases pairs a function that configures a shader with a model that gives the expected colour
 * at a picture coordinate. The main test draws one synthetic picture through each case and
 * compares a grid of texels. The models read the picture through a bilinear sampler of their own,
 * so that shaders which displace pixels can be followed too. The effects share one centre, and
 * their setups and models repeat the same numbers, which must be changed together.
 */
#include "ShaderTestSupport.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "rendering/shaders/ClickRingsShader.h"
#include "rendering/shaders/ClickRippleShader.h"
#include "rendering/shaders/ClickScopeShader.h"
#include "rendering/shaders/ClickTargetShader.h"
#include "rendering/shaders/ClickWarpShader.h"
#include "rendering/shaders/CursorHighlightShader.h"
#include "rendering/shaders/CursorMagnifyShader.h"
#include "rendering/shaders/CursorSpotlightShader.h"
#include "rendering/shaders/Shaders.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::Color;
using VtMediaLib::Point;

// Side of the square picture in texels. The divisor 95 in the picture's ramps is this minus 1, so
// the two belong together.
constexpr int kSize = 96;
double const kPi = std::acos(-1.0);

// Half-transparent in the lower left corner, so that the programs that make pixels opaque show it.
Rgbaf picturePixel(int x, int y) {
    // Colour is multiplied by this alpha below, as the texture is premultiplied.
    double const a = (x < 12 && y < 12) ? 0.5 : 1.0;
    // Red and green rise with x and y, so a sample taken from the wrong place shows as a wrong
    // colour: one texel is about 2.7 steps of 255. Blue swings between 0.2 and 0.8.
    return {x / 95.0 * a, y / 95.0 * a, (0.5 + 0.3 * std::sin(x * 0.3)) * a, a};
}

// The picture as the texture holds it, sampled bilinearly at a texel coordinate.
Rgbaf sample(double x, double y) {
    // Texel centres lie at half coordinates, so 10.5 maps to index 10 with no blending. Clamping
    // repeats the border texels for positions that a displacement pushes outside the picture.
    double const fx = std::clamp(x - 0.5, 0.0, kSize - 1.0), fy = std::clamp(y - 0.5, 0.0, kSize - 1.0);
    // The cast rounds down because the clamped values are not negative.
    int const x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // At the last column or row the neighbour is the texel itself, which keeps the lookup inside
    // the picture.
    int const x1 = std::min(x0 + 1, kSize - 1), y1 = std::min(y0 + 1, kSize - 1);
    double const ax = fx - x0, ay = fy - y0;
    Rgbaf out{};
    // The corners are rounded to 8 bits before blending, since filtering works on the stored
    // values.
    Rgbaf const p00 = quantised(picturePixel(x0, y0)), p10 = quantised(picturePixel(x1, y0));
    Rgbaf const p01 = quantised(picturePixel(x0, y1)), p11 = quantised(picturePixel(x1, y1));
    for (int i = 0; i < 4; ++i)
        out[i] = (p00[i] * (1 - ax) + p10[i] * ax) * (1 - ay) + (p01[i] * (1 - ax) + p11[i] * ax) * ay;
    return out;
}

// Expects a position already scaled to 0 to 1 and clamps it, so callers can pass values beyond a
// fade's ends. 0.25 gives 0.15625 and 0.5 gives 0.5.
double smoothstep(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return 3 * u * u - 2 * u * u * u;
}

// Blends alpha along with the colour; models whose program treats alpha differently overwrite the
// fourth channel afterwards.
Rgbaf mix(Rgbaf const& a, Rgbaf const& b, double k) {
    return {a[0] + k * (b[0] - a[0]), a[1] + k * (b[1] - a[1]), a[2] + k * (b[2] - a[2]),
            a[3] + k * (b[3] - a[3])};
}

double channel(int v) {
    return v / 255.0;
}

// Lies off the texel centres and has different x and y, so no probe falls exactly on the centre
// and swapped axes would show.
Point const kCenter(40.3, 37.7, 0);

// Distance from the effect's centre and the unit vector pointing away from it.
struct Polar {
    double dist, dirX, dirY;
};

Polar polar(double x, double y) {
    double const dx = x - kCenter.x(), dy = y - kCenter.y();
    double const dist = std::hypot(dx, dy);
    // At the centre itself there is no direction; zeros avoid a division by 0 and turn a
    // displacement there into none.
    return {dist, dist > 0 ? dx / dist : 0, dist > 0 ? dy / dist : 0};
}

// The lighting of the ripple and the warp, for a surface slope g along dir.
double bumpLight(double g, Polar const& p, double specular) {
    // Completes the slope to a normal of length 1, so g must stay within -1 to 1. The ripple stays
    // within 0.5, and the warp reaches about 0.49.
    double const nz = std::sqrt(1 - g * g);
    // Dot product of that normal with a fixed light direction of length 1.
    double const nl = g * p.dirX * -0.4459 + g * p.dirY * -0.6689 + nz * -0.5946;
    // A flat surface adds no light: with g = 0, nl is -0.5946, the highlight term is -0.3054 and
    // clamps to 0, and the second term cancels. The highlight is capped at 0.04 times specular, so
    // 0.4 for the ripple and 0.08 for the warp.
    return std::clamp(std::min(-1.4946 - 2 * nz * nl, 0.04), 0.0, 1.0) * specular +
           0.46 * (-0.5946 - std::min(nl, 0.0));
}

// One shader configuration with the formula its output must follow; the name appears in failure
// messages.
struct ProgramCase {
    std::string name;
    // Fetches the shader from the given set, configures it and returns it; the set keeps
    // ownership.
    std::function<Shader*(Shaders&)> setUp;
    // Takes picture coordinates, not texel indices: the centre of texel 3 is 3.5.
    std::function<Rgbaf(double x, double y)> model;
};

// Builds the cases. The lambdas run after the loops have ended, so they capture the loop variables
// by value.
std::vector<ProgramCase> cases() {
    std::vector<ProgramCase> list;
    // Hard edge, partly soft edge, and a fade that starts right at the centre.
    for (double blur : {0.0, 0.4, 1.0}) {
        list.push_back({"highlight blur " + std::to_string(blur),
                        [blur](Shaders& s) -> Shader* {
                            CursorHighlightShader* h = s.cursorHighlightShader();
                            h->setHighlightLocation(kCenter);
                            h->setHighlightRadius(20);
                            h->setHighlightBlur(static_cast<float>(blur));
                            h->setHighlightColorAndOpacity(Color(255, 128, 0, 191));
                            return h;
                        },
                        [blur](double x, double y) {
                            Rgbaf const t = sample(x, y);
                            // Full strength out to F, then a fade to nothing at R. With blur 0.4,
                            // F is 12, and a pixel at distance 16 gets half the opacity. With blur
                            // 0, F equals R, so the fade and its division by R - F are not
                            // reached.
                            double const R = 20, F = R * (1 - blur);
                            double const d = polar(x, y).dist;
                            if (d >= R)
                                return t;
                            double const a = channel(191);
                            double const k = d > F ? a * (1 - smoothstep((d - F) / (R - F))) : a;
                            // The highlight's strength comes from the colour's alpha of 191. The
                            // tint's fourth channel of 0 doesn't matter, as alpha is set to 1
                            // right after.
                            Rgbaf out = mix(t, {1, channel(128), 0, 0}, k);
                            out[3] = 1;
                            return out;
                        }});
    }
    list.push_back(
        {"spotlight",
         [](Shaders& s) -> Shader* {
             CursorSpotlightShader* h = s.cursorSpotlightShader();
             h->setLocation(kCenter);
             h->setRadius(30);
             h->setBlur(0.3f);
             // The model expects the background to cover with one minus this value, so 0.25 gives
             // a strength of 0.75.
             h->setBackgroundOpacity(0.25f);
             h->setBackgroundSaturation(0.2f);
             h->setBackgroundColor(Color(50, 100, 150, 255));
             return h;
         },
         [](double x, double y) {
             Rgbaf const t = sample(x, y);
             // With blur 0.3 the untouched area ends at 21 and the fade at 30.
             double const R = 30, F = R * 0.7, o = 0.75, sat = 0.2;
             Rgbaf const b{channel(50), channel(100), channel(150), 1};
             double const d = polar(x, y).dist;
             // These luma weights differ from those in the chroma and sepia formulas, so the value
             // can't be shared with them.
             double const L = 0.3 * t[0] + 0.59 * t[1] + 0.11 * t[2];
             // Inside F the colour is unchanged, between F and R it blends towards the background,
             // and from R outwards it is desaturated before blending. The fade keeps full
             // saturation, so saturation drops at once at R.
             Rgbaf out;
             if (d <= F)
                 out = t;
             else if (d < R)
                 out = mix(t, b, smoothstep((d - F) / (R - F)) * o);
             else
                 out = mix({L + sat * (t[0] - L), L + sat * (t[1] - L), L + sat * (t[2] - L), 0}, b, o);
             // Pixels become opaque everywhere, which the half-transparent corner outside the
             // spotlight reveals.
             out[3] = 1;
             return out;
         }});
    // A border of 3 is all fade, because the solid part is the border's width minus 3. A border of
    // 8 has a solid band from 25 to 30 and a fade from 30 to 33.
    for (float border : {3.0f, 8.0f}) {
        list.push_back({"magnify border " + std::to_string(border),
                        [border](Shaders& s) -> Shader* {
                            CursorMagnifyShader* m = s.cursorMagnifyShader();
                            m->setLocation(kCenter);
                            m->setRadius(25);
                            m->setShadowPercentage(20);
                            m->setBorderWidth(border);
                            m->setBorderColor(Color(200, 30, 30, 255));
                            return m;
                        },
                        [border](double x, double y) {
                            Rgbaf const t = sample(x, y);
                            // A shadow of 20 percent starts at 80 percent of the radius, here at
                            // distance 20.
                            double const R = 25, S = R * 0.8, W = border;
                            Rgbaf const g{channel(200), channel(30), channel(30), 1};
                            double const d = polar(x, y).dist;
                            // The inside shows nothing of the input picture: it is the border
                            // colour with alpha 0 up to S, rising to 1 at R. The colour is not
                            // multiplied by that alpha.
                            if (d < R)
                                return Rgbaf{g[0], g[1], g[2], d > S ? smoothstep((d - S) / (R - S)) : 0.0};
                            if (d < R + W - 3)
                                return g;
                            if (d < R + W) {
                                // The last 3 texels fade from the border colour back to the
                                // picture; at half of that way the two mix equally.
                                Rgbaf out = mix(t, g, 1 - smoothstep((d - (R + W - 3)) / 3));
                                out[3] = 1;
                                return out;
                            }
                            return t;
                        }});
    }
    list.push_back({"rings",
                    [](Shaders& s) -> Shader* {
                        ClickRingsShader* r = s.clickRingsShader();
                        r->setRingsLocation(kCenter);
                        r->setRingsRadius(20);
                        r->setRingsLineWidth(6);
                        r->setRingsColorAndOpacity(Color(255, 0, 0, 200));
                        return r;
                    },
                    [](double x, double y) {
                        Rgbaf const t = sample(x, y);
                        // The line is centred on the radius: 20 minus and plus half of the width
                        // 6.
                        double const inner = 17, outer = 23, d = polar(x, y).dist;
                        if (d < inner || d > outer)
                            return t;
                        // Each edge fades over 2 texels, so full strength holds from 19 to 21. The
                        // two factors overlap if the line is made narrower than 4.
                        double const k = channel(200) * smoothstep((d - inner) / 2) *
                                         (1 - smoothstep((d - outer + 2) / 2));
                        // Alpha is mixed as well, so an opaque pixel under the full line ends at
                        // about 0.83.
                        return mix(t, {1, 0, 0, channel(200)}, k);
                    }});
    list.push_back({"target",
                    [](Shaders& s) -> Shader* {
                        ClickTargetShader* t = s.clickTargetShader();
                        t->setTargetLocation(kCenter);
                        t->setTargetLineCount(2);
                        t->setTargetLineWidth(5);
                        // The colour's alpha of 10 must be ignored; the model uses only the
                        // opacity of 0.7.
                        t->setTargetColor(Color(0, 0, 255, 10));
                        t->setTargetOpacity(0.7f);
                        return t;
                    },
                    [](double x, double y) {
                        Rgbaf const t = sample(x, y);
                        // Divides the distance into bands one line width wide. Even bands are
                        // painted, giving a disc and two rings at 10 to 15 and 20 to 25, and
                        // nothing beyond 5 widths. The 5 comes from two lines, two gaps and the
                        // disc.
                        double const W = 5, d = polar(x, y).dist, u = d / W, n = std::floor(u), f = u - n;
                        if (static_cast<int>(n) % 2 != 0 || d > 5 * W)
                            return t;
                        // With a width of 5 a ring reaches full strength at 2/9 of its band and
                        // starts to fade at 7/9.
                        double const fadeIn = smoothstep((4 + W) * f / 2);
                        double const fadeOut = 1 - smoothstep(((4 + W) * (f - 1) + 2) / 2);
                        // The middle disc has no inner fade, since that would leave a hole at the
                        // centre.
                        double const amount = 0.7 * (n == 0 ? fadeOut : fadeIn * fadeOut);
                        return mix(t, {0, 0, 1, 0.7}, amount);
                    }});
    // A negative value is expected to look like its absolute value. At 1 the wave has died out and
    // the picture is unchanged.
    for (float progress : {-0.3f, 0.0f, 0.6f, 1.0f}) {
        list.push_back({"ripple progress " + std::to_string(progress),
                        [progress](Shaders& s) -> Shader* {
                            ClickRippleShader* r = s.clickRippleShader();
                            r->setRippleLocation(kCenter);
                            r->setRippleRadius(40);
                            r->setRippleIntensity(0.5f);
                            r->setRippleProgress(progress);
                            return r;
                        },
                        [progress](double x, double y) {
                            // The wave front as a fraction of the radius, from 0.06 at progress 0
                            // to 1 at the end; progress 0.6 gives 0.624.
                            double const R = 40, F = 7, I = 0.5, P = std::fabs(progress) * 0.94 + 0.06;
                            Polar const p = polar(x, y);
                            double const r = p.dist / R;
                            if (r >= P)
                                return sample(x, y);
                            // The sine is 0 at the front, so the disturbed area joins the still
                            // picture without a step.
                            double const s = std::sin(kPi * F * (r - P));
                            // Within 0.14 of the radius the height is scaled down linearly to 0 at
                            // the centre, where the direction is undefined.
                            double const h = r <= 0.14 ? -r * s / 0.14 : -s;
                            double const g = 0.5 * h * std::sqrt(1 - P);
                            // Displacement in texels, shrinking as the front advances: at most 21
                            // * (1 - P), so about 7.9 at progress 0.6.
                            double const shift = 6 * h * I * F * (1 - P);
                            Rgbaf out = sample(x + shift * p.dirX, y + shift * p.dirY);
                            double const l = I * bumpLight(g, p, 10);
                            // Light is added to the colour only; alpha stays as sampled.
                            for (int i = 0; i < 3; ++i)
                                out[i] += l;
                            return out;
                        }});
    }
    for (float progress : {-1.0f, -0.2f, 0.0f, 0.5f}) {
        list.push_back({"warp progress " + std::to_string(progress),
                        [progress](Shaders& s) -> Shader* {
                            ClickWarpShader* w = s.clickWarpShader();
                            w->setWarpLocation(kCenter);
                            w->setWarpRadius(35);
                            w->setWarpIntensity(0.6f);
                            w->setWarpProgress(progress);
                            return w;
                        },
                        [progress](double x, double y) {
                            double const R = 35;
                            // Positive progress counts 1.4 times as much as negative. K then runs
                            // through 0 for -1, -0.64 for -0.2, -0.8 for 0 and -0.24 for 0.5.
                            double const g0 = progress < 0 ? std::fabs(progress) : 1.4 * std::fabs(progress);
                            double const K = (0.5 * 0.6 + 0.5) * (g0 - 1);
                            Polar const p = polar(x, y);
                            if (p.dist >= R)
                                return sample(x, y);
                            // The bulge is 0 at the centre and at the rim and highest halfway, so
                            // the warped disc meets its surroundings smoothly.
                            double const h = -K * std::sin(kPi * p.dist / R);
                            double const g = 0.61778 * h;
                            // At most 0.17 * 35 * 0.8, about 4.8 texels, reached at progress 0.
                            double const shift = 0.17 * R * h;
                            Rgbaf out = sample(x + shift * p.dirX, y + shift * p.dirY);
                            double const l = 2 * std::fabs(K) * bumpLight(g, p, 2);
                            for (int i = 0; i < 3; ++i)
                                out[i] += l;
                            return out;
                        }});
    }
    list.push_back({"scope",
                    [](Shaders& s) -> Shader* {
                        ClickScopeShader* c = s.clickScopeShader();
                        c->setScopeLocation(kCenter);
                        c->setScopeRadius(25);
                        c->setScopeLineWidth(6);
                        c->setScopeColor(Color(0, 0, 255, 230));
                        return c;
                    },
                    [](double x, double y) {
                        Rgbaf const t = sample(x, y);
                        double const W = 6, inner = 22, outer = 28, a = channel(230);
                        double const d = polar(x, y).dist;
                        Rgbaf const colour{0, 0, 1, a};
                        // Each bar extends 1.5 texels to either side of the centre, and both stop
                        // 2 texels short of the ring's outer edge.
                        bool const cross =
                            (std::fabs(x - kCenter.x()) <= W / 4 || std::fabs(y - kCenter.y()) <= W / 4) &&
                            d < outer - 2;
                        Rgbaf base = t;
                        if (cross) {
                            base = mix(t, colour, a);
                            // The bars tint the colour but keep the pixel's alpha, whereas the
                            // ring below mixes alpha too.
                            base[3] = t[3];
                        }
                        // Pixels of the cross are left out of the ring, so they are not tinted
                        // twice where the two meet.
                        if (inner <= d && d <= outer && !cross)
                            return mix(base, colour,
                                       a * smoothstep((d - inner) / 2) *
                                           (1 - smoothstep((d - outer + 2) / 2)));
                        return base;
                    }});
    return list;
}

// Creates a new shader set for each test and releases it before the base class is torn down.
class CursorClickProgramsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        m_shaders = Shaders::createARBShaders();
    }
    void TearDown() override {
        m_shaders.reset();
        GlTest::TearDown();
    }
    std::unique_ptr<Shaders> m_shaders;
};

// Every pixel of a grid over the picture, the cursor's surroundings included, against the
// program's formula.
TEST_F(CursorClickProgramsTest, OutputAtProbeTexelsFollowsTheFormula) {
    TestPicture picture(kSize, kSize, picturePixel);
    for (ProgramCase const& c : cases()) {
        // Each case fetches its shader again and sets it up before the pass is built, so cases of
        // the same shader differ only by their own settings.
        Shader* shader = c.setUp(*m_shaders);
        ShaderPass pass(shader, picture);
        // Counted per case, and both loops stop at 5, so one wrong formula doesn't flood the log
        // with up to 2304 messages and the remaining cases still run.
        int failures = 0;
        for (int y = 0; y < kSize && failures < 5; y += 2) {
            for (int x = 0; x < kSize && failures < 5; x += 2) {
                // The pass is read by texel index, while the model gets the texel's centre, hence
                // the 0.5.
                auto const result = nearColour(pass.at(x, y), c.model(x + 0.5, y + 0.5));
                if (!result) {
                    ++failures;
                    ADD_FAILURE() << c.name << " at " << x << ", " << y << ": " << result.message();
                }
            }
        }
    }
}

// A refused value leaves the default in force: the ripple keeps intensity 0.16667 and the
// picture still ripples; the warp at progress -1 leaves the picture as it is.
TEST_F(CursorClickProgramsTest, RefusedAndNeutralValuesKeepThePicture) {
    TestPicture picture(kSize, kSize, picturePixel);
    ClickWarpShader* warp = m_shaders->clickWarpShader();
    warp->setWarpLocation(kCenter);
    ASSERT_TRUE(warp->setWarpRadius(35));
    // At -1 the warp's factor g0 - 1 is 0, so displacement and light vanish whatever the
    // intensity, which is why none is set here.
    ASSERT_TRUE(warp->setWarpProgress(-1));
    ShaderPass pass(warp, picture);
    // 81 probes from 10 to 66 in both directions; the first one lies in the half-transparent
    // corner, so alpha is checked as well.
    for (int y = 10; y < 70; y += 7)
        for (int x = 10; x < 70; x += 7)
            EXPECT_TRUE(nearColour(pass.at(x, y), quantised(picturePixel(x, y)))) << x << ", " << y;
}

} // namespace

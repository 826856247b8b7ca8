/*
 * Feeds out-of-range values to shader setters and checks that each is refused without any effect
 * on the rendered result. A table of cases pairs a way to fetch a shader with one bad setter call,
 * with the concrete shader type erased so that one loop can run them all. For each case the loop
 * draws a picture with the fetched shader, makes the bad call, and draws again with the same
 * object. All cases share one factory, so the test leans on a fetch putting a shader back to its
 * defaults.
 */
#include "ShaderTestSupport.h"
#include "medialib/datatypes/Point.h"
#include "rendering/shaders/AlphaMultiplyShader.h"
#include "rendering/shaders/BloomShader.h"
#include "rendering/shaders/BlurShader.h"
#include "rendering/shaders/ChromaKeyShader.h"
#include "rendering/shaders/ClickRingsShader.h"
#include "rendering/shaders/ClickRippleShader.h"
#include "rendering/shaders/ClickScopeShader.h"
#include "rendering/shaders/ClickTargetShader.h"
#include "rendering/shaders/ClickWarpShader.h"
#include "rendering/shaders/ColorAdjustmentShader.h"
#include "rendering/shaders/ColorMatrixShader.h"
#include "rendering/shaders/ColorizeShader.h"
#include "rendering/shaders/CursorHighlightShader.h"
#include "rendering/shaders/CursorMagnifyShader.h"
#include "rendering/shaders/CursorSpotlightShader.h"
#include "rendering/shaders/LuminanceFilterShader.h"
#include "rendering/shaders/SepiaShader.h"
#include "rendering/shaders/Shaders.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

// One refused call with its concrete shader type erased. The label is printed on failure, fetch
// picks the shader from a factory, and set makes the bad call and passes on the setter's answer.
// The pointer given to set must come from the same row's fetch, because set casts it down without
// a check.
struct Refusal {
    std::string what;
    std::function<Shader*(Shaders&)> fetch;
    std::function<bool(Shader*)> set;
};

// Builds a row from typed parts. Callers name S explicitly, which lets a plain lambda convert to
// the std::function parameter; deduction from a lambda would fail. S also has to match the
// accessor's return type exactly, so a row that pairs a setter with the wrong shader does not
// compile, and that is what makes the static_cast below valid.
template <class S> Refusal refuse(std::string what, S* (Shaders::*accessor)(), std::function<bool(S*)> set) {
    return {std::move(what), [accessor](Shaders& s) -> Shader* { return (s.*accessor)(); },
            [set](Shader* shader) { return set(static_cast<S*>(shader)); }};
}

std::vector<Refusal> refusals() {
    using A = AlphaMultiplyShader;
    using B = BlurShader;
    using L = LuminanceFilterShader;
    using Se = SepiaShader;
    using Co = ColorizeShader;
    using CA = ColorAdjustmentShader;
    using CM = ColorMatrixShader;
    using K = ChromaKeyShader;
    using Bl = BloomShader;
    using H = CursorHighlightShader;
    using Sp = CursorSpotlightShader;
    using M = CursorMagnifyShader;
    using T = ClickTargetShader;
    using Ri = ClickRippleShader;
    using W = ClickWarpShader;
    using Sc = ClickScopeShader;
    // NaN compares false with every bound, so a check written as "below the minimum or above the
    // maximum" would let it through. The NaN rows catch a setter written that way.
    float const nan = NAN;
    // The lambdas capture this array by value, so each closure owns a copy and the pointer it
    // passes on stays good after this function returns. It holds one element, which matches the
    // count of 1 in the position row.
    float const one[1] = {0.5f};
    // Rows probe both ends of some ranges, for example blur radius 1.01 and -0.1. The band 0.6 to
    // 0.4 is a different kind of case: its lower limit lies above its upper one, so the pair is
    // refused for its order. A new row needs only a label, an accessor and a call that must answer
    // false.
    return {
        refuse<A>("alpha multiply 2", &Shaders::alphaMultiplyShader,
                  [](A* s) { return s->setAlphaMultiply(2); }),
        refuse<B>("blur radius 1.01", &Shaders::blurHorzShader, [](B* s) { return s->setBlurRadius(1.01f); }),
        refuse<B>("blur radius -0.1", &Shaders::blurVertShader, [](B* s) { return s->setBlurRadius(-0.1f); }),
        refuse<L>("band 0.6 to 0.4", &Shaders::luminanceFilterShader,
                  [](L* s) { return s->setFilterBand(0.6f, 0.4f); }),
        refuse<L>("band to 1.2", &Shaders::luminanceFilterShader,
                  [](L* s) { return s->setFilterBand(0.2f, 1.2f); }),
        refuse<Se>("sepia intensity 1.5", &Shaders::sepiaShader, [](Se* s) { return s->setIntensity(1.5f); }),
        refuse<Se>("sepia desaturation -1", &Shaders::sepiaShader,
                   [](Se* s) { return s->setDesaturation(-1); }),
        refuse<Co>("colorize opacity 2", &Shaders::colorizeShader, [](Co* s) { return s->setOpacity(2); }),
        refuse<CA>("saturation 1.5", &Shaders::colorAdjustmentShader,
                   [](CA* s) { return s->setSaturation(1.5f); }),
        refuse<CA>("contrast NaN", &Shaders::colorAdjustmentShader,
                   [nan](CA* s) { return s->setContrast(nan); }),
        refuse<CA>("brightness -0.5", &Shaders::colorAdjustmentShader,
                   [](CA* s) { return s->setBrightness(-0.5f); }),
        refuse<CM>("matrix position 5", &Shaders::colorMatrixShader,
                   [one](CM* s) { return s->setMatixVector(one, 1, static_cast<CM::VectorPosition>(5)); }),
        refuse<CM>("matrix count 0", &Shaders::colorMatrixShader,
                   [one](CM* s) { return s->setMatixVector(one, 0, CM::kRedVector); }),
        refuse<K>("key tolerance 1.5", &Shaders::chromaKeyShader, [](K* s) { return s->setTolerance(1.5f); }),
        refuse<K>("key softness -0.5", &Shaders::chromaKeyShader, [](K* s) { return s->setSoftness(-0.5f); }),
        refuse<K>("key compensation 2", &Shaders::chromaKeyShader,
                  [](K* s) { return s->setColorCompensation(2); }),
        refuse<K>("key defringe -1.5", &Shaders::chromaKeyShader, [](K* s) { return s->setDefringe(-1.5f); }),
        refuse<Bl>("bloom scale 0.5", &Shaders::bloomShader, [](Bl* s) { return s->setSourceScale(0.5f); }),
        refuse<Bl>("bloom saturation 1.5", &Shaders::bloomShader,
                   [](Bl* s) { return s->setBloomSaturation(1.5f); }),
        refuse<Bl>("source intensity -0.1", &Shaders::bloomShader,
                   [](Bl* s) { return s->setSourceIntensity(-0.1f); }),
        refuse<H>("highlight radius -1", &Shaders::cursorHighlightShader,
                  [](H* s) { return s->setHighlightRadius(-1); }),
        refuse<H>("highlight blur 1.1", &Shaders::cursorHighlightShader,
                  [](H* s) { return s->setHighlightBlur(1.1f); }),
        refuse<Sp>("spotlight radius -1", &Shaders::cursorSpotlightShader,
                   [](Sp* s) { return s->setRadius(-1); }),
        refuse<Sp>("spotlight blur -0.1", &Shaders::cursorSpotlightShader,
                   [](Sp* s) { return s->setBlur(-0.1f); }),
        refuse<Sp>("spotlight opacity 2", &Shaders::cursorSpotlightShader,
                   [](Sp* s) { return s->setBackgroundOpacity(2); }),
        refuse<Sp>("spotlight saturation NaN", &Shaders::cursorSpotlightShader,
                   [nan](Sp* s) { return s->setBackgroundSaturation(nan); }),
        refuse<M>("magnify radius -5", &Shaders::cursorMagnifyShader, [](M* s) { return s->setRadius(-5); }),
        refuse<M>("magnify shadow 101", &Shaders::cursorMagnifyShader,
                  [](M* s) { return s->setShadowPercentage(101); }),
        refuse<M>("magnify border -1", &Shaders::cursorMagnifyShader,
                  [](M* s) { return s->setBorderWidth(-1); }),
        refuse<T>("target count 11", &Shaders::clickTargetShader,
                  [](T* s) { return s->setTargetLineCount(11); }),
        refuse<T>("target count -1", &Shaders::clickTargetShader,
                  [](T* s) { return s->setTargetLineCount(-1); }),
        refuse<T>("target width 51", &Shaders::clickTargetShader,
                  [](T* s) { return s->setTargetLineWidth(51); }),
        refuse<T>("target opacity 1.5", &Shaders::clickTargetShader,
                  [](T* s) { return s->setTargetOpacity(1.5f); }),
        refuse<Ri>("ripple frequency 0", &Shaders::clickRippleShader,
                   [](Ri* s) { return s->setRippleFrequency(0); }),
        refuse<Ri>("ripple intensity 0", &Shaders::clickRippleShader,
                   [](Ri* s) { return s->setRippleIntensity(0); }),
        refuse<Ri>("ripple progress -1", &Shaders::clickRippleShader,
                   [](Ri* s) { return s->setRippleProgress(-1); }),
        refuse<W>("warp radius 801", &Shaders::clickWarpShader, [](W* s) { return s->setWarpRadius(801); }),
        refuse<W>("warp intensity 1.1", &Shaders::clickWarpShader,
                  [](W* s) { return s->setWarpIntensity(1.1f); }),
        refuse<W>("warp progress 1.1", &Shaders::clickWarpShader,
                  [](W* s) { return s->setWarpProgress(1.1f); }),
        refuse<Sc>("scope radius 801", &Shaders::clickScopeShader,
                   [](Sc* s) { return s->setScopeRadius(801); }),
        refuse<Sc>("scope width 0", &Shaders::clickScopeShader,
                   [](Sc* s) { return s->setScopeLineWidth(0); }),
        refuse<Sc>("scope width 21", &Shaders::clickScopeShader,
                   [](Sc* s) { return s->setScopeLineWidth(21); }),
        refuse<Sc>("scope opacity -0.5", &Shaders::clickScopeShader,
                   [](Sc* s) { return s->setScopeOpacity(-0.5f); }),
    };
}

using ShaderSettersTest = GlTest;

// Each refused value: the setter answers false and the shader draws exactly what it drew before.
TEST_F(ShaderSettersTest, ValuesOutsideTheRangesAreRefusedAndChangeNothing) {
    auto shaders = Shaders::createARBShaders();
    // Red rises from 0 to 1 across the columns and green from 0 to 1 across the rows, while blue
    // stays at 0.6. Alpha runs from 0.5 at x = 0 to 0.5 + 23/46 = 1 at x = 23. Varied colour and
    // alpha give a changed parameter more chance to show than a flat picture would.
    TestPicture picture(24, 24, [](int x, int y) { return Rgbaf{x / 23.0, y / 23.0, 0.6, 0.5 + x / 46.0}; });
    auto draw = [&](Shader* shader) {
        ShaderPass pass(shader, picture);
        std::vector<Rgbaf> pixels;
        // Samples every third pixel, at 0, 3, up to 21 in both directions, which gives 8 x 8 = 64
        // values per drawing.
        for (int y = 0; y < 24; y += 3)
            for (int x = 0; x < 24; x += 3)
                pixels.push_back(pass.at(x, y));
        return pixels;
    };
    for (Refusal const& r : refusals()) {
        // Drawn right after a fetch, so this is the picture with default parameters, whatever the
        // rows before did to the same shader.
        auto const before = draw(r.fetch(*shaders));
        Shader* shader = r.fetch(*shaders);
        EXPECT_FALSE(r.set(shader)) << r.what;
        // Draws through the pointer already held. Another fetch here would restore the defaults
        // and hide a value that the setter had stored in spite of answering false.
        EXPECT_EQ(draw(shader), before) << r.what;
    }
    // Releases the factory while the fixture's GL context is still there, as deleting programs
    // needs one.
    shaders.reset();
}

} // namespace

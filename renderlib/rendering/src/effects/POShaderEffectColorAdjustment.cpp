/*
 * Turns the model's saturation, contrast and brightness into positions within their catalogue
 * ranges and draws the picture once with them. The ranges are kept for the life of the process,
 * while the values are read anew at the time of each draw. The conversion is separate from the
 * drawing, so the positions can be had without a shader.
 */
#include "rendering/effects/POShaderEffectColorAdjustment.h"

#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/GenericEffect.h"
#include "rendering/effects/SinglePassDrawing.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ColorAdjustmentShader.h"
#include "rendering/shaders/Shaders.h"

#include <array>

namespace VtRenderLib {

namespace {

// A parameter's limits in the model's own units. In a range of -100 to 100, the value 50 lies at
// 150 / 200 = 0.75. Nothing is clamped: 120 would give 1.1.
struct Range {
    double minimum, maximum;
    // The value's place in the range; a range of zero width gives a non-finite position, which
    // the shader refuses.
    float position(double value) const { return static_cast<float>((value - minimum) / (maximum - minimum)); }
};

// Saturation, contrast, brightness, read once per process from the catalogue.
std::array<Range, 3> const& catalogueRanges() {
    // The initialiser of a local static runs once, even if several threads arrive together.
    static std::array<Range, 3> const ranges = [] {
        auto const& library = VtMediaLib::EffectLibrary::instance();
        std::array<Range, 3> r{};
        // This order fixes the indices that positionsAt uses, so the two must change together.
        char const* const names[] = {"saturation", "contrast", "brightness"};
        for (int i = 0; i < 3; ++i)
            r[i] = {library.effectParamMin("ColorAdjustment", names[i]),
                    library.effectParamMax("ColorAdjustment", names[i])};
        return r;
    }();
    return ranges;
}

} // namespace

// Static, and free of any OpenGL call, so it needs neither an effect object nor a current context.
ColourAdjustmentPositions
POShaderEffectColorAdjustment::positionsAt(std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                                           std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                                           long long time) {
    double const brightness =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, "brightness");
    double const contrast =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, "contrast");
    double const saturation =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, "saturation");
    auto const& ranges = catalogueRanges();
    // The order follows the fields of the returned struct, not the order of the reads above; a
    // swap would compile and silently exchange two adjustments.
    return {ranges[0].position(saturation), ranges[1].position(contrast), ranges[2].position(brightness)};
}

unsigned int POShaderEffectColorAdjustment::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const&, TextureEffectParams*, long long time,
    std::shared_ptr<VtMediaLib::GenericEffect const> const& effect, VisualEffectCursorSideEffect*) {
    // Worked out before the draw, so a missing parameter throws before the pass is begun.
    ColourAdjustmentPositions const positions = positionsAt(parametric, effect, time);
    return SinglePassDrawing::draw(inputTexture, fbo, [&]() -> Shader* {
        ColorAdjustmentShader* shader = shaders().colorAdjustmentShader();
        shader->setSaturation(positions.saturation);
        shader->setContrast(positions.contrast);
        shader->setBrightness(positions.brightness);
        return shader;
    });
}

} // namespace VtRenderLib

/*
 * Blurs in place by drawing one quad again and again between the framebuffer's textures, all
 * horizontal passes first and then as many vertical ones. The blur value sets both the shader
 * radius and the pass count, and the margin function repeats the pass formula so that the padding
 * callers add grows in step with the passes.
 */
#include "rendering/effects/BlurUtil.h"

#include "medialib/datatypes/Quad.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/shaders/BlurShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"

#include <algorithm>
#include <cmath>

namespace VtRenderLib {

double BlurUtil::calculateMaximumBlurOffset(double blur, double maximumBlur) {
    if (blur <= 0.0)
        return 0.0;
    // Same count as passCount: blur 20 gives floor(3.83) = 3 and a margin of 18, while blur 3 is
    // raised to 1.5, so one pass and a margin of 6.
    auto const k =
        static_cast<unsigned>(std::floor(std::max((blur / maximumBlur) * maximumBlur / 6.0 + 0.5, 1.5)));
    return static_cast<float>(6 * k);
}

unsigned BlurUtil::passCount(double blur, double maximumBlur) {
    double const radius = blur / maximumBlur;
    return static_cast<unsigned>(std::floor(std::max(maximumBlur * radius / 6.0 + 0.5, 1.5)));
}

void BlurUtil::applyBlur(double blur, double maximumBlur, std::shared_ptr<MultiTextureFBO> const& fbo,
                         std::shared_ptr<Shaders> const& shaders) {
    if (blur <= 0.0)
        return;
    double const w = fbo->width(), h = fbo->height();
    VtMediaLib::Quad const quad(VtMediaLib::Point(0, 0, 0), VtMediaLib::Point(0, h, 0),
                                VtMediaLib::Point(w, h, 0), VtMediaLib::Point(w, 0, 0));
    applyBlur(blur, maximumBlur, fbo, shaders, quad);
}

void BlurUtil::applyBlur(double blur, double maximumBlur, std::shared_ptr<MultiTextureFBO> const& fbo,
                         std::shared_ptr<Shaders> const& shaders, VtMediaLib::Quad const& quad) {
    // No test for zero here: a blur of 0 would still run one pass each way.
    double const radius = blur / maximumBlur;
    unsigned const passes = passCount(blur, maximumBlur);
    doBlur(shaders->blurHorzShader(), radius, quad, fbo, passes);
    doBlur(shaders->blurVertShader(), radius, quad, fbo, passes);
}

void BlurUtil::doBlur(BlurShader* shader, double radius, VtMediaLib::Quad const& quad,
                      std::shared_ptr<MultiTextureFBO> const& fbo, unsigned passes) {
    shader->setBlurRadius(static_cast<float>(radius));
    ScopedShader bound(shader);
    for (unsigned i = 0; i < passes; ++i) {
        // Each pass reads what the one before it wrote, so the swap must precede the draw.
        fbo->swapTextures(nullptr);
        OpenGLUtil::renderQuad(quad, quad);
    }
}

} // namespace VtRenderLib

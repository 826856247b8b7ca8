/*
 * Draws the lens in two passes over the same target: first the area around the cursor, enlarged,
 * then the lens shading across the whole picture. The cursor's position centres both passes, and
 * the model effect supplies the radius, border width and zoom. No texture swap comes between them,
 * so the second pass lands on top of the first.
 */
#include "rendering/effects/POShaderEffectCursorMagnify.h"

#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/GenericEffect.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/effects/CursorEffectLocation.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/CursorMagnifyShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"

#include <algorithm>

namespace VtRenderLib {

namespace {

// Both limits are in percent, like the model's zoom level.
struct ZoomLimits {
    double min;
    double max;
};

// Fixed by the first lens drawn in the process.
ZoomLimits const& zoomLimits(std::string const& effectName) {
    static ZoomLimits const limits{
        VtMediaLib::EffectLibrary::instance().effectParamMin(effectName, "zoom-level"),
        VtMediaLib::EffectLibrary::instance().effectParamMax(effectName, "zoom-level")};
    return limits;
}

} // namespace

unsigned int POShaderEffectCursorMagnify::applyEffect(
    unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
    std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider, TextureEffectParams* params,
    long long time, std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
    VisualEffectCursorSideEffect*) {
    // Stands in for a null params, since the lookup takes a reference.
    TextureEffectParams const none;
    auto const cursor = CursorEffectLocation::find("POShaderEffectCursorMagnify", parametric, provider,
                                                   params ? *params : none, time);
    if (!cursor)
        return inputTexture;
    auto value = [&](char const* name) {
        return VisualEffectUtil::valueForGenericEffectParameterName<double>(parametric, effect, time, name);
    };
    double const radius = value("radius");
    double const borderWidth = value("border-width");
    double const zoomLevel = value("zoom-level");
    ZoomLimits const& limits = zoomLimits(effect->name());
    // Clamped while still in percent, then made a factor. With limits of 100 and 400, a level of
    // 250 gives 2.5 and a level of 600 gives 4.
    double const zoom = std::min(limits.max, std::max(limits.min, zoomLevel)) / 100.0;

    double const w = fbo->width();
    double const h = fbo->height();
    ScopedMultiTextureFBOBinder binder(fbo);
    // Stays bound until the method returns, so both passes have the picture as their texture.
    ScopedBindTexture input(GL_TEXTURE_RECTANGLE_ARB, inputTexture);
    // The lens: the square around the cursor drawn zoom times larger about the same centre. The
    // render context's blending stays on for both passes.
    OpenGLUtil::renderQuad(OpenGLUtil::quadCenteredAt(*cursor, 2 * radius, 2 * radius),
                           OpenGLUtil::quadCenteredAt(*cursor, 2 * radius * zoom, 2 * radius * zoom));
    CursorMagnifyShader* shader = shaders().cursorMagnifyShader();
    shader->setLocation(*cursor);
    // The radius without the zoom: at radius 50 and zoom 2, a square 100 wide is drawn 200 wide,
    // but the lens itself remains 100 across.
    shader->setRadius(static_cast<float>(radius));
    // The model's border width sets where the inner shadow starts; the rim keeps its 3 texels.
    shader->setShadowPercentage(static_cast<float>(borderWidth));
    // Bound after the enlarged square has been drawn, so that pass does not go through the lens
    // shader.
    ScopedShader bound(shader);
    // Covers the full picture, not just the lens square; the shader places the lens by the
    // location and radius set above.
    OpenGLUtil::renderQuadAtLLZero(w, h);
    return fbo->destTextureID();
}

} // namespace VtRenderLib

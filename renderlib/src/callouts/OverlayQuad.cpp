/*
 * Draws an overlay texture in three stages: the active quad effects' pre-render pass, the textured
 * quad itself, and the same effects' post-render pass. The active effects are picked once up
 * front, so both passes run the same set in the same order. Effects receive the model matrix as an
 * argument, while the quad gets it through the OpenGL matrix stack.
 */
#include "renderlib/callouts/OverlayQuad.h"

#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/VisualMedia.h"
#include "renderlib/core/GenericTexture.h"
#include "renderlib/core/OpenGLUtil.h"
#include "renderlib/core/POVisualMediaUtil.h"
#include "renderlib/core/ScopedBindTexture.h"
#include "renderlib/core/ScopedColor.h"
#include "renderlib/core/ScopedPushPopMatrix.h"
#include "renderlib/effects/ExoQuadEffect.h"
#include "renderlib/gl/OpenGL.h"

namespace VtRenderLib::OverlayQuad {

void render(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long clipTime,
            unsigned int texture, TextureEffectParams const& params, VtMediaLib::TransformMatrix const& model,
            ProjectRenderInfo const& info,
            std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects) {
    TextureCoordinates const& coordinates = params.coordinates();
    int const w = static_cast<int>(coordinates.width());
    int const h = static_cast<int>(coordinates.height());
    VtMediaLib::SafeRational const time(clipTime);
    double const opacity = clip->transformedDoubleParameterValueAtTime(clip->opacity(), time);
    std::shared_ptr<GenericTexture> picture;
    std::vector<ExoQuadEffect*> active;
    if (exoEffects && !exoEffects->empty()) {
        // Whether an effect applies is asked in the opacity parameter's time, while the effect
        // itself is later run with the clip time.
        VtMediaLib::RationalTime const parameterTime = clip->toParameterTime(clip->opacity(), time);
        for (auto const& effect : *exoEffects) {
            if (effect->shouldApplyEffect(parameterTime))
                active.push_back(effect.get());
        }
        // The wrapper exists only when some effect is active. Both effect loops dereference it,
        // which holds because they have no iterations otherwise.
        if (!active.empty())
            picture = GenericTexture::create(static_cast<unsigned>(w), static_cast<unsigned>(h), texture,
                                             GL_TEXTURE_RECTANGLE_ARB);
    }
    for (ExoQuadEffect* effect : active)
        effect->applyEffectPreRender(clipTime, *picture, coordinates, opacity, model, info);
    {
        // The inner block ends the scoped colour, matrix and texture binding before the
        // post-render pass, so that pass does not inherit them.
        ScopedColor4f const color(1, 1, 1, static_cast<float>(opacity), true);
        ScopedPushPopMatrix const matrix(GL_MODELVIEW);
        POVisualMediaUtil::multiplyMatrixToOpenGL(model);
        ScopedBindTexture const bound(GL_TEXTURE_RECTANGLE_ARB, texture, 0);
        OpenGLUtil::renderQuad(coordinates, w, h);
    }
    for (ExoQuadEffect* effect : active)
        effect->applyEffectPostRender(clipTime, *picture, coordinates, opacity, model, info);
}

} // namespace VtRenderLib::OverlayQuad

// Draws the picture of an overlay clip (a callout or a text box) as the clip's quad: the clip's
// drop shadows and reflections first, behind it, then the picture itself with the clip's
// opacity, premultiplied, through the given model transform. Render thread, context current.
#pragma once

#include "medialib/datatypes/TransformMatrix.h"
#include "renderlib/core/ProjectRenderInfo.h"
#include "renderlib/core/TextureEffectParams.h"
#include "renderlib/effects/ExoQuadEffectManager.h"

#include <memory>

namespace VtMediaLib {
class VisualMedia;
}

namespace VtRenderLib::OverlayQuad {

// texture: a rectangle texture that params describe (after the clip's filter effects); exoEffects
// may be empty.
void render(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip, long long clipTime,
            unsigned int texture, TextureEffectParams const& params, VtMediaLib::TransformMatrix const& model,
            ProjectRenderInfo const& info,
            std::shared_ptr<ExoQuadEffectManager::EffectList> const& exoEffects);

} // namespace VtRenderLib::OverlayQuad

/*
 * Binds the framebuffer and input, asks the caller for a shader and draws one quad with it; the
 * scoped objects undo the bindings on every return.
 */
#include "rendering/effects/SinglePassDrawing.h"

#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/shaders/ScopedShader.h"

#include <optional>

namespace VtRenderLib {

unsigned int SinglePassDrawing::draw(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                                     std::function<Shader*()> const& setUpShader, bool keepBlending) {
    double const w = fbo->width();
    double const h = fbo->height();
    ScopedMultiTextureFBOBinder binder(fbo);
    ScopedBindTexture input(GL_TEXTURE_RECTANGLE_ARB, inputTexture);
    // Without a shader nothing is drawn, and the caller gets its own input back as the result.
    Shader* const shader = setUpShader();
    if (!shader)
        return inputTexture;
    ScopedShader bound(shader);
    // Optional, so blending is touched, and later restored, only when the caller did not ask to
    // keep it.
    std::optional<ScopedDisableRestore> noBlending;
    if (!keepBlending)
        noBlending.emplace(GL_BLEND);
    OpenGLUtil::renderQuadAtLLZero(w, h);
    return fbo->destTextureID();
}

} // namespace VtRenderLib

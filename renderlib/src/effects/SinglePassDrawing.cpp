/*
 * Draws one quad of the framebuffer's size through a shader and returns the texture that received
 * it. Target, input, shader and blend state are held by scoped objects that unwind in reverse
 * order on return.
 */
#include "renderlib/effects/SinglePassDrawing.h"

#include "renderlib/core/MultiTextureFBO.h"
#include "renderlib/core/OpenGLUtil.h"
#include "renderlib/core/ScopedBindTexture.h"
#include "renderlib/core/ScopedEnableRestore.h"
#include "renderlib/shaders/ScopedShader.h"

#include <optional>

namespace VtRenderLib {

unsigned int SinglePassDrawing::draw(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                                     std::function<Shader*()> const& setUpShader, bool keepBlending) {
    double const w = fbo->width();
    double const h = fbo->height();
    ScopedMultiTextureFBOBinder binder(fbo);
    ScopedBindTexture input(GL_TEXTURE_RECTANGLE_ARB, inputTexture);
    // Without a shader nothing is drawn, and the caller carries on with the input texture.
    Shader* const shader = setUpShader();
    if (!shader)
        return inputTexture;
    ScopedShader bound(shader);
    // Optional, so that the restore waits for the end of the function, not of the if.
    std::optional<ScopedDisableRestore> noBlending;
    if (!keepBlending)
        noBlending.emplace(GL_BLEND);
    OpenGLUtil::renderQuadAtLLZero(w, h);
    return fbo->destTextureID();
}

} // namespace VtRenderLib

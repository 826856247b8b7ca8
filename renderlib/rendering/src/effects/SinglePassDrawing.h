// The one full-picture pass that the colour filters, the chroma key and the cursor effects
// draw: the input picture on texture unit 0, the shader the caller set up, one quad of the
// framebuffer's size into its target texture. Rendering thread, shared context current.
#pragma once

#include <functional>
#include <memory>

namespace VtRenderLib {

class MultiTextureFBO;
class Shader;

class SinglePassDrawing {
public:
    // setUpShader fetches the shader and sets its parameters once the framebuffer and the input
    // are bound. Blending is off for the pass unless keepBlending. Returns the target texture.
    static unsigned int draw(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::function<Shader*()> const& setUpShader, bool keepBlending = false);
};

} // namespace VtRenderLib

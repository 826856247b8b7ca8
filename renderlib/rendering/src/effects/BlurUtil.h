// The separable Gaussian blur over the context's MultiTextureFBO, as a horizontal and then a
// vertical run of passes of the blur programs. A blur value b is given against a maximum m (the
// catalogue maximum of the caller's blur parameter): the radius of each pass is b / m and the
// number of passes grows with b. Rendering thread, shared context current.
#pragma once

#include <memory>

namespace VtMediaLib {
class Quad;
}

namespace VtRenderLib {

class BlurShader;
class MultiTextureFBO;
class Shaders;

class BlurUtil {
public:
    // The margin the blur needs around a picture: 0 for b <= 0, else 6 x floor(max(b / 6 + 0.5, 1.5)).
    static double calculateMaximumBlurOffset(double blur, double maximumBlur);
    // Over the framebuffer's whole current size; nothing for b <= 0.
    static void applyBlur(double blur, double maximumBlur, std::shared_ptr<MultiTextureFBO> const& fbo,
                          std::shared_ptr<Shaders> const& shaders);
    // Over the quad (texels) only; the result is in the framebuffer's target texture.
    static void applyBlur(double blur, double maximumBlur, std::shared_ptr<MultiTextureFBO> const& fbo,
                          std::shared_ptr<Shaders> const& shaders, VtMediaLib::Quad const& quad);
    // passes times: swap the framebuffer's textures and redraw the quad with the shader at the
    // radius (a radius the shader refuses leaves the one it has).
    static void doBlur(BlurShader* shader, double radius, VtMediaLib::Quad const& quad,
                       std::shared_ptr<MultiTextureFBO> const& fbo, unsigned passes);
    // floor(max(m x (b / m) / 6 + 0.5, 1.5)): at least one pass each way.
    static unsigned passCount(double blur, double maximumBlur);
};

} // namespace VtRenderLib

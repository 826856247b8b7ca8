/*
 * Looks up effect parameters by name for shader effects and draws rectangle textures into
 * framebuffers with fixed-function OpenGL. The parameter template is defined here and instantiated
 * for three types only. The shorter drawing overloads work out the missing rectangles and end in
 * the one that takes both, which saves and restores the clear colour and current colour itself and
 * leaves other state to scoped objects.
 */
#include "rendering/effects/VisualEffectUtil.h"

#include "medialib/effects/Effect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterFinder.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

template <class T>
T VisualEffectUtil::valueForGenericEffectParameterName(
    std::shared_ptr<VtMediaLib::Parametric const> const&,
    std::shared_ptr<VtMediaLib::Effect const> const& effect, long long time, std::string const& name) {
    auto const parameter = VtMediaLib::ParameterFinder<T>::findParamWithName(effect.get(), name);
    // Thrown before the effect is dereferenced below; the message leaves the effect's name empty
    // when the pointer is null.
    if (!parameter) {
        throw VtRenderLibException("Invalid parameter (" + name + ") for effect (" +
                                   (effect ? effect->name() : std::string()) +
                                   ") in VisualEffectUtil::valueForGenericEffectParameterName\n");
    }
    VtMediaLib::SafeRational const at(time, 1);
    // Only a double parameter that interpolates takes the transformed value; any other double
    // falls through to the plain value. The compile-time test keeps this call out of the int and
    // string versions.
    if constexpr (std::is_same_v<T, double>) {
        if (std::dynamic_pointer_cast<VtMediaLib::InterpolatingParam<double> const>(parameter))
            return effect->transformedDoubleParameterValueAtTime(parameter, at);
    }
    return effect->parameterValueAtTime(parameter, at);
}

// Callers elsewhere link against these instantiations, so a further type needs a line here and a
// matching extern declaration in the header.
template double VisualEffectUtil::valueForGenericEffectParameterName<double>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);
template int VisualEffectUtil::valueForGenericEffectParameterName<int>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);
template std::string VisualEffectUtil::valueForGenericEffectParameterName<std::string>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);

// No texel is copied and no OpenGL call is made, so the texture must outlive the image.
CIImage VisualEffectUtil::ciImageFromTexture(unsigned texture, int width, int height) {
    return CIImage{texture, width, height};
}

void VisualEffectUtil::drawCIImageIntoFBO(CIImage const& image, std::shared_ptr<FBOContext> const& fbo,
                                          std::shared_ptr<SharedCGLData> const& shared) {
    // The size comes from the framebuffer, not the image: a 320 x 180 image in a 640 x 360
    // framebuffer is not stretched to fill it.
    VtMediaLib::Rect<float> const whole(0.0f, 0.0f, static_cast<float>(fbo->width()),
                                        static_cast<float>(fbo->height()));
    drawCIImageIntoFBO(image, whole, whole, fbo, shared);
}

void VisualEffectUtil::drawCIImageIntoFBO(CIImage const& image, VtMediaLib::Rect<float> const& source,
                                          std::shared_ptr<FBOContext> const& fbo,
                                          std::shared_ptr<SharedCGLData> const& shared) {
    // A source of 200 x 80 at (100, 50) is drawn at (0, 0), still 200 x 80.
    VtMediaLib::Rect<float> const destination(0.0f, 0.0f, source.width(), source.height());
    drawCIImageIntoFBO(image, source, destination, fbo, shared);
}

void VisualEffectUtil::drawCIImageIntoFBO(CIImage const& image, VtMediaLib::Rect<float> const& source,
                                          VtMediaLib::Rect<float> const& destination,
                                          std::shared_ptr<FBOContext> const& fbo,
                                          std::shared_ptr<SharedCGLData> const&) {
    ScopedBasicOrthoState ortho(static_cast<int>(destination.width()),
                                static_cast<int>(destination.height()));
    ScopedBindFramebuffer bind(fbo->fboID());
    // The clear colour is global to the context, so the caller's value is read before it is
    // changed and put back straight after the clear.
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);

    ScopedEnableRestore rectangles(GL_TEXTURE_RECTANGLE_ARB);
    // With blending off the image's alpha is written as it is, not mixed with the cleared
    // background.
    ScopedDisableRestore blending(GL_BLEND);
    ScopedBindTexture texture(GL_TEXTURE_RECTANGLE_ARB, image.texture);
    // The current colour would tint the texture under the default modulating environment, hence
    // white. It is read before glBegin because queries are not allowed between glBegin and glEnd.
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glColor4f(1, 1, 1, 1);
    float const sx = source.x(), sy = source.y(), sw = source.width(), sh = source.height();
    float const dx = destination.x(), dy = destination.y(), dw = destination.width(),
                dh = destination.height();
    // Rectangle textures are addressed in texels, so the source goes in undivided: 200 wide at x
    // 100 spans 100 to 300. A destination 400 wide would show it at twice the width.
    glBegin(GL_QUADS);
    glTexCoord2f(sx, sy);
    glVertex2f(dx, dy);
    glTexCoord2f(sx + sw, sy);
    glVertex2f(dx + dw, dy);
    glTexCoord2f(sx + sw, sy + sh);
    glVertex2f(dx + dw, dy + dh);
    glTexCoord2f(sx, sy + sh);
    glVertex2f(dx, dy + dh);
    glEnd();
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
}

} // namespace VtRenderLib

// Reads a model effect's parameter values by name at a render time, for the shader effects.
// Called on the rendering thread under the project's read lock.
#pragma once

#include "medialib/datatypes/Rect.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Effect;
class Parametric;
} // namespace VtMediaLib

namespace VtRenderLib {

class FBOContext;
class SharedCGLData;

// A picture held in a rectangle texture of the current context, with its size in texels. The
// texture stays owned by whoever made it; the image only names it.
struct CIImage {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
};

class VisualEffectUtil {
public:
    // The effect's own parameter of that name and type at the time (ticks of the clip; the owner
    // argument is not consulted). VtRenderLibException "Invalid parameter (name) for effect
    // (effect) in VisualEffectUtil::valueForGenericEffectParameterName\n" when the effect has no
    // parameter of that name and type. Doubles pass through the effect's value transform.
    template <class T>
    static T valueForGenericEffectParameterName(std::shared_ptr<VtMediaLib::Parametric const> const& owner,
                                                std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                                long long time, std::string const& name);

    // The texture as an image of that size, its first row at the bottom.
    static CIImage ciImageFromTexture(unsigned texture, int width, int height);

    // Draws the image's source rectangle (texels) onto the destination rectangle of the framebuffer,
    // which is cleared to transparent black first. The drawing context of the shared data must be
    // current. Without rectangles the framebuffer's whole size is both; with one rectangle it is the
    // source and is drawn at the origin at its own size.
    static void drawCIImageIntoFBO(CIImage const& image, std::shared_ptr<FBOContext> const& fbo,
                                   std::shared_ptr<SharedCGLData> const& shared);
    static void drawCIImageIntoFBO(CIImage const& image, VtMediaLib::Rect<float> const& source,
                                   VtMediaLib::Rect<float> const& destination,
                                   std::shared_ptr<FBOContext> const& fbo,
                                   std::shared_ptr<SharedCGLData> const& shared);
    static void drawCIImageIntoFBO(CIImage const& image, VtMediaLib::Rect<float> const& source,
                                   std::shared_ptr<FBOContext> const& fbo,
                                   std::shared_ptr<SharedCGLData> const& shared);
};

extern template double VisualEffectUtil::valueForGenericEffectParameterName<double>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);
extern template int VisualEffectUtil::valueForGenericEffectParameterName<int>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);
extern template std::string VisualEffectUtil::valueForGenericEffectParameterName<std::string>(
    std::shared_ptr<VtMediaLib::Parametric const> const&, std::shared_ptr<VtMediaLib::Effect const> const&,
    long long, std::string const&);

} // namespace VtRenderLib

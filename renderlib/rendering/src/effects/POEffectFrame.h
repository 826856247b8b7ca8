// "FrameEffect": shows a clip inside the picture of a device (phone, tablet, laptop, desktop,
// display). The device picture is a PNG resource whose screen area is transparent; its opening
// (the hole) is found once per picture from the alpha channel, the picture is scaled so that the
// hole holds the clip, and the clip is drawn centred in the hole on black with the device picture
// over it. On a callout the canvas is padded so that the hole stays centred on the callout, and
// the device picture's bounds are kept per effect for hit tests. Rendering threads; the two
// process-wide tables are guarded by a mutex.
#pragma once

#include "medialib/datatypes/Rect.h"
#include "rendering/core/TextureExtractorCache.h"
#include "rendering/effects/POShaderEffect.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {
class Effect;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class SharedCGLData;
class VisualTrackCachedData;

class POEffectFrame : public POShaderEffect {
public:
    // The facts of one device picture.
    struct CachedImageInfo {
        CachedImageInfo(int width, int height, VtMediaLib::Rect<float> hole, std::string path)
            : width(width), height(height), hole(hole), path(std::move(path)) {}
        int width;
        int height;
        VtMediaLib::Rect<float> hole;
        std::string path;
    };

    POEffectFrame(std::shared_ptr<Shaders> shaders, std::shared_ptr<VisualTrackCachedData> cachedData);
    ~POEffectFrame() override;

    unsigned int applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                             std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                             std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                             TextureEffectParams* params, long long time,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                             VisualEffectCursorSideEffect* sideEffect) override;

    // The device picture's bounds from the last drawing of the effect on a callout, in the callout's
    // unscaled units; (0, 0, 0, 0) when it was never drawn on one.
    static VtMediaLib::Rect<int>
    boundingRectForEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect);
    // The resource name of the device picture: type and orientation word, and for the laptops the
    // size suffix for an input of that width.
    static std::string imageName(std::string const& frameType, int orientation, int inputWidth);
    // The opening of a picture of width x height from its alpha channel read as signed bytes (127
    // fully opaque), rows as delivered; flipped: y counted from the other end.
    static VtMediaLib::Rect<float> findHole(signed char const* alpha, int rowBytes, int height, bool flipped);
    // The scale that keeps both sides within the render texture size.
    static double calculateGPULimitScalingFactor(int a, int b);

private:
    void resetFrameImageTexture(std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                                std::shared_ptr<SharedCGLData> const& sharedData,
                                TextureEffectParams const& params);
    VtMediaLib::Rect<float> scanHole() const;
    unsigned int renderEffectOnMedia(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                                     TextureEffectParams* params, VisualEffectCursorSideEffect* sideEffect);
    unsigned int renderEffectOnCallout(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                                       TextureEffectParams* params, long long time,
                                       std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                       std::shared_ptr<VtMediaLib::GenericEffect const> const& effect);

    std::shared_ptr<TextureExtractorCache::ScopedRefCountedTextureExtractor> m_frameTexture;
    VtMediaLib::Rect<float> m_hole{0, 0, 0, 0};
    std::string m_imagePath;
    std::shared_ptr<VisualTrackCachedData> m_cachedData;
};

} // namespace VtRenderLib

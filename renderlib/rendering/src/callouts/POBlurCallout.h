// The render object of a blur-rectangle callout: no picture of its own; it blurs the frame already
// rendered beneath its rectangle (a margin of half the radius around it feeds the blur) and puts
// back only the rectangle, faded by the clip's opacity. Render thread, with the framebuffer being
// rendered into current, the context current and the project's read lock held by the caller.
#pragma once

#include "medialib/datatypes/Quad.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/core/ProjectRenderInfo.h"

#include <memory>

namespace VtMediaLib {
class Callout;
}

namespace VtRenderLib {

class FBOContext;
class GenericTexture;
class POBlurCalloutImpl;
class SharedCGLData;
class VisualTrackCachedData;

class POBlurCallout : public POVisualMedia {
public:
    // The track's cached data is not needed: the blur runs no effects of the clip.
    static std::shared_ptr<POBlurCallout> create(std::shared_ptr<VtMediaLib::Callout const> callout,
                                                 std::shared_ptr<SharedCGLData> sharedData,
                                                 std::shared_ptr<VisualTrackCachedData> trackData);
    ~POBlurCallout() override;

    bool init() { return true; }
    // The frame rendered so far must be in the framebuffer's texture. A drawing without a "radius"
    // throws VtRenderLibException before anything is drawn.
    // Without a framebuffer there is nothing to blur: VtRenderLibException.
    void render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& info) override;
    void render(long long clipTime, FBOContext const& framebuffer, ProjectRenderInfo const& info);
    // An opaque black placeholder 8 pixels wide with the callout's aspect.
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) override;
    bool canClickThroughTransparency() const override { return false; }
    VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                               long long clipTime) const override;

    // The largest radius at canvas scale 1, in pixels.
    static constexpr double s_maxBlur = 50;
    // "radius" x 100 x canvas scale, at most s_maxBlur x canvas scale.
    double calculateBlurRadius(long long clipTime, double canvasScale) const;
    // The callout's rectangle in window pixels of the render.
    VtMediaLib::Quad windowQuad(long long clipTime, ProjectRenderInfo const& info) const;

private:
    POBlurCallout(std::shared_ptr<VtMediaLib::Callout const> callout,
                  std::shared_ptr<SharedCGLData> sharedData);

    std::shared_ptr<POBlurCalloutImpl> m_impl;
};

} // namespace VtRenderLib

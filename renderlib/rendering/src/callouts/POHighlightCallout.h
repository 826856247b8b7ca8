// The render object of a highlight-rectangle callout: no picture of its own, one quad that
// multiplies the frame below it by the highlight colour (strength from the drawing's fill opacity
// and the clip's opacity), so it tints and never lightens. Render thread, context current, the
// project's read lock held by the caller.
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
class POHighlightCalloutImpl;
class SharedCGLData;
class VisualTrackCachedData;

class POHighlightCallout : public POVisualMedia {
public:
    // The shared data and the track's cached data are not needed: the highlight runs no effects
    // of the clip.
    static std::shared_ptr<POHighlightCallout> create(std::shared_ptr<VtMediaLib::Callout const> callout,
                                                      std::shared_ptr<SharedCGLData> sharedData,
                                                      std::shared_ptr<VisualTrackCachedData> trackData);
    ~POHighlightCallout() override;

    // Multiplies the current framebuffer's colours under the clip's quad; blending must be on. The
    // framebuffer is not used.
    void render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& info) override;
    // A placeholder picture for single-clip images: 8 pixels wide with the callout's aspect, in
    // the highlight colour at a strength of at least 54 / 255.
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) override;
    bool canClickThroughTransparency() const override { return false; }
    VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                               long long clipTime) const override;

    // Red, green and blue of the highlight (0 when the drawing lacks them) and its strength: the
    // fill opacity (1 when missing) times the clip's opacity.
    void colorParametersAtTime(long long clipTime, double* red, double* green, double* blue,
                               double* alpha) const;
    // Width and height of the quad in texture pixels after the last render.
    float quadWidth() const;
    float quadHeight() const;

private:
    explicit POHighlightCallout(std::shared_ptr<VtMediaLib::Callout const> callout);

    std::shared_ptr<POHighlightCalloutImpl> m_impl;
};

} // namespace VtRenderLib

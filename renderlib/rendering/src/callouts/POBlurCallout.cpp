/*
 * Blurs the part of an already drawn frame that lies under the callout. The frame is copied to a
 * shared scratch framebuffer, blurred there, and drawn back into its own framebuffer over the
 * callout's window with the callout's opacity. Whatever should appear blurred must therefore be in
 * the framebuffer before render is called. The public class only forwards to the implementation
 * object.
 */
#include "rendering/callouts/POBlurCallout.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/effects/BlurUtil.h"
#include "rendering/shaders/AntialiasingShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"
#include "rendering/shaders/SharedCGLData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VtRenderLib {

using VtMediaLib::Point;
using VtMediaLib::Quad;
using VtMediaLib::SafeRational;
using VtMediaLib::TransformMatrix;

namespace {

// Also serves as the height when the callout has no usable aspect ratio.
int const kPlaceholderWidth = 8;
// Turns the drawing's radius parameter into pixels at canvas scale 1: 0.2 becomes 20.
double const kRadiusFactor = 100;

// Mirrors the corners about the middle of the given height and keeps their order: at height 1080 a
// y of 100 becomes 980.
Quad flipQuad(Quad const& q, double height) {
    Point corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = Point(q.at(i).x(), height - q.at(i).y(), 0);
    return Quad(corners[0], corners[1], corners[2], corners[3]);
}

// The bounds of the quad grown by the margin on every side.
Quad calcBlurQuad(Quad const& wq, int margin) {
    double const m = margin;
    // Works on the extremes of the corners, so a rotated window is covered by an upright
    // rectangle: x from 10 to 50 with margin 5 becomes 5 to 55.
    return Quad(Point(wq.minX() - m, wq.minY() - m, 0), Point(wq.minX() - m, wq.maxY() + m, 0),
                Point(wq.maxX() + m, wq.maxY() + m, 0), Point(wq.maxX() + m, wq.minY() - m, 0));
}

} // namespace

// The blur's work: the callout and the shared OpenGL data, of which it uses the shader set and the
// multi-texture framebuffer. The render object forwards to it.
class POBlurCalloutImpl {
public:
    POBlurCalloutImpl(std::shared_ptr<VtMediaLib::Callout const> callout,
                      std::shared_ptr<SharedCGLData> sharedData)
        : m_callout(std::move(callout)), m_sharedData(std::move(sharedData)) {}

    double calculateBlurRadius(long long clipTime, double canvasScale) const;
    Quad windowQuad(long long clipTime, ProjectRenderInfo const& info) const;
    void render(long long clipTime, FBOContext const& framebuffer, ProjectRenderInfo const& info);
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) const;
    Quad modifiedHitTestQuadAtTime(Quad const& quad, long long clipTime) const;

private:
    std::shared_ptr<VtMediaLib::Callout const> m_callout;
    std::shared_ptr<SharedCGLData> m_sharedData;
};

POBlurCallout::POBlurCallout(std::shared_ptr<VtMediaLib::Callout const> callout,
                             std::shared_ptr<SharedCGLData> sharedData)
    : m_impl(std::make_shared<POBlurCalloutImpl>(std::move(callout), std::move(sharedData))) {}

POBlurCallout::~POBlurCallout() = default;

std::shared_ptr<POBlurCallout> POBlurCallout::create(std::shared_ptr<VtMediaLib::Callout const> callout,
                                                     std::shared_ptr<SharedCGLData> sharedData,
                                                     std::shared_ptr<VisualTrackCachedData>) {
    // The object is owned before init() runs, so an exception from init() still releases it.
    std::shared_ptr<POBlurCallout> made(new POBlurCallout(std::move(callout), std::move(sharedData)));
    made->init();
    return made;
}

// Throws when the callout has no drawing as well as when the drawing lacks the parameter. The
// value is read at clip time, so an animated radius changes from frame to frame.
double POBlurCalloutImpl::calculateBlurRadius(long long clipTime, double canvasScale) const {
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const drawing = m_callout->vectorNode()->value();
    auto const radius =
        drawing ? VtMediaLib::VectorNodeUtil::vectorNodeFindParameter<double>(drawing, "radius") : nullptr;
    if (!radius)
        throw VtRenderLibException("blur callout without a \"radius\" number parameter");
    double const r =
        m_callout->parameterValueAtTime(radius, SafeRational(clipTime)) * kRadiusFactor * canvasScale;
    // The cap grows with the canvas scale just as the radius does, so the same setting is capped
    // at every scale or at none.
    return std::min(r, POBlurCallout::s_maxBlur * canvasScale);
}

Quad POBlurCalloutImpl::windowQuad(long long clipTime, ProjectRenderInfo const& info) const {
    return POVisualMediaUtil::windowQuad(clipTime, m_callout, info);
}

// Guards the pointer form, then hands over to the reference form, which does the work.
void POBlurCallout::render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                           ProjectRenderInfo const& info) {
    if (!framebuffer)
        throw VtRenderLibException("POBlurCallout::render: no framebuffer holding the frame to blur");
    render(clipTime, *framebuffer, info);
}

void POBlurCallout::render(long long clipTime, FBOContext const& framebuffer, ProjectRenderInfo const& info) {
    m_impl->render(clipTime, framebuffer, info);
}

double POBlurCallout::calculateBlurRadius(long long clipTime, double canvasScale) const {
    return m_impl->calculateBlurRadius(clipTime, canvasScale);
}

Quad POBlurCallout::windowQuad(long long clipTime, ProjectRenderInfo const& info) const {
    return m_impl->windowQuad(clipTime, info);
}

std::shared_ptr<GenericTexture> POBlurCallout::textureAtTime(long long clipTime) {
    return m_impl->textureAtTime(clipTime);
}

Quad POBlurCallout::modifiedHitTestQuadAtTime(Quad const& quad, long long clipTime) const {
    return m_impl->modifiedHitTestQuadAtTime(quad, clipTime);
}

// Needs a current OpenGL context with the caller's modelview matrix still set, as the frame's
// orientation is read from it. The order matters: measure the window, copy the frame, blur the
// copy, then draw into the frame.
void POBlurCalloutImpl::render(long long clipTime, FBOContext const& framebuffer,
                               ProjectRenderInfo const& info) {
    GLfloat modelView[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    // Element 5 of the column-major matrix scales y; a negative value means the caller draws
    // upside down. It is read before the projection state below is set up.
    bool const flipped = modelView[5] < 0;
    // Submits the drawing commands queued so far without waiting for them to finish.
    glFlush();
    double const maxBlur = POBlurCallout::s_maxBlur * info.scale();
    double const r = calculateBlurRadius(clipTime, info.scale());
    Quad wq = windowQuad(clipTime, info);
    // Puts the window in the rows where the frame's pixels really lie; otherwise a callout near
    // the top would blur a strip near the bottom.
    if (flipped)
        wq = flipQuad(wq, framebuffer.height());
    float const opacity = static_cast<float>(
        m_callout->transformedDoubleParameterValueAtTime(m_callout->opacity(), SafeRational(clipTime)));
    // The blurred area reaches past the window's bounds by half the radius, cut to whole pixels:
    // 30 gives 15 and 5 gives 2.
    Quad const bq = calcBlurQuad(wq, static_cast<int>(0.5 * r));

    // Sized to the framebuffer so that quads can be given in its pixels.
    ScopedBasicOrthoState const ortho(static_cast<int>(framebuffer.width()),
                                      static_cast<int>(framebuffer.height()));
    // This framebuffer belongs to the shared data and is overwritten by each blur, so its result
    // has to be drawn before the next one starts.
    std::shared_ptr<MultiTextureFBO> const scratch = m_sharedData->multiTextureFBO();
    {
        // Bound for this block only, so that the final draw can go to the frame's own framebuffer.
        ScopedMultiTextureFBOBinder const binder(scratch);
        ScopedColor4f const white(1, 1, 1, 1, false);
        // The copy must replace what an earlier blur left in the scratch texture, not mix with it.
        ScopedDisableRestore const noBlending(GL_BLEND);
        // Matches the scratch textures to the frame's size before anything is drawn into them.
        scratch->updateTextures(framebuffer.width(), framebuffer.height(), framebuffer.cglContextObj(),
                                framebuffer.cglPixelFormatObj());
        {
            // The frame's texture is read only for this copy. Sampling it while drawing into its
            // own framebuffer would be undefined in OpenGL, which is why the blur works on a copy.
            ScopedBindTexture const frame(GL_TEXTURE_RECTANGLE_ARB, framebuffer.textureID(), 0);
            OpenGLUtil::renderQuadAtLLZero(framebuffer.width(), framebuffer.height());
        }
        // Takes the radius and its limit at the same canvas scale, along with the grown area
        // rather than the window itself.
        BlurUtil::applyBlur(static_cast<float>(r), static_cast<float>(maxBlur), scratch,
                            m_sharedData->shaders(), bq);
    }
    ScopedShader const antialiasing(m_sharedData->shaders()->antialiasingShader());
    // Opacity enters only here; the copy and the blur run with plain white, so it is not applied
    // twice.
    ScopedColor4f const fade(1, 1, 1, opacity, true);
    ScopedBindFramebuffer const target(framebuffer.fboID());
    ScopedBindTexture const blurred(GL_TEXTURE_RECTANGLE_ARB, scratch->destTextureID(), 0);
    // Rectangle textures are addressed in pixels, so one quad serves as position and as texture
    // coordinates, and each blurred pixel lands where it came from. The window is drawn, not the
    // grown area.
    OpenGLUtil::renderQuad(wq, wq);
}

// Returns an opaque black placeholder in the callout's proportions, since the blur itself depends
// on the frame beneath, which is not available here. A callout of 1920 by 1080 gives 8 * 0.5625 =
// 4.5, rounded to 5 rows; a very wide one still gets 1 row.
std::shared_ptr<GenericTexture> POBlurCalloutImpl::textureAtTime(long long clipTime) const {
    double const w = std::fabs(m_callout->width(SafeRational(clipTime)));
    double const h = std::fabs(m_callout->height(SafeRational(clipTime)));
    int height = kPlaceholderWidth;
    // A zero width or a ratio that is not finite keeps the square size, as converting such a ratio
    // to int would be undefined.
    if (w > 0 && std::isfinite(h / w))
        height = std::max(1, static_cast<int>(std::floor(kPlaceholderWidth * h / w + 0.5)));
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kPlaceholderWidth) * height * 4, 0);
    // The buffer starts as zeros, so setting every fourth byte, the alpha, makes the black opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return GenericTexture::create(kPlaceholderWidth, static_cast<unsigned>(height), pixels.data());
}

Quad POBlurCalloutImpl::modifiedHitTestQuadAtTime(Quad const& quad, long long clipTime) const {
    return POVisualMediaUtil::modifiedHitTestQuadAtTime(m_callout, quad, clipTime);
}

} // namespace VtRenderLib

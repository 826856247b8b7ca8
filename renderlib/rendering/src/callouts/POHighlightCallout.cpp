/*
 * Draws a highlight by multiplying the frame already in the framebuffer with one plain colour over
 * the callout's rectangle. The colour is mixed towards white as the strength falls, so that a weak
 * highlight changes the frame little. Each render recomputes the quad size from the clip's scale,
 * applies the transform and then draws the quad in immediate mode. Thumbnails take another path:
 * they share only the colour lookup and build a small opaque picture on the CPU.
 */
#include "rendering/callouts/POHighlightCallout.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedBlendFunction.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedPushPopMatrix.h"
#include "rendering/core/VtRenderLibLimits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VtRenderLib {

using VtMediaLib::SafeRational;

namespace {

int const kPlaceholderWidth = 8;
// The least strength of the placeholder, so that a faint highlight still shows in a thumbnail.
double const kLeastThumbnailAlpha = 54;

// Mixes the component with white by alpha and scales it to a byte. Component 0 at alpha 0.5 gives
// 127, and alpha 0 gives 255 for any component, which leaves the frame unchanged under the
// multiplying blend in render.
int colorByte(double component, double alpha) {
    return static_cast<int>((1 - (1 - component) * alpha) * 255);
}

} // namespace

// The highlight's work: the callout and the size of its quad in texture pixels, set by init and by
// every render. The render object forwards to it.
class POHighlightCalloutImpl {
public:
    explicit POHighlightCalloutImpl(std::shared_ptr<VtMediaLib::Callout const> callout)
        : m_callout(std::move(callout)) {}

    void init();
    void render(long long clipTime);
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) const;
    void colorParametersAtTime(long long clipTime, double* red, double* green, double* blue,
                               double* alpha) const;
    // Whole pixels as of the latest init or render; 0 when the callout has no usable size.
    float quadWidth() const { return m_width; }
    float quadHeight() const { return m_height; }

private:
    void updateSourceImage(double const* vectorScale, long long clipTime);

    std::shared_ptr<VtMediaLib::Callout const> m_callout;
    // Written only by updateSourceImage. The const textureAtTime works from the callout directly,
    // so making a thumbnail does not disturb the size of the drawn quad.
    float m_width = 0;
    float m_height = 0;
};

POHighlightCallout::POHighlightCallout(std::shared_ptr<VtMediaLib::Callout const> callout)
    : m_impl(std::make_shared<POHighlightCalloutImpl>(std::move(callout))) {}

POHighlightCallout::~POHighlightCallout() = default;

// The shared data and track data are accepted but not used, as the highlight is drawn without
// shaders or clip effects. The size is set up here for clip time 0, so quadWidth and quadHeight
// can be asked before the first render.
std::shared_ptr<POHighlightCallout>
POHighlightCallout::create(std::shared_ptr<VtMediaLib::Callout const> callout, std::shared_ptr<SharedCGLData>,
                           std::shared_ptr<VisualTrackCachedData>) {
    std::shared_ptr<POHighlightCallout> made(new POHighlightCallout(std::move(callout)));
    made->m_impl->init();
    return made;
}

void POHighlightCallout::render(long long clipTime, std::shared_ptr<FBOContext const> const&,
                                ProjectRenderInfo const&) {
    m_impl->render(clipTime);
}

std::shared_ptr<GenericTexture> POHighlightCallout::textureAtTime(long long clipTime) {
    return m_impl->textureAtTime(clipTime);
}

// The highlight has no effects that move or enlarge its picture, so the clip's own quad is also
// its hit area.
VtMediaLib::Quad POHighlightCallout::modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad,
                                                               long long) const {
    return quad;
}

void POHighlightCallout::colorParametersAtTime(long long clipTime, double* red, double* green, double* blue,
                                               double* alpha) const {
    m_impl->colorParametersAtTime(clipTime, red, green, blue, alpha);
}

float POHighlightCallout::quadWidth() const {
    return m_impl->quadWidth();
}

float POHighlightCallout::quadHeight() const {
    return m_impl->quadHeight();
}

void POHighlightCalloutImpl::init() {
    // Only vectorScale is needed for the size; glScale is filled because the call computes both.
    double glScale[2] = {1, 1};
    double vectorScale[2] = {1, 1};
    POVisualMediaUtil::calculateScalesAtTimeWithLimit(m_callout, 0, VtRenderLibLimits::renderTextureSize(),
                                                      glScale, vectorScale);
    updateSourceImage(vectorScale, 0);
}

namespace {

// The size in whole pixels; a callout whose scale cannot be computed (no size at all gives 0/0) has none.
float wholePixels(double size) {
    // The negated test also catches NaN, for which any comparison is false. Other sizes are
    // rounded down, so 12.7 gives 12, and the cap keeps an infinite size finite.
    if (!(size > 0))
        return 0;
    return static_cast<float>(std::floor(std::min(size, 4294967295.0)));
}

} // namespace

// Creates no image; it only stores the quad's size. The absolute value is taken because a mirrored
// clip has a negative scale.
void POHighlightCalloutImpl::updateSourceImage(double const* vectorScale, long long clipTime) {
    double const width = std::fabs(m_callout->width(SafeRational(clipTime)) * vectorScale[0]);
    double const height = std::fabs(m_callout->height(SafeRational(clipTime)) * vectorScale[1]);
    m_width = wholePixels(width);
    m_height = wholePixels(height);
}

// Looks the fill values up in the current drawing by name. A missing parameter, or a missing
// drawing, falls back to black at full fill opacity, leaving the clip's opacity alone to set the
// strength. Clip opacity 0.5 with fill opacity 0.5 gives alpha 0.25.
void POHighlightCalloutImpl::colorParametersAtTime(long long clipTime, double* red, double* green,
                                                   double* blue, double* alpha) const {
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const drawing = m_callout->vectorNode()->value();
    auto const value = [&](char const* name, double fallback) {
        auto const parameter =
            drawing ? VtMediaLib::VectorNodeUtil::vectorNodeFindParameter<double>(drawing, name) : nullptr;
        return parameter ? m_callout->parameterValueAtTime(parameter, SafeRational(clipTime)) : fallback;
    };
    *red = value("fill-red", 0);
    *green = value("fill-green", 0);
    *blue = value("fill-blue", 0);
    float const opacity = static_cast<float>(
        m_callout->transformedDoubleParameterValueAtTime(m_callout->opacity(), SafeRational(clipTime)));
    *alpha = opacity * value("fill-opacity", 1);
}

// The quad's size and the transform come from the same split of the scale: vectorScale goes into
// the vertices and glScale into the matrix. Both must therefore be computed for the same clip time
// before drawing.
void POHighlightCalloutImpl::render(long long clipTime) {
    ScopedPushPopMatrix const matrix(GL_MODELVIEW);
    double glScale[2] = {1, 1};
    double vectorScale[2] = {1, 1};
    POVisualMediaUtil::calculateScalesAtTimeWithLimit(
        m_callout, clipTime, VtRenderLibLimits::renderTextureSize(), glScale, vectorScale);
    updateSourceImage(vectorScale, clipTime);
    double const scale[3] = {glScale[0], glScale[1], 1};
    POVisualMediaUtil::multiplyMatrixToOpenGL(
        POVisualMediaUtil::openGLTransformWithScaleAtTime(m_callout, scale, clipTime));
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
    colorParametersAtTime(clipTime, &r, &g, &b, &a);
    ScopedColor const color(VtMediaLib::Color(colorByte(r, a), colorByte(g, a), colorByte(b, a), 255), true);
    // Result is source times destination. The strength is already mixed into the colour, so the
    // source alpha is a full 255 and leaves the framebuffer's alpha as it was.
    ScopedBlendFunction const multiply(GL_DST_COLOR, GL_ZERO);
    // The cast cuts towards zero and keeps the corners on whole pixels: a width of 101 runs from
    // -50 to 51, and a width of 100 from -50 to 50.
    int const x0 = static_cast<int>(-0.5 * m_width);
    int const y0 = static_cast<int>(-0.5 * m_height);
    glBegin(GL_QUADS);
    glVertex3d(x0, y0, 0);
    glVertex3d(x0 + m_width, y0, 0);
    glVertex3d(x0 + m_width, y0 + m_height, 0);
    glVertex3d(x0, y0 + m_height, 0);
    glEnd();
}

std::shared_ptr<GenericTexture> POHighlightCalloutImpl::textureAtTime(long long clipTime) const {
    double const w = std::fabs(m_callout->width(SafeRational(clipTime)));
    double const h = std::fabs(m_callout->height(SafeRational(clipTime)));
    // A callout without a usable size still gets a square picture.
    int height = kPlaceholderWidth;
    // Rounds to the nearest row and keeps at least one: 200 by 100 gives 4 rows, while 1000 by 10
    // would round to 0 and gives 1. A zero or NaN width fails the first test and keeps the square.
    if (w > 0 && std::isfinite(h / w))
        height = std::max(1, static_cast<int>(std::floor(kPlaceholderWidth * h / w + 0.5)));
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
    colorParametersAtTime(clipTime, &r, &g, &b, &a);
    // Colour is scaled by strength instead of being made transparent. With red 1, alpha 0.1 would
    // give 25.5 and is raised to 54, while alpha 1 gives 255.
    double const strength = std::max(a * 255, kLeastThumbnailAlpha);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kPlaceholderWidth) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(std::floor(r * strength));
        pixels[i + 1] = static_cast<unsigned char>(std::floor(g * strength));
        pixels[i + 2] = static_cast<unsigned char>(std::floor(b * strength));
        // The picture is opaque throughout; the highlight's alpha has already gone into the colour
        // bytes.
        pixels[i + 3] = 255;
    }
    return GenericTexture::create(kPlaceholderWidth, static_cast<unsigned>(height), pixels.data());
}

} // namespace VtRenderLib

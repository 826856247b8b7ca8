/*
 * Draws the clip's texture a second time, flipped below the clip, as one quad whose vertex colours
 * fade it out. The clip's transform is extended by the flip and the distance, so the reflection
 * follows the clip's placement. Nothing is drawn for an empty picture or when the combined
 * strength is not above zero, and the OpenGL state is changed only after those checks.
 */
#include "rendering/effects/ReflectionEffect.h"

#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedPushPopMatrix.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/AntialiasingShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"
#include "rendering/shaders/SharedCGLData.h"

#include <numbers>

namespace VtRenderLib {

ReflectionEffect::ReflectionEffect(std::shared_ptr<VtMediaLib::VisualMedia const> clip,
                                   std::shared_ptr<SharedCGLData> shared,
                                   std::shared_ptr<VtMediaLib::Effect const> effect)
    : m_clip(std::move(clip)), m_shared(std::move(shared)), m_effect(std::move(effect)) {}

bool ReflectionEffect::shouldApplyEffect(VtMediaLib::RationalTime const& time) const {
    return m_effect->containsParameterTime(time);
}

void ReflectionEffect::applyEffectPreRender(long long time, GenericTexture const& texture,
                                            TextureCoordinates const& coordinates, double opacity,
                                            VtMediaLib::TransformMatrix const& transform,
                                            ProjectRenderInfo const&) {
    // Sizes are cut to whole pixels, so a picture less than one pixel wide or high counts as
    // empty.
    int const h = static_cast<int>(static_cast<float>(coordinates.height()));
    int const w = static_cast<int>(static_cast<float>(coordinates.width()));
    if (h == 0 || w == 0)
        return;
    double const clipOpacity =
        m_clip->transformedDoubleParameterValueAtTime(m_clip->opacity(), VtMediaLib::SafeRational(time, 1));
    // The three opacities multiply: 0.5 for the effect, 0.8 for the clip and 1 from the caller
    // give 0.4.
    double const strength =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(m_clip, m_effect, time, "opacity") *
        clipOpacity * opacity;
    // Written as a negated comparison so that NaN also ends here.
    if (!(strength > 0.0))
        return;
    double const distance =
        VisualEffectUtil::valueForGenericEffectParameterName<double>(m_clip, m_effect, time, "distance");

    // The shift acts on the vertices before the flip. With h 100 and distance 10, the edge at y
    // -50 moves to 60 and flips to -60, ten below the clip's lower edge; the edge at 50 ends at
    // -160. Swapping the two appends would put the copy on the other side.
    VtMediaLib::TransformMatrix mirrored(transform);
    mirrored.append(VtMediaLib::TransformMatrix::rotateAroundX(std::numbers::pi));
    mirrored.append(VtMediaLib::TransformMatrix::translate(0.0, h + distance, 0.0));

    // Must come before the matrix is multiplied, so that leaving the function restores the
    // caller's modelview matrix.
    ScopedPushPopMatrix matrix(GL_MODELVIEW, 1, 1, 0, 0);
    ScopedBindTexture bound(GL_TEXTURE_RECTANGLE_ARB, texture.textureID());
    ScopedColor4f white(1.0f, 1.0f, 1.0f, 1.0f, false);
    POVisualMediaUtil::multiplyMatrixToOpenGL(mirrored);

    AntialiasingShader* antialiasing = m_shared->shaders()->antialiasingShader();
    VtMediaLib::Point const origin = coordinates.originPoint();
    antialiasing->setTextureCoordinateOffset(static_cast<int>(origin.x()), static_cast<int>(origin.y()));
    ScopedShader shader(antialiasing);

    // Centres the quad on the origin. Integer division drops the half: a width of 101 runs from
    // -50 to 51.
    int const x0 = w / -2;
    int const y0 = h / -2;
    auto const s = static_cast<float>(strength);
    glBegin(GL_QUADS);
    // All four components carry the strength, which fades colour and alpha together. The colour
    // stays current until changed, so the zero set after the first vertex covers both vertices of
    // the far edge.
    glColor4f(s, s, s, s);
    glTexCoord2f(coordinates.x0(), coordinates.y0());
    glVertex2i(x0, y0);
    glColor4f(0, 0, 0, 0);
    glTexCoord2f(coordinates.x1(), coordinates.y1());
    glVertex2i(x0, y0 + h);
    glTexCoord2f(coordinates.x2(), coordinates.y2());
    glVertex2i(x0 + w, y0 + h);
    glColor4f(s, s, s, s);
    glTexCoord2f(coordinates.x3(), coordinates.y3());
    glVertex2i(x0 + w, y0);
    glEnd();
}

} // namespace VtRenderLib

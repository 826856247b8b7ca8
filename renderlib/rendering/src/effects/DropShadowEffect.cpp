/*
 * Draws a clip's shadow from a kept silhouette: the picture padded, blurred and filled with one
 * colour. Each draw first asks whether the silhouette is stale, then makes it at once, puts the
 * work off with a copy of the picture, or shows the old one and marks it owed. Angle, offset and
 * opacity are applied while drawing, so changing them on the effect needs no new silhouette. The
 * silhouette is held by shared pointer because work put off writes to it later, and its owed flag
 * links that work to the next staleness test.
 */
#include "rendering/effects/DropShadowEffect.h"

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/DeferredDrawing.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/GenericTemporalParameterObserver.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/ScopedPushPopMatrix.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/BlurUtil.h"
#include "rendering/effects/VisualEffectUtil.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/SepiaShader.h"
#include "rendering/shaders/Shaders.h"
#include "rendering/shaders/SharedCGLData.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace VtRenderLib {

namespace {

// The catalogue maximum of the drop shadow's "blur".
constexpr double kMaximumBlur = 50.0;

// Corners run in the same order as the full-size quad in BlurUtil, so source and destination quads
// built here match corner for corner and the picture is not turned.
VtMediaLib::Quad rectQuad(double x, double y, double width, double height) {
    return VtMediaLib::Quad(VtMediaLib::Point(x, y, 0), VtMediaLib::Point(x, y + height, 0),
                            VtMediaLib::Point(x + width, y + height, 0), VtMediaLib::Point(x + width, y, 0));
}

VtMediaLib::Color const& transparentBlack() {
    // Static, so that the address handed to swapTextures stays valid.
    static VtMediaLib::Color const colour(0, 0, 0, 0);
    return colour;
}

// Only the presence of the effect counts, not its time range. A clip that cannot hold effects
// gives false.
bool holdsChromaKey(VtMediaLib::VisualMedia const& clip) {
    auto const* effects = dynamic_cast<VtMediaLib::Effectable const*>(&clip);
    if (!effects)
        return false;
    for (int i = 0; i < effects->numEffects(); ++i) {
        if (effects->effectAtIndex(i)->name() == "ChromaKey")
            return true;
    }
    return false;
}

} // namespace

// Attached to the clip for the effect's life; tells the effect of every change of the clip.
class DropShadowEffect::ClipWatcher : public VtMediaLib::Observer {
public:
    // The cast reads the member m_clip, not the parameter, which has been moved from by then; this
    // relies on m_clip being declared before m_subject.
    ClipWatcher(DropShadowEffect* owner, std::shared_ptr<VtMediaLib::VisualMedia const> clip)
        : m_owner(owner), m_clip(std::move(clip)),
          m_subject(dynamic_cast<VtMediaLib::Observable const*>(m_clip.get())) {
        if (m_subject)
            m_subject->attach(this);
    }
    // Detaching happens in the body, while m_clip still keeps the subject alive.
    ~ClipWatcher() override {
        if (m_subject)
            m_subject->detach(this);
    }
    void observerUpdate() override { m_owner->mediaChanged(m_clip); }

private:
    // A plain pointer back to the effect, which owns this watcher; the watcher must not outlive
    // it.
    DropShadowEffect* m_owner;
    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
    VtMediaLib::Observable const* m_subject;
};

// A copy of a rectangle texture, its whole storage with its filters and wraps, so that what is drawn
// from it is what would have been drawn from the texture. Made, used and deleted with the context
// current, as all drawing put off is.
class DropShadowEffect::PictureCopy {
public:
    // Null where the texture cannot be copied.
    static std::shared_ptr<PictureCopy> of(GLuint texture) {
        if (texture == 0)
            return nullptr;
        // The caller's binding is saved here and put back below, because reading the texture's
        // properties and filling the copy both rebind the target.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &bound);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
        GLint width = 0, height = 0, format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        GLenum const names[] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                                GL_TEXTURE_WRAP_T};
        GLint values[std::size(names)] = {};
        for (std::size_t i = 0; i < std::size(names); ++i)
            glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, names[i], &values[i]);
        // Stays null for a texture without storage, which the caller takes as not copied.
        std::shared_ptr<PictureCopy> copy;
        if (width > 0 && height > 0) {
            copy.reset(new PictureCopy());
            glGenTextures(1, &copy->m_name);
            glBindTexture(GL_TEXTURE_RECTANGLE_ARB, copy->m_name);
            // Only allocates storage, in the source's own internal format so that the two are
            // compatible for the texel copy below.
            glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, format, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                         nullptr);
            for (std::size_t i = 0; i < std::size(names); ++i)
                glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, names[i], values[i]);
            glCopyImageSubData(texture, GL_TEXTURE_RECTANGLE_ARB, 0, 0, 0, 0, copy->m_name,
                               GL_TEXTURE_RECTANGLE_ARB, 0, 0, 0, 0, width, height, 1);
        }
        // Restored before the error test so that both ways out leave the caller's binding as it
        // was. On an error the copy's destructor deletes its texture.
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, static_cast<GLuint>(bound));
        // A format the copy does not take leaves the silhouette to be made from the texture itself.
        if (glGetError() != GL_NO_ERROR)
            return nullptr;
        return copy;
    }
    ~PictureCopy() {
        if (m_name != 0)
            glDeleteTextures(1, &m_name);
    }
    PictureCopy(PictureCopy const&) = delete;
    PictureCopy& operator=(PictureCopy const&) = delete;

    GLuint name() const { return m_name; }

private:
    PictureCopy() = default;

    GLuint m_name = 0;
};

DropShadowEffect::DropShadowEffect(std::shared_ptr<VtMediaLib::VisualMedia const> clip,
                                   std::shared_ptr<SharedCGLData> shared,
                                   std::shared_ptr<VtMediaLib::Effect const> effect)
    : m_clip(std::move(clip)), m_shared(std::move(shared)), m_effect(std::move(effect)),
      m_silhouette(std::make_shared<Silhouette>()) {
    m_silhouette->fbo = std::make_shared<FBOContext>();
    // Values built into the silhouette, watched so that a change makes a new one. Angle, offset
    // and effect opacity are read again at each draw instead.
    char const* const watched[] = {"blur", "color-red", "color-green", "color-blue"};
    for (size_t i = 0; i < m_watchers.size(); ++i) {
        auto const parameter =
            VtMediaLib::ParameterFinder<double>::findParamWithName(m_effect.get(), watched[i]);
        // A parameter the effect lacks leaves its slot null, and effectParametersChanged passes
        // over it.
        if (parameter)
            m_watchers[i] = std::make_unique<GenericTemporalParameterObserver<double>>(parameter);
    }
    m_clipWatcher = std::make_unique<ClipWatcher>(this, m_clip);
}

DropShadowEffect::~DropShadowEffect() = default;

bool DropShadowEffect::shouldApplyEffect(VtMediaLib::RationalTime const& time) const {
    return m_effect->containsParameterTime(time);
}

// The old flag is tested before it is updated. When a chroma key is removed, the flag is still
// true, so one more silhouette is asked for, without the key; after that the flag no longer forces
// one. When a key is added, the new flag alone forces it.
void DropShadowEffect::mediaChanged(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip) {
    if (m_chromaKeyed)
        m_regenerate = true;
    m_chromaKeyed = clip && holdsChromaKey(*clip);
}

bool DropShadowEffect::effectParametersChanged(long long time) {
    auto const blur = VtMediaLib::ParameterFinder<double>::findParamWithName(m_effect.get(), "blur");
    // The time is converted once, through the blur parameter, and used for the colour watchers as
    // well.
    VtMediaLib::RationalTime const p = m_clip->toParameterTime(blur, VtMediaLib::SafeRational(time, 1));
    // Every watcher is brought up to date: one left telling of a change already drawn would have the
    // silhouette made again, the same, at the next frame.
    bool changed = false;
    for (auto& watcher : m_watchers) {
        if (watcher && watcher->parameterValueHasChanged(p)) {
            watcher->resetState(p);
            changed = true;
        }
    }
    return changed;
}

bool DropShadowEffect::shouldRegenerateDropShadowTexture(long long time,
                                                         TextureCoordinates const& coordinates,
                                                         float opacity) {
    // Asked first: a silhouette made for any reason is made from the values as they are now.
    bool const changed = effectParametersChanged(time);
    // The silhouette is kept only if all of these hold; a chroma-keyed clip therefore never keeps
    // one, and a change in the clip's opacity also brings a new one.
    bool const keep = !m_regenerate && !m_silhouette->owed && !changed && opacity == m_lastOpacity &&
                      coordinates.width() == m_lastCoordinates.width() &&
                      coordinates.height() == m_lastCoordinates.height() && !m_chromaKeyed;
    if (keep)
        return false;
    // From here the new values count as drawn. A caller that gets true must make the silhouette or
    // mark it owed, or the change would be lost at the next frame.
    m_lastCoordinates = coordinates;
    m_lastOpacity = opacity;
    m_regenerate = false;
    return true;
}

// Gathers plain numbers at this time, so work put off needs no parameter reads later and is not
// affected by edits made in between.
DropShadowEffect::Shape DropShadowEffect::shapeAt(long long time) const {
    auto value = [&](char const* name) {
        return VisualEffectUtil::valueForGenericEffectParameterName<double>(m_clip, m_effect, time, name);
    };
    Shape shape;
    shape.red = value("color-red");
    shape.green = value("color-green");
    shape.blue = value("color-blue");
    shape.alpha = value("color-alpha");
    shape.blur = value("blur");
    return shape;
}

bool DropShadowEffect::regenerateDropShadowTexture(long long time, GenericTexture const& texture) {
    if (texture.width() == 0 || texture.height() == 0)
        return false;
    // Making it now settles any debt left by an earlier frame.
    m_silhouette->owed = false;
    makeSilhouette(shapeAt(time), texture.textureID(), texture.width(), texture.height(), *m_shared,
                   *m_silhouette);
    return true;
}

// False means nothing was queued, and the caller then makes the silhouette at once.
bool DropShadowEffect::deferDropShadowTexture(long long time, GenericTexture const& texture,
                                              DeferredDrawing& later) {
    if (texture.width() == 0 || texture.height() == 0)
        return false;
    Shape const shape = shapeAt(time);
    // The picture's texture may be drawn over later in the frame (a framebuffer's that the next clip
    // uses too): the silhouette is made from a copy.
    std::shared_ptr<PictureCopy> const picture = PictureCopy::of(texture.textureID());
    if (!picture)
        return false;
    // Set until the queued work has run, so a frame drawn before then asks for the silhouette
    // again.
    m_silhouette->owed = true;
    // Captures values and shared pointers but not the effect itself, so the picture copy and the
    // silhouette live until the work has run even if the effect is gone.
    later.defer([shape, picture, width = texture.width(), height = texture.height(), shared = m_shared,
                 silhouette = m_silhouette] {
        makeSilhouette(shape, picture->name(), width, height, *shared, *silhouette);
        silhouette->owed = false;
    });
    return true;
}

// Uses only its arguments, so it serves both immediate and postponed work. The picture goes
// through the context's shared framebuffer for padding and blur, then is coloured into the
// silhouette's own texture.
void DropShadowEffect::makeSilhouette(Shape const& shape, GLuint source, unsigned W, unsigned H,
                                      SharedCGLData& shared, Silhouette& silhouette) {
    double const r = shape.red, g = shape.green, b = shape.blue, alpha = shape.alpha;
    double const blur = shape.blur;

    // Padding on each side gives the blur room to spread. A 1920 x 1080 picture at blur 50 has p =
    // 48 and becomes 2016 x 1176.
    auto p = static_cast<unsigned>(BlurUtil::calculateMaximumBlurOffset(blur, kMaximumBlur));
    unsigned w = W + 2 * p;
    unsigned h = H + 2 * p;
    float s = 1.0f;
    unsigned const limit = VtRenderLibLimits::renderTextureSize();
    if (p > 0 && std::max(w, h) > limit) {
        // Everything is reduced by one factor to keep the proportions. With a limit of 4096, a
        // 4096 x 2160 picture at blur 50 pads to 4192 x 2256, so s is about 1.023 and the size
        // becomes 4096 x 2204 with p = 46.
        s = static_cast<float>(std::max(w, h)) / static_cast<float>(limit);
        h = static_cast<unsigned>(static_cast<float>(h) / s);
        w = static_cast<unsigned>(static_cast<float>(w) / s);
        p = static_cast<unsigned>(static_cast<float>(p) / s);
    }
    // Kept for drawing, which enlarges by the same factor to undo the reduction.
    silhouette.textureScale = s;

    auto const& fbo = shared.multiTextureFBO();
    fbo->updateTextures(w, h);
    ScopedMultiTextureFBOBinder binder(fbo);
    ScopedBasicOrthoState ortho(static_cast<int>(w), static_cast<int>(h));
    // Each draw must replace the target's texels, alpha included, rather than mix with them.
    ScopedDisableRestore noBlending(GL_BLEND);

    GLuint drawn = source;
    if (p > 0) {
        double const fw = fbo->width(), fh = fbo->height();
        double const pad = p;
        // The blur runs at 0.65 of the size and the result is stretched back, so it covers fewer
        // texels and spreads about 1.54 times as wide.
        float const shrink = 0.65f;
        fbo->swapTextures(&transparentBlack());
        // Bound after the swap: this draw takes the clip's picture, while the draws after it bind
        // nothing and read what the swap leaves bound.
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, source);
        // Fits the picture inside the padding, shrinking it too if the size was reduced above.
        OpenGLUtil::renderQuad(rectQuad(0, 0, W, H), rectQuad(pad, pad, fw - 2 * pad, fh - 2 * pad));
        fbo->swapTextures(&transparentBlack());
        OpenGLUtil::renderQuad(rectQuad(0, 0, fw, fh), rectQuad(0, 0, shrink * fw, shrink * fh));
        // Limited to the reduced corner, the only part holding the picture.
        BlurUtil::applyBlur(blur, kMaximumBlur, fbo, shared.shaders(),
                            rectQuad(0, 0, shrink * fw, shrink * fh));
        fbo->swapTextures(&transparentBlack());
        OpenGLUtil::renderQuad(rectQuad(0, 0, shrink * fw, shrink * fh), rectQuad(0, 0, fw, fh));
        drawn = fbo->destTextureID();
    }

    FBOContext& target = *silhouette.fbo;
    target.updateTexture(w, h, shared.cglContextObj(), shared.cglPixelFormatObj(),
                         VtRenderLibLimits::renderTextureSize());
    ScopedBindFramebuffer shadowTarget(target.fboID());
    // The storage may be larger than this silhouette. Clearing removes what an earlier, larger one
    // left beyond the new edges; when the sizes match, the quad below covers everything.
    if (w < target.storageWidth() || h < target.storageHeight()) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Either the blurred result or, without blur, the source itself.
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, drawn);
    SepiaShader* sepia = shared.shaders()->sepiaShader();
    // Components from 0 to 1 become 0 to 255, cut down to whole numbers: 0.5 gives 127. The same
    // colour is set for light and dark, leaving no tones between them for the picture's brightness
    // to pick.
    VtMediaLib::Color const colour(static_cast<int>(r * 255), static_cast<int>(g * 255),
                                   static_cast<int>(b * 255), static_cast<int>(alpha * 255));
    sepia->setDesaturation(1.0f);
    sepia->setIntensity(1.0f);
    sepia->setLightColor(colour);
    sepia->setDarkColor(colour);
    {
        ScopedShader bound(sepia);
        OpenGLUtil::renderQuadAtLLZero(w, h);
    }
}

void DropShadowEffect::applyEffectPreRender(long long time, GenericTexture const& texture,
                                            TextureCoordinates const& coordinates, double opacity,
                                            VtMediaLib::TransformMatrix const& transform,
                                            ProjectRenderInfo const& info) {
    auto value = [&](char const* name) {
        return VisualEffectUtil::valueForGenericEffectParameterName<double>(m_clip, m_effect, time, name);
    };
    double const effectOpacity = value("opacity");
    // The negated tests also stop a NaN opacity.
    if (!(opacity > 0.0) || !(effectOpacity > 0.0) || !(coordinates.width() > 0.5f) ||
        coordinates.height() < 0.5f)
        return;
    if (shouldRegenerateDropShadowTexture(time, coordinates, static_cast<float>(opacity))) {
        // A chroma-keyed clip's silhouette is made anew every frame: put off, no frame would be shown.
        // Put off, the frame is drawn again once it is made, and this one is not shown. A frame shown
        // as it is draws the silhouette made before, and the next frame makes it.
        DeferredDrawing* const later = m_chromaKeyed ? nullptr : info.deferredDrawing().get();
        // An old silhouette can stand in only if one was ever made, hence the width test.
        if (later && later->drawsAsMade() && m_silhouette->fbo->width() > 0) {
            // Needed because the staleness test has already recorded the new values; without this
            // mark the next frame would keep the old silhouette.
            m_silhouette->owed = true;
        } else {
            // Once the work is queued, no shadow is drawn in this pass. If it cannot be queued,
            // the silhouette is made right here.
            if (later && !later->drawsAsMade() && deferDropShadowTexture(time, texture, *later))
                return;
            if (!regenerateDropShadowTexture(time, texture))
                return;
        }
    }
    // The angle is in radians. The offset follows the clip's scale on each axis: offset 10 at
    // angle 0 with a horizontal scale of 2 gives dx = 20 and dy = 0.
    double const angle = value("angle");
    double const offset = value("offset");
    double scale[3] = {1.0, 1.0, 1.0};
    POVisualMediaUtil::loadEdgeModdedVector(scale, m_clip, time, m_clip->scale());
    double const dx = offset * std::cos(angle) * scale[0];
    double const dy = offset * std::sin(angle) * scale[1];

    double const s = m_silhouette->textureScale;
    // The shift is cut to whole units towards zero, so 7.9 becomes 7 and -7.9 becomes -7.
    ScopedPushPopMatrix matrix(GL_MODELVIEW, s, s, static_cast<int>(static_cast<float>(dx)),
                               static_cast<int>(static_cast<float>(dy)));
    // Multiplied in after the shift, so vertices meet the clip's transform first and the shadow's
    // direction does not turn with a rotated clip.
    POVisualMediaUtil::multiplyMatrixToOpenGL(transform);
    // White leaves the silhouette's colour alone; only the alpha fades it, so effect opacity 0.5
    // on a clip at 0.8 gives 0.4.
    ScopedColor4f colour(1.0f, 1.0f, 1.0f, static_cast<float>(effectOpacity * opacity), false);
    ScopedEnableRestore rectangles(GL_TEXTURE_RECTANGLE_ARB);
    FBOContext const& shadow = *m_silhouette->fbo;
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, shadow.textureID());
    TextureCoordinates box;
    auto const fw = static_cast<float>(shadow.width()), fh = static_cast<float>(shadow.height());
    // The silhouette was drawn without turning the picture, so it lies the same way up as the
    // clip's texture and needs the same flip.
    if (coordinates.textureIsFlipped())
        box.setAsFlippedBox(fw, fh);
    else
        box.setAsBox(fw, fh);
    box.roundToIntegerCoordinates();
    OpenGLUtil::renderQuad(box, static_cast<int>(shadow.width()), static_cast<int>(shadow.height()));
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
}

} // namespace VtRenderLib

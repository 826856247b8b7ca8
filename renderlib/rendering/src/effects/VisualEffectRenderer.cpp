/*
 * Renders the filter passes of one clip into a framebuffer of its own and hands back that cached
 * texture while nothing has changed. applyEffects decides whether to render; if so, the input is
 * copied into m_fboContext, each ordered effect reads that texture, and any result left elsewhere
 * is copied back for the next pass. The map from model effects to shader effects is kept in step
 * with the clip by syncEffectsToMediaLib, at construction and at each change notice.
 * m_activeEffectCount, m_savedScales and m_sideEffects describe the last rendering, so they must
 * change together with the framebuffer's contents.
 */
#include "rendering/effects/VisualEffectRenderer.h"

#include "medialib/datatypes/CrossCast.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/MediaTemporalParameterObserver.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/POShaderEffect.h"
#include "rendering/effects/POShaderEffectGenerator.h"
#include "rendering/effects/VisualEffectCursorSideEffect.h"
#include "rendering/effects/VisualEffectCursorSideEffects.h"
#include "rendering/shaders/SharedCGLData.h"

#include <algorithm>
#include <vector>

namespace VtRenderLib {

namespace {

using VtMediaLib::EffectDef;

// These two kinds are left out of the count in applyEffects: a clip whose only active effect is a
// drop shadow gets its input texture back and no pass runs.
bool isExoQuadEffect(VtMediaLib::Effect const& effect) {
    return effect.name() == EffectDef::dropShadowEffectName ||
           effect.name() == EffectDef::reflectionEffectName;
}

// Converts clip ticks to parameter time through the opacity parameter's mapping. The same value
// tests which effects are active and whether a parameter changed, so both work on one time scale.
VtMediaLib::RationalTime parameterTime(VtMediaLib::VisualMedia const& media, long long time) {
    return media.toParameterTime(media.opacity(), VtMediaLib::SafeRational(time, 1));
}

// The effect list is reached by a cross cast from the clip's media type; the reference is valid
// only as long as the media is.
VtMediaLib::Effectable const& effectsOf(VtMediaLib::VisualMedia const& media) {
    return VtMediaLib::crossCastRef<VtMediaLib::Effectable const>(media);
}

// The picture's size as whole texels.
void pictureSize(TextureEffectParams const& params, int& width, int& height) {
    // The casts drop any fraction: a width of 640.5 becomes 640. Framebuffer storage, projection
    // and coordinate boxes all take their size from here, so they agree.
    width = static_cast<int>(params.coordinates().width());
    height = static_cast<int>(params.coordinates().height());
}

} // namespace

// The media observer is registered before the first synchronisation. That synchronisation is
// needed because effects already on the clip raise no notice, and it runs in the body since it
// uses m_generator, m_sharedData and m_trackData.
VisualEffectRenderer::VisualEffectRenderer(std::shared_ptr<SharedCGLData> sharedData,
                                           std::shared_ptr<VtMediaLib::VisualMedia const> media,
                                           std::shared_ptr<VisualTrackCachedData> trackData)
    : m_sharedData(std::move(sharedData)),
      m_parameterObserver(std::make_shared<MediaTemporalParameterObserver>(media)),
      m_screenData(VtMediaLib::crossPointerCast<VtMediaLib::ScreenMetaDataProvider const>(media)),
      m_media(media), m_generator(std::make_shared<POShaderEffectGenerator>()),
      m_mediaObserver(std::make_unique<SubObserver<VisualEffectRenderer, VtMediaLib::VisualMedia const>>(
          this, &VisualEffectRenderer::visualMediaChanged, media)),
      m_trackData(std::move(trackData)), m_sideEffects(std::make_shared<VisualEffectCursorSideEffects>()) {
    syncEffectsToMediaLib();
}

// The observer goes first. Members are destroyed in reverse order of declaration, so otherwise
// m_shaderEffects would be gone while a notice could still call syncEffectsToMediaLib.
VisualEffectRenderer::~VisualEffectRenderer() {
    m_mediaObserver.reset();
}

VisualEffectRenderer::EffectList
VisualEffectRenderer::effectsAtMediaTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                         long long time) {
    VtMediaLib::RationalTime const p = parameterTime(*media, time);
    VtMediaLib::Effectable const& effects = effectsOf(*media);
    EffectList active;
    int const count = effects.numEffects();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<VtMediaLib::Effect const> effect = effects.effectAtIndex(i);
        // The clip's own order is kept here; orderedEffectsAtMediaTime relies on it for the order
        // within a group.
        if (effect->containsParameterTime(p))
            active.push_back(std::move(effect));
    }
    return active;
}

VisualEffectRenderer::EffectList
VisualEffectRenderer::orderedEffectsAtMediaTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                                long long time) {
    EffectList const active = effectsAtMediaTime(media, time);
    if (active.empty())
        return {};
    VtMediaLib::EffectLibrary const& library = VtMediaLib::EffectLibrary::instance();
    // Cursor highlight, clicks, other cursor effects, magnifier, screen-recording effects, filters,
    // frame, reflections and drop shadows.
    EffectList groups[7];
    for (auto const& effect : active) {
        std::string const& name = effect->name();
        // The tests run from specific to general and the first match wins, so a click effect is
        // never looked up as a cursor effect, and whatever matches nothing lands among the
        // filters.
        if (library.isClickEffectName(name)) {
            groups[1].push_back(effect);
        } else if (library.isCursorEffectName(name)) {
            // The magnifier goes to the back of its group and other cursor effects to the front,
            // so it is applied after them. Clip order magnifier, A, B gives B, A, magnifier: the
            // others end up reversed.
            if (name == EffectDef::cursorHilightEffectName)
                groups[0].push_back(effect);
            else if (name == EffectDef::cursorMagnifyEffectName)
                groups[2].push_back(effect);
            else
                groups[2].push_front(effect);
        } else if (library.isScreenRecordingEffect(name)) {
            groups[3].push_back(effect);
        } else if (name == EffectDef::reflectionEffectName) {
            // Same scheme at both ends of one list: shadow, R1, R2 in the clip becomes R2, R1,
            // shadow, so reflections come before drop shadows.
            groups[6].push_front(effect);
        } else if (name == EffectDef::dropShadowEffectName) {
            groups[6].push_back(effect);
        } else if (name == EffectDef::frameEffectName) {
            groups[5].push_back(effect);
        } else {
            groups[4].push_back(effect);
        }
    }
    EffectList ordered;
    // Splicing moves the list nodes without copying the pointers and leaves each group empty.
    for (EffectList& group : groups)
        ordered.splice(ordered.end(), group);
    return ordered;
}

unsigned int VisualEffectRenderer::applyEffects(unsigned int texture, TextureEffectParams* params, bool force,
                                                long long time, VisualEffectCursorSideEffects* sideEffects) {
    VtMediaLib::RationalTime const p = parameterTime(*m_media, time);
    EffectList const active = effectsAtMediaTime(m_media, time);
    int const count = static_cast<int>(std::count_if(
        active.begin(), active.end(), [](auto const& effect) { return !isExoQuadEffect(*effect); }));
    // Nothing to render: params and sideEffects are left as they came. The zero makes the next
    // call that has an effect render, as its count then differs.
    if (count == 0) {
        m_activeEffectCount = 0;
        return texture;
    }
    // The count starts at zero, so the first call with an effect always gets in here. That creates
    // m_fboContext, which retrieveTextureInfo below uses unchecked.
    if (force || count != m_activeEffectCount || m_parameterObserver->parameterValueHasChanged(p)) {
        // The passes append to this list, so without clearing it the side effects of earlier
        // renderings would pile up.
        m_sideEffects->clearEffects();
        int w = 0, h = 0;
        pictureSize(*params, w, h);
        ScopedColor4f white(1, 1, 1, 1, true);
        ScopedBasicOrthoState ortho(w, h);
        // The copy must come before the coordinates are normalised: it needs the input's original
        // place in its texture, while afterwards the picture sits at the origin of the
        // framebuffer.
        updateFBOContext(texture, params);
        normalizeTextureCoordinates(params);
        m_sharedData->multiTextureFBO()->updateTextures(static_cast<unsigned>(w), static_cast<unsigned>(h));
        applyFilterEffects(time, params);
        // Done after the passes, so that later calls compare parameter values with those of this
        // rendering.
        m_parameterObserver->resetState(p);
        // The passes receive params and may change its media scales; the final ones are kept for
        // calls that skip the passes.
        saveTextureScaling(params);
    }
    // Runs on cached frames too, since the caller's params then still describe the input and not
    // the returned texture.
    unsigned int const result = retrieveTextureInfo(params);
    if (sideEffects)
        *sideEffects = *m_sideEffects;
    m_activeEffectCount = count;
    return result;
}

std::optional<ColourAdjustmentPositions>
VisualEffectRenderer::colourAdjustmentDrawnWithTheQuad(long long time) {
    EffectList const active = effectsAtMediaTime(m_media, time);
    // Drop shadows and reflections do count here, unlike in applyEffects: a colour adjustment
    // together with a shadow yields nothing.
    if (active.size() != 1 || active.front()->name() != EffectDef::colorAdjustmentEffectName ||
        !m_shaderEffects.count(active.front()))
        return std::nullopt;
    auto const model = std::dynamic_pointer_cast<VtMediaLib::GenericEffect const>(active.front());
    if (!model)
        return std::nullopt;
    ColourAdjustmentPositions const positions =
        POShaderEffectColorAdjustment::positionsAt(m_media, model, time);
    // What the framebuffer holds is no longer the clip's picture.
    m_activeEffectCount = 0;
    return positions;
}

void VisualEffectRenderer::applyFilterEffects(long long time, TextureEffectParams* params) {
    auto const genericEffect = [](std::shared_ptr<VtMediaLib::Effect const> const& effect) {
        return std::dynamic_pointer_cast<VtMediaLib::GenericEffect const>(effect);
    };
    // Each pass reads m_fboContext and must leave its result there, since that is what the next
    // pass and applyEffects take up.
    for (auto const& effect : orderedEffectsAtMediaTime(m_media, time)) {
        int w = 0, h = 0;
        // The size is read again for each pass because the previous effect may have altered
        // params.
        pictureSize(*params, w, h);
        ScopedColor4f white(1, 1, 1, 1, true);
        ScopedBasicOrthoState ortho(w, h);
        auto const found = m_shaderEffects.find(effect);
        // The generator makes no shader effect for some names; those effects are passed over and
        // the picture goes on unchanged.
        if (found == m_shaderEffects.end())
            continue;
        auto const model = genericEffect(effect);
        if (!model)
            continue;
        VisualEffectCursorSideEffect sideEffect;
        unsigned int const out =
            found->second->applyEffect(m_fboContext->textureID(), m_sharedData->multiTextureFBO(), m_media,
                                       m_screenData, params, time, model, &sideEffect);
        // An effect that returns the same texture left the picture in place and needs no copy. For
        // another texture the coordinates are normalised first, the reverse of applyEffects, as
        // the size may be new and the copy reads the result from the origin.
        if (out != m_fboContext->textureID()) {
            normalizeTextureCoordinates(params);
            updateFBOContext(out, params);
        }
        m_sideEffects->addSideEffect(sideEffect);
    }
}

void VisualEffectRenderer::updateFBOContext(unsigned int texture, TextureEffectParams const* params) {
    if (!m_fboContext)
        m_fboContext = std::make_shared<FBOContext>();
    int w = 0, h = 0;
    pictureSize(*params, w, h);
    m_fboContext->updateTexture(static_cast<unsigned>(w), static_cast<unsigned>(h),
                                m_sharedData->cglContextObj(), m_sharedData->cglPixelFormatObj(),
                                VtRenderLibLimits::renderTextureSize());
    ScopedBindFramebuffer framebuffer(m_fboContext->fboID());
    // The copy must replace the old texels, alpha included, not mix with them.
    ScopedDisableRestore noBlending(GL_BLEND);
    // Storage can be larger than the picture. With a 100 x 50 picture in 128 x 64 storage, the
    // border would otherwise keep texels of an earlier picture.
    if (static_cast<unsigned>(w) < m_fboContext->storageWidth() ||
        static_cast<unsigned>(h) < m_fboContext->storageHeight()) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (copyTexelsAsTheyAre(texture, params->coordinates(), w, h))
        return;
    ScopedBasicOrthoState ortho(w, h);
    ScopedBindTexture bound(GL_TEXTURE_RECTANGLE_ARB, texture);
    OpenGLUtil::renderTextureCoordsAtLLZero(params->coordinates());
}

// A picture whose coordinates are the upright w x h box from the origin lands texel for texel, so
// a framebuffer blit copies the same bytes the textured quad would draw, as a copy of memory
// rather than a drawing (an effect's result comes back this way at every frame). The bound
// framebuffer is the destination. False, with nothing copied, for any other coordinates.
bool VisualEffectRenderer::copyTexelsAsTheyAre(unsigned int texture, TextureCoordinates const& coordinates,
                                               int w, int h) {
    // Exact comparison is intended: for 640 x 360 the corners must be (0,0), (0,360), (640,360),
    // (640,0). A flipped box or a width of 640.5 fails and is drawn as a quad.
    auto const whole = [](float value, int expected) { return value == static_cast<float>(expected); };
    bool const upright = whole(coordinates.x(0), 0) && whole(coordinates.y(0), 0) &&
                         whole(coordinates.x(1), 0) && whole(coordinates.y(1), h) &&
                         whole(coordinates.x(2), w) && whole(coordinates.y(2), h) &&
                         whole(coordinates.x(3), w) && whole(coordinates.y(3), 0);
    if (!upright || w <= 0 || h <= 0 || glIsEnabled(GL_SCISSOR_TEST))
        return false;
    ScopedReadTexture const source(texture);
    // If the texture cannot be read through a framebuffer, nothing is copied and the false result
    // makes updateFBOContext draw the quad.
    if (source.complete())
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return source.complete();
}

// Moves the box to the origin but keeps size and orientation: x from 10 to 650 becomes 0 to 640.
bool VisualEffectRenderer::normalizeTextureCoordinates(TextureEffectParams* params) {
    if (!params)
        return false;
    int w = 0, h = 0;
    pictureSize(*params, w, h);
    if (params->coordinates().textureIsFlipped())
        params->setCoordinatesAsFlippedBox(static_cast<float>(w), static_cast<float>(h));
    else
        params->setCoordinatesAsBox(static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool VisualEffectRenderer::saveTextureScaling(TextureEffectParams* params) {
    if (!params)
        return false;
    for (unsigned i = 0; i < 3; ++i)
        m_savedScales[i] = params->mediaScaleAt(i);
    return true;
}

unsigned int VisualEffectRenderer::retrieveTextureInfo(TextureEffectParams* params) {
    if (params) {
        auto const w = static_cast<float>(m_fboContext->width());
        auto const h = static_cast<float>(m_fboContext->height());
        if (params->coordinates().textureIsFlipped())
            params->setCoordinatesAsFlippedBox(w, h);
        else
            params->setCoordinatesAsBox(w, h);
        // Puts back the scales left by the last rendering, which a skipped pass could not set.
        for (unsigned i = 0; i < 3; ++i)
            params->setMediaScaleAt(i, m_savedScales[i]);
    }
    return m_fboContext->textureID();
}

void VisualEffectRenderer::visualMediaChanged(std::shared_ptr<VtMediaLib::VisualMedia const> const&) {
    syncEffectsToMediaLib();
}

void VisualEffectRenderer::syncEffectsToMediaLib() {
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> const all = effectsOf(*m_media).allEffects();
    for (auto const& effect : all) {
        // Known effects keep their shader effect object, with any state it holds. The key shares
        // ownership of the model effect, so its address cannot be reused by a new one while the
        // entry exists.
        if (m_shaderEffects.count(effect))
            continue;
        auto shaderEffect = m_generator->createEffect(effect->name(), m_sharedData->shaders(), m_trackData);
        // Effects without a shader effect get no entry, so the generator is asked again at each
        // change.
        if (shaderEffect)
            m_shaderEffects.emplace(effect, std::move(shaderEffect));
    }
    // Drops the entries of effects that have left the clip, releasing both the shader effect and
    // the model effect.
    std::erase_if(m_shaderEffects, [&](auto const& entry) {
        return std::find(all.begin(), all.end(), entry.first) == all.end();
    });
}

bool VisualEffectRenderer::hasShaderEffectFor(std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
    return m_shaderEffects.count(effect) > 0;
}

} // namespace VtRenderLib

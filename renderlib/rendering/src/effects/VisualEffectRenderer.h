// Runs the effects of one visual clip that are active at a render time and drawn inside the
// clip's quad, one full-picture shader pass after the other in a fixed order of effect kinds,
// and keeps the result in a framebuffer of its own so that the passes run again only when
// something that can change the result changed. Owned by the clip's renderer. applyEffects runs
// on the rendering thread (project read lock and the context's lock held, the shared context
// current); the clip's notifications, which re-synchronise the shader effects, come under the
// project's write lock, so the two never overlap.
#pragma once

#include "rendering/core/SubObserver.h"
#include "rendering/effects/POShaderEffectColorAdjustment.h"

#include <list>
#include <map>
#include <memory>
#include <optional>

namespace VtMediaLib {
class Effect;
class ScreenMetaDataProvider;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class FBOContext;
class MediaTemporalParameterObserver;
class POShaderEffect;
class POShaderEffectGenerator;
class SharedCGLData;
class TextureCoordinates;
class TextureEffectParams;
class VisualEffectCursorSideEffects;
class VisualTrackCachedData;

class VisualEffectRenderer {
public:
    using EffectList = std::list<std::shared_ptr<VtMediaLib::Effect const>>;

    VisualEffectRenderer(std::shared_ptr<SharedCGLData> sharedData,
                         std::shared_ptr<VtMediaLib::VisualMedia const> media,
                         std::shared_ptr<VisualTrackCachedData> trackData);
    ~VisualEffectRenderer();
    VisualEffectRenderer(VisualEffectRenderer const&) = delete;
    VisualEffectRenderer& operator=(VisualEffectRenderer const&) = delete;

    // The texture to draw for the clip at the clip's own time in ticks: the input (a rectangle
    // texture) when no effect applies, otherwise the renderer's own framebuffer texture. params
    // describe the input on entry and the returned texture on return; sideEffects, when given,
    // receive the cursor side effects of the passes. force renders even when nothing changed.
    unsigned int applyEffects(unsigned int texture, TextureEffectParams* params, bool force, long long time,
                              VisualEffectCursorSideEffects* sideEffects);

    // When the one effect that applies at the clip's time is a colour adjustment: its positions, for
    // the clip's quad to draw the picture through it (the renderer's own passes then do not run, and
    // the next applyEffects renders again). Nothing for any other set of effects.
    std::optional<ColourAdjustmentPositions> colourAdjustmentDrawnWithTheQuad(long long time);

    // The clip's effects active at the time, in the clip's order, and in application order.
    static EffectList effectsAtMediaTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                         long long time);
    static EffectList orderedEffectsAtMediaTime(std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                                long long time);

    void visualMediaChanged(std::shared_ptr<VtMediaLib::VisualMedia const> const& media);
    void syncEffectsToMediaLib();

    // Whether the effect has a shader effect now (for the owner's checks and tests).
    bool hasShaderEffectFor(std::shared_ptr<VtMediaLib::Effect const> const& effect) const;

private:
    void updateFBOContext(unsigned int texture, TextureEffectParams const* params);
    static bool copyTexelsAsTheyAre(unsigned int texture, TextureCoordinates const& coordinates, int w,
                                    int h);
    bool normalizeTextureCoordinates(TextureEffectParams* params);
    void applyFilterEffects(long long time, TextureEffectParams* params);
    bool saveTextureScaling(TextureEffectParams* params);
    unsigned int retrieveTextureInfo(TextureEffectParams* params);

    std::shared_ptr<SharedCGLData> m_sharedData;
    std::shared_ptr<MediaTemporalParameterObserver> m_parameterObserver;
    std::shared_ptr<FBOContext> m_fboContext;
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> m_screenData;
    std::shared_ptr<VtMediaLib::VisualMedia const> m_media;
    std::shared_ptr<POShaderEffectGenerator> m_generator;
    int m_activeEffectCount = 0;
    double m_savedScales[3] = {1.0, 1.0, 1.0};
    std::unique_ptr<SubObserver<VisualEffectRenderer, VtMediaLib::VisualMedia const>> m_mediaObserver;
    std::map<std::shared_ptr<VtMediaLib::Effect const>, std::shared_ptr<POShaderEffect>> m_shaderEffects;
    std::shared_ptr<VisualTrackCachedData> m_trackData;
    std::shared_ptr<VisualEffectCursorSideEffects> m_sideEffects;
};

} // namespace VtRenderLib

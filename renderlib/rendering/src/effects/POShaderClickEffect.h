// The common part of the click animations of screen recordings: which recorded mouse actions
// count as clicks for the left- or right-button variant, which clicks lie around a render time,
// when a click's animation shows, its progress from -1 (start) through 0 (the click) to 1 (end),
// and the pass loop that draws one animation per visible click over the picture. Rendering
// thread only, with the project's read lock held.
#pragma once

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "rendering/effects/POShaderEffect.h"

#include <functional>
#include <list>

namespace VtRenderLib {

class POShaderClickEffect : public POShaderEffect {
public:
    using POShaderEffect::POShaderEffect;

    virtual void setTriggerOnSecondaryClick(bool secondary);
    virtual bool triggerOnSecondaryClick() const;

    // The matching clicks of the clip's recorded actions within [start, start + duration], as
    // whole ticks of the recording's time, ascending.
    std::list<long long>
    getCursorActionParametricKeyFrameTimes(VtMediaLib::Parametric const& clip,
                                           VtMediaLib::ScreenMetaDataProvider const& provider,
                                           VtMediaLib::Range<VtMediaLib::SafeRational> const& range) const;
    // The clicks from the longest possible animation before the render time to as long after it.
    std::list<long long> getClickEffectKeyFrameTimesFromSeconds(
        VtMediaLib::Parametric const& clip, VtMediaLib::ScreenMetaDataProvider const& provider,
        long long renderTime, VtMediaLib::GenericEffect const& effect) const;

    static bool shouldRenderClickEffect(long long clickTime, long long renderTime,
                                        std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                        VtMediaLib::ScreenMetaDataProvider const* provider,
                                        std::shared_ptr<VtMediaLib::GenericEffect const> const& effect);
    static double calculateClickProgress(double durationSeconds, double postClickPercent,
                                         VtMediaLib::ScreenMetaDataProvider const* provider,
                                         long long renderTime, long long clickTime);
    static double progressInRange(long long time, VtMediaLib::Range<long long> const& range);
    static VtMediaLib::Color colorAtTime(long long time,
                                         std::shared_ptr<VtMediaLib::Parametric const> const& clip,
                                         std::shared_ptr<VtMediaLib::GenericEffect const> const& effect);

protected:
    // One visible click as the animation's shader set-up sees it.
    struct Click {
        double progress;
        VtMediaLib::Point position;
        bool flipped;
    };
    // Returns the shader to draw the click with, set up; null draws nothing for it.
    using ShaderSetup = std::function<Shader*(Click const&)>;

    // The pass loop of every animation: a copy of the picture, then one pass per visible click over
    // the result of the earlier ones. `className` names the animation in the message for a clip
    // without recorded data.
    unsigned int drawClicks(char const* className, unsigned int inputTexture,
                            std::shared_ptr<MultiTextureFBO> const& fbo,
                            std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                            std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                            TextureEffectParams* params, long long time,
                            std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                            ShaderSetup const& setup);

private:
    bool matches(int action) const;
};

} // namespace VtRenderLib
